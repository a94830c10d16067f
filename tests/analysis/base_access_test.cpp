// Base access entries: the base's own cell, the eight-direction search, and
// a base that cannot reach some layer at all.
#include <gtest/gtest.h>

#include "analysis/analysis_steps.h"
#include "paths/shortest_paths.h"
#include "tests/analysis/grid_fixture.h"

TEST(FindBaseAccess, OpenOwnCellGivesOneEntryPerLayer) {
    auto map = makeGrid(filledRows(10, 10, '.'));
    map->bases.push_back(baseAt(4.5f, 4.5f));
    map->bases.push_back(baseAt(6.0f, 6.0f));  // a corner of the cell: offset sqrt(0.5)
    findBaseAccess(*map);
    for (int t = 0; t < kPathTypeCount; ++t) {
        ASSERT_EQ(map->bases[0].access[t].size(), 1u) << t;
        EXPECT_EQ(map->bases[0].access[t].begin()->first, map->nodeAt(4, 4, t)->index);
        EXPECT_FLOAT_EQ(map->bases[0].access[t].begin()->second, 0.0f);
        ASSERT_EQ(map->bases[1].access[t].size(), 1u) << t;
        EXPECT_FLOAT_EQ(map->bases[1].access[t].begin()->second, 0.70710677f);
    }
}

TEST(FindBaseAccess, ClosedOwnCellTakesTheNearestOpenCellPerDirection) {
    // Only cliff-walk cells around the base, except one cell three to the east
    // that is open in every layer, and one seven to the north-west.
    auto rows = filledRows(30, 30, 'c');
    fillRect(rows, 18, 15, 18, 15, '.');
    fillRect(rows, 8, 22, 8, 22, '.');
    fillRect(rows, 4, 26, 4, 26, '.');  // beyond the first hit in that direction
    fillRect(rows, 15, 26, 15, 26, '.');  // 11 cells north: out of reach
    auto map = makeGrid(rows);
    map->bases.push_back(baseAt(15.5f, 15.5f));
    findBaseAccess(*map);
    const auto& ground = map->bases[0].access[Ground];
    ASSERT_EQ(ground.size(), 2u);
    EXPECT_FLOAT_EQ(ground.at(map->nodeAt(18, 15, Ground)->index), 3.0f);
    EXPECT_FLOAT_EQ(ground.at(map->nodeAt(8, 22, Ground)->index), 9.899495f);
    // The base's own cell is open for cliff walking: that cell alone.
    ASSERT_EQ(map->bases[0].access[CWalk].size(), 1u);
    EXPECT_EQ(map->bases[0].access[CWalk].begin()->first, map->nodeAt(15, 15, CWalk)->index);
}

TEST(FindBaseAccess, NoOpenCellNearbyWarnsAndLeavesTheBaseUnreachableInThatLayer) {
    auto rows = filledRows(30, 30, 'c');
    fillRect(rows, 0, 0, 29, 2, '.');
    auto map = makeGrid(rows);
    map->bases.push_back(baseAt(15.5f, 20.5f));  // 18 rows above the open strip
    testing::internal::CaptureStderr();
    findBaseAccess(*map);
    const std::string err = testing::internal::GetCapturedStderr();
    for (int t : {0, 1, 4, 5, 6}) {
        const std::string text = "Warning: Cannot find any pathable cells near base for path type " +
                                 std::to_string(t) + ".\n";
        EXPECT_NE(err.find(text), std::string::npos) << t;
        EXPECT_TRUE(map->bases[0].access[t].empty()) << t;
    }
    EXPECT_EQ(map->bases[0].access[CWalk].size(), 1u);
    const MapPoint onStrip = MapPoint::fromGridCell(15, 1);
    EXPECT_GT(pointToBaseDistance(*map, onStrip, map->bases[0], Ground), kUnreachableLimit);
    EXPECT_LT(pointToBaseDistance(*map, onStrip, map->bases[0], CWalk), 100.0f);
}
