// One bit per grid cell, in 64-bit words row by row, with a margin of zero
// bits around the grid, so that the bits of any 64 neighbouring cells of a
// row, the grid's edges and the margin included, read as one word.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

struct CellBits {
    /// Columns of margin left of column 0 [Units: cells]; the right margin is at least as wide.
    static constexpr int kColumnMargin = 64;

    int width = 0, height = 0;  ///< the grid [Units: cells]
    int rowMargin = 0;          ///< rows of margin below row 0 and above the top row
    int wordsPerRow = 0;
    std::vector<uint64_t> words;  ///< [Size: (height + 2 * rowMargin) * wordsPerRow]

    /// Words of 64 start cells that cover a grid row.
    static int wordsAcross(int width) { return (width + 63) / 64; }

    /// Every bit 0, for a width x height grid.
    void reset(int gridWidth, int gridHeight, int margin) {
        width = gridWidth;
        height = gridHeight;
        rowMargin = margin;
        wordsPerRow = wordsAcross(width) + 4;  // the left margin, the grid, and 128 or more columns of right margin
        words.assign((size_t)(height + 2 * rowMargin) * (size_t)wordsPerRow, 0);
    }
    void clear() { std::fill(words.begin(), words.end(), 0); }

    /// Row y, from -rowMargin to height + rowMargin - 1.
    uint64_t* row(int y) { return words.data() + (size_t)(y + rowMargin) * (size_t)wordsPerRow; }
    const uint64_t* row(int y) const { return words.data() + (size_t)(y + rowMargin) * (size_t)wordsPerRow; }

    void set(int x, int y) { row(y)[(x + kColumnMargin) >> 6] |= 1ull << ((x + kColumnMargin) & 63); }
    /// The bit of (x, y); false anywhere outside the stored area.
    bool get(int x, int y) const {
        if (y < -rowMargin || y >= height + rowMargin || x < -kColumnMargin ||
            x + kColumnMargin >= wordsPerRow * 64)
            return false;
        return (row(y)[(x + kColumnMargin) >> 6] >> ((x + kColumnMargin) & 63)) & 1u;
    }
    /// Cells x .. x + 63 of row y, bit b = cell x + b. Limits: -kColumnMargin <= x <=
    /// 64 * wordsAcross(width) + 64, |y| within the margin.
    uint64_t read(int x, int y) const {
        const uint64_t* r = row(y);
        const int position = x + kColumnMargin, word = position >> 6, shift = position & 63;
        if (shift == 0) return r[word];
        return (r[word] >> shift) | (r[word + 1] << (64 - shift));
    }
    /// Stores the 64 cells 64 * i .. 64 * i + 63 of row y.
    void store(int i, int y, uint64_t bits) { row(y)[i + 1] = bits; }
    uint64_t stored(int i, int y) const { return row(y)[i + 1]; }
};
