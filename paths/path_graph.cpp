// The 16-direction path graph of every layer: step table and construction.
#include <algorithm>
#include <cmath>

#include "grid/parallel_tasks.h"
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

    // One layer's node indices on the grid with a border of two empty cells,
    // so that every step (knight steps reach two cells) reads without a
    // bounds test.
    const int32_t pw = w + 4;
    const uint8_t* flags = analysis.cellFlags.data();
    int32_t stepAt[16];
    for (int k = 0; k < 16; ++k) stepAt[k] = stepOffsetY[k] * pw + stepOffsetX[k];
    int32_t gateAt[4][2];
    for (int g = 0; g < 4; ++g)
        for (int i = 0; i < 2; ++i) gateAt[g][i] = kKnightGateY[g][i] * pw + kKnightGateX[g][i];

    // The layers side by side: each task writes its own layer's nodes and table only.
    runTasks(kPathTypeCount, [&](size_t t) {
        std::vector<PathNode>& nodes = analysis.layerNodes[t];
        size_t open = 0;
        for (size_t i = t; i < cellTypes; i += kPathTypeCount) open += flags[i] != 0;
        nodes.reserve(open);
        std::vector<int32_t> padded((size_t)pw * (size_t)(h + 4), -1);

        // Column by column, bottom to top: this order fixes the node indices.
        for (int32_t x = 0; x < w; ++x) {
            for (int32_t y = 0; y < h; ++y) {
                const size_t at = ((size_t)y * (size_t)w + (size_t)x) * kPathTypeCount + t;
                if (!flags[at]) continue;
                PathNode& node = nodes.emplace_back();
                node.index = (int32_t)(nodes.size() - 1);
                node.location = MapPoint::fromGridCell(x, y);
                node.fieldReady = false;
                node.fieldSlot = -1;
                padded[(size_t)(y + 2) * (size_t)pw + (size_t)(x + 2)] = node.index;
            }
        }

        // Each link is found once, from the end whose forward slot reaches
        // the other, and written at both ends; so the order of the walk does
        // not change the table.
        std::vector<int32_t>& table = analysis.neighbourTable[t];
        table.assign(nodes.size() * 16, -1);
        int32_t* links = table.data();
        for (const PathNode& node : nodes) {
            const int32_t* at = padded.data() + (node.location.playCellY + 2) * pw + node.location.playCellX + 2;
            const int32_t self = node.index;
            auto link = [&](int k) {
                const int32_t other = at[stepAt[k]];
                if (other < 0) return;
                links[(size_t)self * 16 + (size_t)k] = other;
                links[(size_t)other * 16 + (size_t)kReverseSlot[k]] = self;
            };
            // A knight step also needs both cells beside its long leg.
            auto knight = [&](int k) {
                const int g = k - 8;
                if (at[gateAt[g][0]] >= 0 && at[gateAt[g][1]] >= 0) link(k);
            };
            link(0);
            link(1);
            link(4);
            link(5);
            knight(8);
            knight(9);
            knight(10);
            knight(11);
        }
    });
    // The layers share the node grid's cache lines, so it is filled here, after them.
    for (int t = 0; t < kPathTypeCount; ++t)
        for (const PathNode& node : analysis.layerNodes[t])
            analysis.nodeGrid[((size_t)node.location.playCellY * (size_t)w + (size_t)node.location.playCellX) *
                                  kPathTypeCount +
                              (size_t)t] = node.index;
}
