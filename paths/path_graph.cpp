// The 16-direction path graph of every layer: step table and construction.
#include <algorithm>
#include <cmath>

#include "log/log.h"
#include "paths/shortest_paths.h"

// Slots 0-3 orthogonal, 4-7 diagonal, 8-15 knight steps (clockwise from
// "up"). The step lengths are sqrt(2.0) and sqrt(5.0) taken in double
// precision and rounded to float; constant-initialised so that every program
// has them before its first graph is built.
float stepCost[16] = {
    1.0f, 1.0f, 1.0f, 1.0f,
    1.41421354f, 1.41421354f, 1.41421354f, 1.41421354f,
    2.23606801f, 2.23606801f, 2.23606801f, 2.23606801f,
    2.23606801f, 2.23606801f, 2.23606801f, 2.23606801f,
};
const int32_t stepOffsetX[16] = {0, 1, 0, -1, 1, 1, -1, -1, 1, 2, 2, 1, -1, -2, -2, -1};
const int32_t stepOffsetY[16] = {1, 0, -1, 0, 1, -1, -1, 1, 2, 1, -1, -2, -2, -1, 1, 2};

namespace {

/// The slot under which the neighbour links back.
constexpr int kReverseSlot[16] = {2, 3, 0, 1, 6, 7, 4, 5, 12, 13, 14, 15, 8, 9, 10, 11};

/// Slots linked while walking the grid; their reverses are filled from the other end.
constexpr int kForwardSlots[8] = {0, 1, 4, 5, 8, 9, 10, 11};

/// A knight step needs both cells beside its long leg open, so that it never
/// cuts a corner. Offsets of those two cells for the forward knight slots 8-11.
constexpr int32_t kKnightGateX[4][2] = {{0, 1}, {1, 1}, {1, 1}, {0, 1}};
constexpr int32_t kKnightGateY[4][2] = {{1, 1}, {0, 1}, {0, -1}, {-1, -1}};

}  // namespace

void initStepCost() {
    const float straight = 1.0f;
    const float diagonal = (float)std::sqrt((double)2.0f);
    const float knight = (float)std::sqrt((double)5.0f);
    for (int k = 0; k < 16; ++k) stepCost[k] = k < 4 ? straight : (k < 8 ? diagonal : knight);
}

void buildPathGraphs(MapAnalysis& analysis) {
    const int32_t w = analysis.gridWidth, h = analysis.gridHeight;
    const size_t cellTypes = (size_t)w * (size_t)h * kPathTypeCount;
    analysis.nodeGrid.assign(cellTypes, -1);
    for (int t = 0; t < kPathTypeCount; ++t) {
        analysis.layerNodes[t].clear();
        analysis.neighbourTable[t].clear();
        analysis.pathFields[t].clear();
    }
    // Without flags for every cell (no height map), every cell counts as blocked.
    if (analysis.cellFlags.size() != cellTypes) return;

    for (int t = 0; t < kPathTypeCount; ++t) {
        std::vector<PathNode>& nodes = analysis.layerNodes[t];
        size_t open = 0;
        for (size_t i = (size_t)t; i < cellTypes; i += kPathTypeCount) open += analysis.cellFlags[i] != 0;
        nodes.reserve(open);

        // Column by column, bottom to top: this order fixes the node indices.
        for (int32_t x = 0; x < w; ++x) {
            for (int32_t y = 0; y < h; ++y) {
                size_t at = analysis.checkedCellTypeIndex(x, y, t);
                if (!analysis.checkedFlag(x, y, t)) {
                    analysis.nodeGrid[at] = -1;
                    continue;
                }
                PathNode node;
                node.index = (int32_t)nodes.size();
                node.location = MapPoint::fromGridCell(x, y);
                for (int32_t& n : node.neighbours) n = -1;
                node.fieldReady = false;
                node.fieldSlot = -1;
                analysis.nodeGrid[at] = node.index;
                nodes.push_back(node);
            }
        }

        auto nodeIndexAt = [&](int32_t x, int32_t y) -> int32_t {
            if (!analysis.inGrid(x, y)) return -1;
            return analysis.nodeGrid[MapAnalysis::cellTypeIndex(x, y, w, t)];
        };
        for (PathNode& node : nodes) {
            const int32_t x = node.location.playCellX, y = node.location.playCellY;
            for (int k : kForwardSlots) {
                int32_t other = nodeIndexAt(x + stepOffsetX[k], y + stepOffsetY[k]);
                if (other < 0) continue;
                if (k >= 8) {
                    const int g = k - 8;
                    if (nodeIndexAt(x + kKnightGateX[g][0], y + kKnightGateY[g][0]) < 0 ||
                        nodeIndexAt(x + kKnightGateX[g][1], y + kKnightGateY[g][1]) < 0)
                        continue;
                }
                node.neighbours[k] = other;
                nodes[other].neighbours[kReverseSlot[k]] = node.index;
            }
        }
        std::vector<int32_t>& table = analysis.neighbourTable[t];
        table.resize(nodes.size() * 16);
        for (size_t i = 0; i < nodes.size(); ++i)
            std::copy(nodes[i].neighbours, nodes[i].neighbours + 16, table.begin() + (long)(i * 16));
    }
}
