// The test of each piece of a region with its resources standing.
#include "analysis/structure/mineral_walls.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr int32_t kSideX[4] = {1, -1, 0, 0};
constexpr int32_t kSideY[4] = {0, 0, 1, -1};

}  // namespace

// Works on the pieces as found at the start, but each split changes `region` at once, so later
// candidates are tested against what is left of their region.
int32_t splitMineralWalls(std::vector<int32_t>& region, const std::vector<uint8_t>& resource,
                          const std::vector<uint8_t>& hall, int32_t width, int32_t height, int32_t count,
                          int32_t minCells, std::vector<std::vector<int32_t>>& walls, StandingPieces& standing) {
    const size_t cells = (size_t)width * (size_t)height;
    standingPieces(region, resource, hall, width, height, count, standing);
    const std::vector<int32_t>& piece = standing.pieceOfCell;
    auto inGrid = [&](int32_t x, int32_t y) { return x >= 0 && y >= 0 && x < width && y < height; };
    std::vector<int32_t> stack;
    std::vector<uint8_t> seen(cells, 0);
    for (size_t p = 0; p < standing.pieces.size(); ++p) {
        const StandingPiece& q = standing.pieces[p];
        // The chief piece keeps the old label and is never split off; another piece needs an exit
        // or a hall, and enough cells.
        if ((int32_t)p == standing.chief[(size_t)q.region] || !(q.exit || q.hall) || q.cells < minCells) continue;
        // The rest of the region must stay one piece (resources gone) without it.
        const int32_t r = q.region;
        // `rest` counts the region's cells outside piece p, resource cells included, and `reached`
        // those a flood from the first of them finds.
        size_t rest = 0, reached = 0;
        int32_t start = -1;
        for (size_t c = 0; c < cells; ++c)
            if (region[c] == r && piece[c] != (int32_t)p) {
                ++rest;
                if (start < 0) start = (int32_t)c;
            }
        std::fill(seen.begin(), seen.end(), 0);
        stack.assign(1, start);
        seen[(size_t)start] = 1;
        while (!stack.empty()) {
            const int32_t c = stack.back();
            stack.pop_back();
            ++reached;
            const int32_t x = c % width, y = c / width;
            for (int k = 0; k < 4; ++k) {
                const int32_t nx = x + kSideX[k], ny = y + kSideY[k];
                if (!inGrid(nx, ny)) continue;
                const size_t n = (size_t)ny * (size_t)width + (size_t)nx;
                // There is no test of `resource`, so the flood crosses mineral cells and the rest
                // may hang together through them.
                if (seen[n] || region[n] != r || piece[n] == (int32_t)p) continue;
                seen[n] = 1;
                stack.push_back((int32_t)n);
            }
        }
        // Fewer cells reached than counted means that piece p links parts of the region, so it
        // keeps its old label.
        if (reached != rest) continue;
        // Gathered in grid order; a resource cell touching the piece on several sides is listed
        // once, because of the break.
        std::vector<int32_t> wall;
        for (size_t c = 0; c < cells; ++c) {
            if (region[c] != r || !resource[c]) continue;
            const int32_t x = (int32_t)(c % (size_t)width), y = (int32_t)(c / (size_t)width);
            for (int k = 0; k < 4; ++k) {
                const int32_t nx = x + kSideX[k], ny = y + kSideY[k];
                if (inGrid(nx, ny) && piece[(size_t)ny * (size_t)width + (size_t)nx] == (int32_t)p) {
                    wall.push_back((int32_t)c);
                    break;
                }
            }
        }
        // The old count is the new label: with regions 0 to 4, count is 5, the piece becomes
        // region 5 and count turns 6.
        for (size_t c = 0; c < cells; ++c)
            if (piece[c] == (int32_t)p) region[c] = count;
        ++count;
        // `chief` and `hasResource` are indexed by region, so each must grow by one entry with
        // every new label.
        standing.chief.push_back(-1);
        standing.hasResource.push_back(0);
        walls.push_back(std::move(wall));
    }
    return count;
}
