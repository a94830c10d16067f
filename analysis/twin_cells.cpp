// The cells that differ from their twins, and the groups they form. Of each
// pair of twin cells that differ, the blocked one is listed: its group says
// "blocked here, open at the twin".
#include <algorithm>

#include "analysis/grid_neighbours.h"
#include "analysis/twin_parts.h"

// Flood fill with an explicit stack: the scan for an unseen marked cell runs in ascending index,
// so each group starts at its smallest cell, and an empty mask adds nothing.
void groupCells(const MapAnalysis& map, const TwinMapping& mapping, const std::vector<uint8_t>& mask, TwinKind kind,
                std::vector<TwinGroup>& groups) {
    const int32_t w = map.gridWidth, h = map.gridHeight;
    std::vector<uint8_t> seen(mask.size(), 0);
    std::vector<int32_t> stack;
    for (int32_t first = 0; first < (int32_t)mask.size(); ++first) {
        if (!mask[(size_t)first] || seen[(size_t)first]) continue;
        TwinGroup group;
        group.kind = kind;
        // Cells are marked when pushed, not when popped; otherwise one reached from several
        // neighbours would be listed twice and skew the count and the centre.
        seen[(size_t)first] = 1;
        stack.assign(1, first);
        while (!stack.empty()) {
            const int32_t cell = stack.back();
            stack.pop_back();
            group.cellList.push_back(cell);
            forEachNeighbour8(cell, w, h, [&](int32_t n) {
                if (!mask[(size_t)n] || seen[(size_t)n]) return;
                seen[(size_t)n] = 1;
                stack.push_back(n);
            });
        }
        std::sort(group.cellList.begin(), group.cellList.end());
        double sx = 0.0, sy = 0.0;
        for (int32_t cell : group.cellList) {
            // With w = 10, cells 23 and 24 have centres (3.5, 2.5) and (4.5, 2.5), so the group's
            // centre is (4, 2.5) before the playable area's offset is added.
            sx += (double)(cell % w) + 0.5;
            sy += (double)(cell / w) + 0.5;
        }
        group.cells = (int32_t)group.cellList.size();
        group.x = (float)(sx / group.cells) + mapping.left;
        group.y = (float)(sy / group.cells) + mapping.bottom;
        mapping.point(group.x, group.y, group.twinX, group.twinY);
        groups.push_back(std::move(group));
    }
}

// Each cell is compared only with its own image. Along a quarter turn's cycle A, B, C, D with A
// and B blocked, only B is listed, because A's twin is blocked too.
void findCellTwins(const MapAnalysis& map, const TwinMapping& mapping, const std::vector<uint8_t>& explained,
                   std::vector<TwinGroup>& groups) {
    const size_t cells = (size_t)map.gridWidth * (size_t)map.gridHeight;
    std::vector<uint8_t> walk(cells, 0), build(cells, 0);
    const uint8_t* flags = map.cellFlags.data();
    for (size_t c = 0; c < cells; ++c) {
        const int32_t twin = mapping.cell((int32_t)c);
        if (twin < 0) continue;
        const size_t t = (size_t)twin;
        if (explained[c] || explained[t]) continue;
        const uint8_t* here = flags + c * kPathTypeCount;
        const uint8_t* there = flags + t * kPathTypeCount;
        // A difference in walking takes precedence: the build case needs equal walking flags, so
        // no cell enters both masks.
        if (!here[GroundNoDestructibles] && there[GroundNoDestructibles])
            walk[c] = 1;
        else if (here[GroundNoDestructibles] == there[GroundNoDestructibles] && !here[Buildable] && there[Buildable])
            build[c] = 1;
    }
    groupCells(map, mapping, walk, TwinKind::Walk, groups);
    groupCells(map, mapping, build, TwinKind::Build, groups);
}
