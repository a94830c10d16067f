// BlockPathing floods and the order of the stamping pass.
#include <gtest/gtest.h>

#include "grid/footprint_stamping.h"

namespace {

std::string cellFlagsOf(const MapAnalysis& map, int x, int y) {
    std::string text;
    for (int t = 0; t < kPathTypeCount; ++t) text += map.flag(x, y, t) ? '1' : '0';
    return text;
}

// A 10 x 6 grid split by a wall at x = 4 that blocks ground (0, 1, 4, 5, 6)
// but not cliff walkers, as a one-level cliff edge would.
struct Flood : testing::Test {
    MapAnalysis map{"", "t", "t.SC2Map"};
    void SetUp() override {
        userConfig.footprints.clear();
        pendingBlockPathing.clear();
        pendingPlacedObjects.clear();
        map.gridWidth = 10;
        map.gridHeight = 6;
        map.cellFlags.assign(10 * 6 * kPathTypeCount, 1);
        for (int y = 0; y < 6; ++y)
            map.clearGroundAndBuildFlags(MapPoint::fromGridCell(4, y));
    }
    void TearDown() override { userConfig.footprints.clear(); }
    int blockedCount(int type) const {
        int n = 0;
        for (int y = 0; y < map.gridHeight; ++y)
            for (int x = 0; x < map.gridWidth; ++x) n += !map.flag(x, y, type);
        return n;
    }
};

TEST_F(Flood, BlocksTheWholeAreaUpToTheCliffAndNothingBeyond) {
    floodBlockPathing(map, MapPoint::fromMap(1.5f, 2.5f));
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 10; ++x) {
            for (int t = 0; t < kPathTypeCount; ++t) {
                bool expectOpen;
                if (x < 4) expectOpen = false;                                  // flooded: every layer
                else if (x == 4) expectOpen = (t == CWalk || t == CWalkNoDestructibles);  // wall untouched
                else expectOpen = true;
                EXPECT_EQ(map.flag(x, y, t), expectOpen) << x << "," << y << " type " << t;
            }
        }
    }
}

TEST_F(Flood, FollowsFourNeighboursOnlyAndIgnoresBlockedOrOutsidePoints) {
    // Cut the right side into a lower pocket (y 0-2) and an upper one (y 4-5);
    // the lower pocket touches the left side only diagonally, through (4, 3).
    for (int x = 5; x < 10; ++x) map.clearGroundAndBuildFlags(MapPoint::fromGridCell(x, 3));
    map.setCellFlag(MapPoint::fromGridCell(4, 3), GroundNoDestructibles, 1);
    floodBlockPathing(map, MapPoint::fromMap(7.5f, 1.5f));
    for (int y = 0; y < 3; ++y)
        for (int x = 5; x < 10; ++x) EXPECT_FALSE(map.flag(x, y, CWalk)) << x << "," << y;
    EXPECT_TRUE(map.flag(4, 3, GroundNoDestructibles)) << "a diagonal neighbour must not be flooded";
    EXPECT_TRUE(map.flag(1, 1, GroundNoDestructibles));
    EXPECT_TRUE(map.flag(7, 5, GroundNoDestructibles));
    EXPECT_EQ(blockedCount(CWalk), 15);

    floodBlockPathing(map, MapPoint::fromMap(-3.0f, 2.0f));  // left of the grid
    floodBlockPathing(map, MapPoint::fromMap(10.0f, 2.0f));  // on the right edge: outside
    EXPECT_EQ(blockedCount(CWalk), 15);
    EXPECT_TRUE(map.flag(0, 2, GroundNoDestructibles));
}

// Real maps drop BlockPathing points into pockets closed off by cliffs, and
// our cliff edges can be a cell wider than the game's: a point on a blocked
// edge cell fills the small regions within kPocketReach, never a large one.
TEST(FloodPocket, PointOnABlockedEdgeFillsOnlySmallPocketsWithinReach) {
    MapAnalysis map{"", "t", "t.SC2Map"};
    map.gridWidth = 40;
    map.gridHeight = 20;
    map.cellFlags.assign(40 * 20 * kPathTypeCount, 1);
    auto wall = [&](int x, int y) { map.clearGroundAndBuildFlags(MapPoint::fromGridCell(x, y)); };
    for (int y = 0; y < 20; ++y) wall(20, y);           // two large halves
    for (int x = 21; x < 24; ++x) wall(x, 3);           // a 3 x 3 pocket at the foot of the wall
    for (int y = 0; y < 4; ++y) wall(24, y);
    for (int x = 30; x < 33; ++x) wall(x, 3);           // the same pocket, out of reach
    for (int y = 0; y < 4; ++y) wall(33, y);
    for (int y = 0; y < 3; ++y) wall(29, y);

    floodBlockPathing(map, MapPoint::fromGridCell(20, 1));
    for (int y = 0; y < 3; ++y)
        for (int x = 21; x < 24; ++x) EXPECT_EQ(cellFlagsOf(map, x, y), "0000000") << x << "," << y;
    EXPECT_TRUE(map.flag(19, 1, GroundNoDestructibles)) << "the large half next to the point stays open";
    EXPECT_TRUE(map.flag(22, 4, GroundNoDestructibles)) << "the large half beyond the pocket stays open";
    EXPECT_TRUE(map.flag(31, 1, GroundNoDestructibles)) << "a pocket out of reach stays open";
    EXPECT_TRUE(map.flag(20, 1, CWalk)) << "the edge cell itself is not flooded";
}

TEST_F(Flood, StampingFloodsBeforeObjectsAndEmptiesBothLists) {
    // A unit wall across the left half would split it, but the flood runs first.
    userConfig.footprints["unit"]["Wall"] = {0, -2, 0, -1, 0, 0, 0, 1, 0, 2, 0, 3};
    pendingPlacedObjects.push_back({MapPoint::fromMap(2.5f, 2.5f), 0.0f, "unit", "Wall"});
    pendingBlockPathing.push_back(MapPoint::fromMap(0.5f, 0.5f));
    stampPlacedObjects(map);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_FALSE(map.flag(x, y, GroundNoDestructibles)) << x << "," << y;
    EXPECT_TRUE(map.flag(6, 2, Ground));
    EXPECT_TRUE(pendingBlockPathing.empty());
    EXPECT_TRUE(pendingPlacedObjects.empty());
}

}  // namespace
