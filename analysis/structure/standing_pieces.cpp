// One flood per piece, over the cells of one region that no resource covers.
#include "analysis/structure/standing_pieces.h"

#include <cstddef>

// Works in three passes: it notes which regions hold resource cells, floods the uncovered cells of
// those regions into numbered pieces, then picks each region's chief among them. The three grids
// need width * height entries each, and the labels in `region` must stay below `count`, since they
// index the per-region lists unchecked.
void standingPieces(const std::vector<int32_t>& region, const std::vector<uint8_t>& resource,
                    const std::vector<uint8_t>& hall, int32_t width, int32_t height, int32_t count,
                    StandingPieces& out) {
    static constexpr int32_t kSideX[4] = {1, -1, 0, 0}, kSideY[4] = {0, 0, 1, -1};
    const size_t cells = (size_t)width * (size_t)height;
    out.pieceOfCell.assign(cells, -1);
    out.pieces.clear();
    // A region wholly covered by resources keeps -1 too, as it has no open cell to seed a piece.
    out.chief.assign((size_t)count, -1);
    out.hasResource.assign((size_t)count, 0);
    for (size_t c = 0; c < cells; ++c)
        if (resource[c] && region[c] >= 0) out.hasResource[(size_t)region[c]] = 1;
    std::vector<int32_t> stack;
    for (size_t seed = 0; seed < cells; ++seed) {
        const int32_t r = region[seed];
        if (r < 0 || resource[seed] || out.pieceOfCell[seed] >= 0 || !out.hasResource[(size_t)r]) continue;
        const int32_t id = (int32_t)out.pieces.size();
        out.pieces.push_back({r, 0, false, false});
        // Marked when pushed, not when popped, so a cell enters the stack once and is counted
        // once.
        out.pieceOfCell[seed] = id;
        stack.assign(1, (int32_t)seed);
        while (!stack.empty()) {
            const int32_t c = stack.back();
            stack.pop_back();
            StandingPiece& p = out.pieces[(size_t)id];
            ++p.cells;
            if (hall[(size_t)c]) p.hall = true;
            const int32_t x = c % width, y = c / width;
            for (int k = 0; k < 4; ++k) {
                const int32_t nx = x + kSideX[k], ny = y + kSideY[k];
                if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                const size_t n = (size_t)ny * (size_t)width + (size_t)nx;
                // Tested before the skip below, which drops cells of other regions; a neighbour
                // under a resource counts as well.
                if (region[n] >= 0 && region[n] != r) p.exit = true;
                if (region[n] != r || resource[n] || out.pieceOfCell[n] >= 0) continue;
                out.pieceOfCell[n] = id;
                stack.push_back((int32_t)n);
            }
        }
    }
    for (size_t p = 0; p < out.pieces.size(); ++p) {
        const StandingPiece& q = out.pieces[p];
        // A hall outranks size: 12 cells with a hall beat 40 without.
        int32_t& best = out.chief[(size_t)q.region];
        // Of equals the first found, in the grid's order; twin pieces of a
        // symmetric region are equal and either serves.
        if (best < 0 || (q.hall && !out.pieces[(size_t)best].hall) ||
            (q.hall == out.pieces[(size_t)best].hall && q.cells > out.pieces[(size_t)best].cells))
            best = (int32_t)p;
    }
}
