// Path graphs: node order, the 16 links with their knight-move gates, step costs.
#include <gtest/gtest.h>

#include <cmath>

#include "paths/shortest_paths.h"
#include "small_grid.h"

namespace {

// Checks the step-cost table and the path graphs that buildPathGraphs makes from small grids drawn
// as text. Slot k ties the tables together: its offset is (stepOffsetX[k], stepOffsetY[k]), its
// cost stepCost[k], and entry k of neighboursOf is the index of the node there, or a negative
// number for no link. The graph tests set the cell flags first, build the graphs, and then compare
// layerNodes, nodeAt and neighboursOf with one another.
TEST(StepCost, HoldsTheDoubleSquareRootsRoundedToFloatBeforeAnyInit) {
    EXPECT_EQ(stepCost[0], 1.0f);
    EXPECT_EQ(stepCost[3], 1.0f);
    EXPECT_EQ(stepCost[4], (float)std::sqrt(2.0));
    EXPECT_EQ(stepCost[7], 1.41421354f);
    EXPECT_EQ(stepCost[8], (float)std::sqrt(5.0));
    EXPECT_EQ(stepCost[15], 2.23606801f);
    float before[16];
    // The copy has to be made before initStepCost runs; made afterwards, the loop would compare
    // the table with itself.
    std::copy(stepCost, stepCost + 16, before);
    initStepCost();
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(stepCost[k], before[k]) << "slot " << k;
        // The cost is the length of the slot's offset.
        EXPECT_FLOAT_EQ(stepCost[k], (float)std::hypot(stepOffsetX[k], stepOffsetY[k])) << "slot " << k;
    }
}

TEST(PathGraph, NodesAreNumberedColumnByColumnFromTheBottom) {
    // The rows are listed from the top, so ".#." is y = 1 and "..#" is y = 0. The open cells are
    // (0, 0), (0, 1), (1, 0) and (2, 1), in the order of the expected list.
    auto map = makeGrid({
        ".#.",
        "..#",
    });
    buildPathGraphs(*map);
    const auto& nodes = map->layerNodes[Ground];
    ASSERT_EQ(nodes.size(), 4u);
    const int expected[][2] = {{0, 0}, {0, 1}, {1, 0}, {2, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(nodes[i].index, i);
        EXPECT_EQ(nodes[i].location.playCellX, expected[i][0]);
        EXPECT_EQ(nodes[i].location.playCellY, expected[i][1]);
        EXPECT_EQ(nodes[i].fieldReady, false);
        EXPECT_EQ(map->nodeAt(expected[i][0], expected[i][1], Ground), &nodes[i]);
    }
    EXPECT_EQ(map->nodeAt(1, 1, Ground), nullptr);
    EXPECT_EQ(map->nodeAt(3, 0, Ground), nullptr);
    // (1, 0) and (2, 1) touch at a corner only: the diagonal still links them.
    EXPECT_EQ(map->neighboursOf(Ground, 2)[4], 3);
    // The same link from its other end: slot 4 is the offset (1, 1) and slot 6 is (-1, -1).
    EXPECT_EQ(map->neighboursOf(Ground, 3)[6], 2);
}

TEST(PathGraph, EveryLinkIsSymmetricAndKnightStepsNeedBothGateCells) {
    // 5 x 5 open square: the centre has all 16 neighbours.
    auto open = makeGrid({".....", ".....", ".....", ".....", "....."});
    buildPathGraphs(*open);
    const PathNode* centre = open->nodeAt(2, 2, Ground);
    for (int k = 0; k < 16; ++k) {
        const PathNode* n = open->nodeAt(2 + stepOffsetX[k], 2 + stepOffsetY[k], Ground);
        EXPECT_EQ(open->neighboursOf(Ground, centre->index)[k], n->index) << "slot " << k;
    }

    // Blocking one gate cell of each knight pair removes exactly that pair's
    // links: (2, 3) gates slots 8 and 15, (3, 2) gates slots 9 and 10.
    for (int gate = 0; gate < 2; ++gate) {
        auto map = makeGrid({".....", ".....", ".....", ".....", "....."});
        const int gx = gate == 0 ? 2 : 3, gy = gate == 0 ? 3 : 2;
        map->setCellFlags(MapPoint::fromGridCell(gx, gy), 0);
        buildPathGraphs(*map);
        const PathNode* c = map->nodeAt(2, 2, Ground);
        // The loop starts at 8 because the blocked cell is itself a straight neighbour of the
        // centre, so a lower slot loses its link for a reason that has nothing to do with gates.
        for (int k = 8; k < 16; ++k) {
            bool gated = gate == 0 ? (k == 8 || k == 15) : (k == 9 || k == 10);
            EXPECT_EQ(map->neighboursOf(Ground, c->index)[k] < 0, gated) << "gate " << gx << "," << gy << " slot " << k;
        }
    }

    // Symmetry on an irregular grid, in every layer.
    auto map = makeGrid({"..#.g.", "#..g..", ".#.#..", "..g..#"});
    buildPathGraphs(*map);
    for (int t = 0; t < kPathTypeCount; ++t) {
        for (const PathNode& node : map->layerNodes[t]) {
            for (int k = 0; k < 16; ++k) {
                int32_t other = map->neighboursOf(t, node.index)[k];
                const PathNode* expected = map->nodeAt(node.location.playCellX + stepOffsetX[k],
                                                       node.location.playCellY + stepOffsetY[k], t);
                // A missing link proves nothing here, since a gate may have removed it although
                // the target cell has a node. Links that exist must point at the right node and be
                // returned by it.
                if (other < 0) continue;
                ASSERT_NE(expected, nullptr);
                EXPECT_EQ(other, expected->index);
                const PathNode& back = map->layerNodes[t][other];
                int reverse = -1;
                for (int r = 0; r < 16; ++r)
                    if (stepOffsetX[r] == -stepOffsetX[k] && stepOffsetY[r] == -stepOffsetY[k]) reverse = r;
                EXPECT_EQ(map->neighboursOf(t, back.index)[reverse], node.index) << "type " << t << " slot " << k;
            }
        }
    }
    // The three 'g' cells are open for Ground only: 19 nodes there against 16 in the other layer.
    EXPECT_LT(map->layerNodes[GroundNoDestructibles].size(), map->layerNodes[Ground].size());
}

TEST(PathGraph, AGridWithoutCellsOrFlagsHasNoNodes) {
    MapAnalysis empty{"", "e", "e.SC2Map"};
    buildPathGraphs(empty);
    for (int t = 0; t < kPathTypeCount; ++t) EXPECT_TRUE(empty.layerNodes[t].empty());
    EXPECT_EQ(empty.nodeAt(0, 0, Ground), nullptr);

    // Sizes without flags (no height map): every cell blocked.
    MapAnalysis noFlags{"", "n", "n.SC2Map"};
    noFlags.gridWidth = 3;
    noFlags.gridHeight = 2;
    buildPathGraphs(noFlags);
    // The lookup grid is still sized from width and height, six entries for each layer, although
    // no cell gets a node.
    EXPECT_EQ(noFlags.nodeGrid.size(), 3u * 2 * kPathTypeCount);
    EXPECT_TRUE(noFlags.layerNodes[Ground].empty());
}

}  // namespace
