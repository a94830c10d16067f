// Openness rings: 1.0 on cells touching a blocked cell or the edge, growing
// inward by the shortest step over assigned neighbours.
#include <gtest/gtest.h>

#include "analysis/analysis_steps.h"
#include "tests/analysis/grid_fixture.h"

namespace {

float opennessAt(const MapAnalysis& map, int32_t x, int32_t y, int type = GroundNoDestructibles) {
    return map.openness[MapAnalysis::cellTypeIndex(x, y, map.gridWidth, type)];
}

}  // namespace

TEST(Openness, CorridorsAndSquareRings) {
    auto rows = filledRows(30, 20, '#');
    fillRect(rows, 1, 1, 10, 1, '.');    // corridor one cell wide
    fillRect(rows, 1, 4, 10, 6, '.');    // corridor three cells wide
    fillRect(rows, 20, 10, 24, 14, '.'); // 5 x 5 square
    fillRect(rows, 27, 17, 27, 17, '.'); // isolated cell
    auto map = makeGrid(rows);
    computeOpenness(*map);
    for (int32_t x = 1; x <= 10; ++x) EXPECT_FLOAT_EQ(opennessAt(*map, x, 1), 1.0f) << x;
    for (int32_t x = 2; x <= 9; ++x) {
        EXPECT_FLOAT_EQ(opennessAt(*map, x, 4), 1.0f) << x;
        EXPECT_FLOAT_EQ(opennessAt(*map, x, 5), 2.0f) << x;
        EXPECT_FLOAT_EQ(opennessAt(*map, x, 6), 1.0f) << x;
    }
    // Outer ring 1, next ring 2. The centre is assigned in the second pass,
    // when only the outer ring is in the snapshot: through a knight step, 1 + sqrt 5.
    for (int32_t x = 20; x <= 24; ++x) {
        EXPECT_FLOAT_EQ(opennessAt(*map, x, 10), 1.0f);
        EXPECT_FLOAT_EQ(opennessAt(*map, x, 14), 1.0f);
    }
    EXPECT_FLOAT_EQ(opennessAt(*map, 21, 11), 2.0f);
    EXPECT_FLOAT_EQ(opennessAt(*map, 22, 11), 2.0f);
    EXPECT_FLOAT_EQ(opennessAt(*map, 23, 13), 2.0f);
    EXPECT_FLOAT_EQ(opennessAt(*map, 22, 12), 1.0f + 2.23606801f);
    EXPECT_FLOAT_EQ(opennessAt(*map, 27, 17), 1.0f);
}

TEST(Openness, GridEdgeCountsAsBlockedAndDiagonalStepsApply) {
    auto map = makeGrid(filledRows(9, 9, '.'));
    computeOpenness(*map);
    const float knight = 2.23606801f;
    EXPECT_FLOAT_EQ(opennessAt(*map, 0, 4), 1.0f);
    EXPECT_FLOAT_EQ(opennessAt(*map, 1, 1), 2.0f);
    EXPECT_FLOAT_EQ(opennessAt(*map, 2, 1), 2.0f);
    // Two cells in: a knight step reaches the edge ring in pass 2.
    EXPECT_FLOAT_EQ(opennessAt(*map, 2, 2), 1.0f + knight);
    EXPECT_FLOAT_EQ(opennessAt(*map, 3, 3), 2.0f + knight);
    // The centre sees only values of earlier passes: two knight steps from the edge.
    EXPECT_FLOAT_EQ(opennessAt(*map, 4, 4), (1.0f + knight) + knight);
}

TEST(Openness, BlockedCellsAndOtherLayersStayUnassigned) {
    auto rows = filledRows(8, 8, '.');
    fillRect(rows, 3, 3, 4, 4, '#');
    fillRect(rows, 0, 7, 7, 7, 'x');  // open only without destructibles
    auto map = makeGrid(rows);
    computeOpenness(*map);
    EXPECT_FLOAT_EQ(opennessAt(*map, 3, 3), -1.0f);
    EXPECT_FLOAT_EQ(opennessAt(*map, 0, 7), 1.0f);  // rocks count as open here
    for (int t = 1; t < kPathTypeCount; ++t)
        for (int32_t x = 0; x < 8; ++x)
            for (int32_t y = 0; y < 8; ++y) ASSERT_FLOAT_EQ(opennessAt(*map, x, y, t), -1.0f) << t;
    ASSERT_EQ(map->openness.size(), (size_t)8 * 8 * kPathTypeCount);
}

TEST(Openness, EmptyGridHasNoValues) {
    auto map = makeGrid({});
    computeOpenness(*map);
    EXPECT_TRUE(map->openness.empty());
}
