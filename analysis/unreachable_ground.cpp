// Ground that no start location reaches: walkable cells (rocks taken away)
// cut off from every start location even with every rock destroyed and
// every mineral field mined out, the islands a map maker left by mistake.
#include <cmath>

#include "analysis/analysis_steps.h"
#include "analysis/grid_neighbours.h"

namespace {
/// Half the side of a town hall: its cells seed the flood, so that a start
/// location on a cell that happens to be closed still reaches out [cells].
constexpr float kTownHallHalf = 2.5f;
}  // namespace

void findUnreachableGround(MapAnalysis& map) {
    UnreachableGround result;
    const int32_t w = map.gridWidth, h = map.gridHeight;
    const size_t cells = (size_t)w * (size_t)h;
    if (map.cellFlags.size() != cells * kPathTypeCount) {
        map.unreachable = std::move(result);
        return;
    }
    const uint8_t* flags = map.cellFlags.data();
    // Open once rocks or fields are gone: one of the two layers that ignore them.
    auto passable = [&](size_t c) {
        return flags[c * kPathTypeCount + GroundNoDestructibles] || flags[c * kPathTypeCount + GroundNoResources];
    };
    std::vector<uint8_t> reached(cells, 0);
    std::vector<int32_t> stack;
    for (const StartLocation& start : map.startLocations) {
        const float sx = start.location.x - (float)map.playableMinPoint.pointX;
        const float sy = start.location.y - (float)map.playableMinPoint.pointY;
        const int32_t x0 = (int32_t)std::floor(sx - kTownHallHalf), x1 = (int32_t)std::floor(sx + kTownHallHalf);
        const int32_t y0 = (int32_t)std::floor(sy - kTownHallHalf), y1 = (int32_t)std::floor(sy + kTownHallHalf);
        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t x = x0; x <= x1; ++x) {
                // Cells whose middle lies within the town hall's square.
                if (!map.inGrid(x, y) || std::fabs((float)x + 0.5f - sx) > kTownHallHalf ||
                    std::fabs((float)y + 0.5f - sy) > kTownHallHalf)
                    continue;
                const size_t c = (size_t)y * (size_t)w + (size_t)x;
                if (passable(c) && !reached[c]) {
                    reached[c] = 1;
                    stack.push_back((int32_t)c);
                }
            }
    }
    // Steps to all eight neighbours, as the path graphs take them.
    while (!stack.empty()) {
        const int32_t c = stack.back();
        stack.pop_back();
        forEachNeighbour8(c, w, h, [&](int32_t n) {
            if (reached[(size_t)n] || !passable((size_t)n)) return;
            reached[(size_t)n] = 1;
            stack.push_back(n);
        });
    }
    result.cell.assign(cells, 0);
    for (size_t c = 0; c < cells; ++c) {
        if (reached[c] || !flags[c * kPathTypeCount + GroundNoDestructibles]) continue;
        result.cell[c] = 1;
        ++result.walkCells;
        result.buildCells += flags[c * kPathTypeCount + Buildable] != 0;
    }
    map.unreachable = std::move(result);
}
