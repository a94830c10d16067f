// BlockPathing floods and the order of the stamping pass.
#include <gtest/gtest.h>

#include "grid/footprint_stamping.h"

namespace {

std::string cellFlagsOf(const MapAnalysis& map, int x, int y) {
    std::string text;
    for (int t = 0; t < kPathTypeCount; ++t) text += map.flag(x, y, t) ? '1' : '0';
    return text;
}

// A 40 x 12 grid split by a wall at x = 12 that blocks ground (0, 1, 4, 5,
// 6) but not cliff walkers, as a one-level cliff edge would; both sides are
// larger than a pocket.
struct Flood : testing::Test {
    MapAnalysis map{"", "t", "t.SC2Map"};
    void SetUp() override {
        userConfig.footprints.clear();
        pendingBlockPathing.clear();
        pendingPlacedObjects.clear();
        map.gridWidth = 40;
        map.gridHeight = 12;
        map.cellFlags.assign(40 * 12 * kPathTypeCount, 1);
        for (int y = 0; y < 12; ++y)
            map.clearGroundAndBuildFlags(MapPoint::fromGridCell(12, y));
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
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 40; ++x) {
            for (int t = 0; t < kPathTypeCount; ++t) {
                bool expectOpen;
                if (x < 12) expectOpen = false;                                  // flooded: every layer
                else if (x == 12) expectOpen = (t == CWalk || t == CWalkNoDestructibles);  // wall untouched
                else expectOpen = true;
                EXPECT_EQ(map.flag(x, y, t), expectOpen) << x << "," << y << " type " << t;
            }
        }
    }
}

TEST_F(Flood, FollowsFourNeighboursOnlyAndIgnoresPointsOffTheGrid) {
    // Cut the right side into a lower part (y 0-5) and an upper one (y 7-11);
    // the lower part touches the left side only diagonally, through (12, 6).
    for (int x = 13; x < 40; ++x) map.clearGroundAndBuildFlags(MapPoint::fromGridCell(x, 6));
    map.setCellFlag(MapPoint::fromGridCell(12, 6), GroundNoDestructibles, 1);
    floodBlockPathing(map, MapPoint::fromMap(20.5f, 2.5f));
    for (int y = 0; y < 6; ++y)
        for (int x = 13; x < 40; ++x) EXPECT_FALSE(map.flag(x, y, CWalk)) << x << "," << y;
    EXPECT_TRUE(map.flag(12, 6, GroundNoDestructibles)) << "a diagonal neighbour must not be flooded";
    EXPECT_TRUE(map.flag(1, 1, GroundNoDestructibles));
    EXPECT_TRUE(map.flag(20, 9, GroundNoDestructibles));
    EXPECT_EQ(blockedCount(CWalk), 27 * 6);

    floodBlockPathing(map, MapPoint::fromMap(-3.0f, 2.0f));   // left of the grid
    floodBlockPathing(map, MapPoint::fromMap(40.5f, 9.0f));   // right of it
    floodBlockPathing(map, MapPoint::fromMap(-0.5f, 12.0f));  // beyond its north-west corner
    EXPECT_EQ(blockedCount(CWalk), 27 * 6);
    EXPECT_TRUE(map.flag(0, 2, GroundNoDestructibles));
    // A point on the grid's edge touches the cells inside it.
    floodBlockPathing(map, MapPoint::fromMap(40.0f, 9.0f));
    EXPECT_FALSE(map.flag(39, 9, GroundNoDestructibles));
    EXPECT_FALSE(map.flag(20, 9, GroundNoDestructibles));
}

// Real maps drop BlockPathing points into pockets closed off by cliffs, and
// our cliff edges can be a cell wider than the game's: a point off playable
// ground fills the small regions within kPocketReach, never a large one.
struct FloodPocket : testing::Test {
    MapAnalysis map{"", "t", "t.SC2Map"};
    void SetUp() override {
        map.gridWidth = 40;
        map.gridHeight = 20;
        map.cellFlags.assign(40 * 20 * kPathTypeCount, 1);
    }
    void wall(int x, int y) { map.clearGroundAndBuildFlags(MapPoint::fromGridCell(x, y)); }
    /// A pocket of w x h open cells with its south-west cell at (x, y), walled all round.
    void pocket(int x, int y, int w, int h) {
        for (int wy = y - 1; wy <= y + h; ++wy)
            for (int wx = x - 1; wx <= x + w; ++wx)
                if (wx < x || wy < y || wx >= x + w || wy >= y + h) wall(wx, wy);
    }
};

TEST_F(FloodPocket, PointOnABlockedEdgeFillsOnlySmallPocketsWithinReach) {
    for (int y = 0; y < 20; ++y) wall(20, y);  // two large halves
    pocket(21, 0, 3, 3);                         // at the foot of the wall
    pocket(31, 0, 3, 3);                         // the same pocket, out of reach

    floodBlockPathing(map, MapPoint::fromGridCell(20, 1));
    for (int y = 0; y < 3; ++y)
        for (int x = 21; x < 24; ++x) EXPECT_EQ(cellFlagsOf(map, x, y), "0000000") << x << "," << y;
    EXPECT_TRUE(map.flag(19, 1, GroundNoDestructibles)) << "the large half next to the point stays open";
    EXPECT_TRUE(map.flag(22, 4, GroundNoDestructibles)) << "the large half beyond the pocket stays open";
    EXPECT_TRUE(map.flag(32, 1, GroundNoDestructibles)) << "a pocket out of reach stays open";
    EXPECT_TRUE(map.flag(20, 1, CWalk)) << "the edge cell itself is not flooded";
}

TEST_F(FloodPocket, PointInOnePieceOfAPocketFillsTheOtherPiecesWithinReachButNotFromPlayableGround) {
    // A pocket cut in three by one-cell edges (pieces at x 5, 7 and 9..10,
    // the last one four cells from the point), and a pocket beside the
    // large ground, across one blocked cell from a point on that ground.
    pocket(5, 5, 1, 2);
    pocket(7, 5, 1, 2);
    pocket(9, 5, 2, 2);
    pocket(25, 5, 2, 2);
    floodBlockPathing(map, MapPoint::fromMap(5.5f, 5.5f));
    for (const auto& [x, y] : {std::pair<int, int>{5, 5}, {7, 6}, {9, 5}, {10, 6}})
        EXPECT_EQ(cellFlagsOf(map, x, y), "0000000") << x << "," << y;
    EXPECT_TRUE(map.flag(2, 2, GroundNoDestructibles)) << "the large ground around the pocket stays open";

    floodBlockPathing(map, MapPoint::fromMap(28.5f, 5.5f));
    EXPECT_FALSE(map.flag(28, 5, GroundNoDestructibles)) << "the point's own ground is flooded";
    EXPECT_TRUE(map.flag(25, 5, GroundNoDestructibles)) << "a pocket next to playable ground stays open";
}

TEST_F(FloodPocket, TwinPointsOnAHalfTurnedGridFloodTwinCells) {
    // Pockets, and points on a cell's centre, side and corner beside them;
    // the same grid turned by 180 degrees with the points turned alike must
    // give the turned result, whichever cell a point's coordinates round to.
    pocket(10, 10, 1, 1);
    pocket(12, 10, 2, 1);
    pocket(4, 3, 2, 2);
    pocket(30, 14, 1, 3);
    const MapPoint points[] = {MapPoint::fromMap(10.0f, 10.0f), MapPoint::fromMap(4.0f, 4.5f),
                               MapPoint::fromMap(31.5f, 15.5f)};
    MapAnalysis turned{"", "t", "t.SC2Map"};
    turned.gridWidth = map.gridWidth;
    turned.gridHeight = map.gridHeight;
    turned.cellFlags.assign(map.cellFlags.size(), 0);
    const int w = map.gridWidth, h = map.gridHeight;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int t = 0; t < kPathTypeCount; ++t)
                turned.setCellFlag(MapPoint::fromGridCell(w - 1 - x, h - 1 - y), t, map.flag(x, y, t));
    for (const MapPoint& p : points) {
        floodBlockPathing(map, p);
        floodBlockPathing(turned, MapPoint::fromMap((float)w - p.x, (float)h - p.y));
    }
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) differing += cellFlagsOf(map, x, y) != cellFlagsOf(turned, w - 1 - x, h - 1 - y);
    EXPECT_EQ(differing, 0);
    EXPECT_FALSE(map.flag(10, 10, GroundNoDestructibles));
    EXPECT_FALSE(map.flag(12, 10, GroundNoDestructibles)) << "a second pocket within reach of the first one's point";
}

TEST_F(Flood, StampingFloodsBeforeObjectsAndEmptiesBothLists) {
    // A unit wall across the left half would split it, but the flood runs first.
    Footprint column;
    for (int dy = -2; dy <= 9; ++dy) column.insert(column.end(), {0, dy});
    userConfig.footprints["unit"]["Wall"] = column;
    pendingPlacedObjects.push_back({MapPoint::fromMap(2.5f, 2.5f), 0.0f, "unit", "Wall"});
    pendingBlockPathing.push_back(MapPoint::fromMap(0.5f, 0.5f));
    stampPlacedObjects(map);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) EXPECT_FALSE(map.flag(x, y, GroundNoDestructibles)) << x << "," << y;
    EXPECT_TRUE(map.flag(20, 2, Ground));
    EXPECT_TRUE(pendingBlockPathing.empty());
    EXPECT_TRUE(pendingPlacedObjects.empty());
}

}  // namespace
