// MapPoint in its three ways of construction, with the sentinels.
#include <gtest/gtest.h>

#include "grid/map_analysis.h"

namespace {
// Checks how MapPoint derives cells, rounded points and pixels from each kind of input, and how
// MapAnalysis changes and counts the flags of a small grid. The playable origin is global state
// read during construction, so tests that build points set it through Origin first, whose
// destructor zeroes it again. The int and float copies of the origin are written together here,
// since a point built while they differ would mix two origins. The grid tests start from
// smallGrid, where each flag is open, so every missing count comes from a setter.
void setOrigin(int left, int bottom) {
    playableLeft = left;
    playableBottom = bottom;
    playableLeftF = (float)left;
    playableBottomF = (float)bottom;
}
// Sets the playable origin for one test and puts it back to (0, 0) after it.
struct Origin {
    Origin(int left, int bottom) { setOrigin(left, bottom); }
    ~Origin() { setOrigin(0, 0); }
};
}  // namespace

TEST(MapPoint, FromMapCoordinates) {
    Origin origin(2, 1);
    // Points round by adding 0.5 and cutting: 3.7 gives point 4 but cell 3. The play values
    // subtract the origin (2, 1), and the pixels fit 8 per cell from there: (3.7 - 2) * 8 = 13.6,
    // cut to 13.
    MapPoint p = MapPoint::fromMap(3.7f, 5.2f);
    EXPECT_EQ(p.pointX, 4);
    EXPECT_EQ(p.pointY, 5);
    EXPECT_EQ(p.cellX, 3);
    EXPECT_EQ(p.cellY, 5);
    EXPECT_EQ(p.playPointX, 2);
    EXPECT_EQ(p.playPointY, 4);
    EXPECT_EQ(p.playCellX, 1);
    EXPECT_EQ(p.playCellY, 4);
    EXPECT_EQ(p.pixelX, 13);
    EXPECT_EQ(p.pixelY, 33);
}

TEST(MapPoint, FromGridCellAndMapCellAgree) {
    Origin origin(2, 1);
    MapPoint p = MapPoint::fromGridCell(0, 0);
    EXPECT_FLOAT_EQ(p.x, 2.5f);
    EXPECT_FLOAT_EQ(p.y, 1.5f);
    EXPECT_EQ(p.cellX, 2);
    EXPECT_EQ(p.cellY, 1);
    // A point built from a cell lies on a cell centre, so its point fields hold sentinels instead
    // of a rounded neighbour.
    EXPECT_EQ(p.pointX, -12345);
    EXPECT_EQ(p.pointY, -12345);
    EXPECT_EQ(p.playPointX, -34567);
    EXPECT_EQ(p.playPointY, -34567);
    EXPECT_EQ(p.pixelX, 4);
    EXPECT_EQ(p.pixelY, 4);
    MapPoint q = MapPoint::fromMapCell(2, 1);
    EXPECT_EQ(q.playCellX, 0);
    EXPECT_EQ(q.playCellY, 0);
    EXPECT_EQ(q.pixelX, p.pixelX);
}

TEST(MapPoint, NegativeCoordinatesTruncateTowardZero) {
    Origin origin(0, 0);
    MapPoint p = MapPoint::fromMap(-1.0f, -1.0f);
    EXPECT_EQ(p.cellX, -1);
    EXPECT_EQ(p.pointX, 0);  // (int)(-0.5) truncates to 0
}

namespace {
MapAnalysis smallGrid(int w, int h) {
    MapAnalysis map("", "m", "m.SC2Map");
    map.gridWidth = w;
    map.gridHeight = h;
    // One flag per cell and path type; the cast comes first so that the product is computed in
    // size_t.
    map.cellFlags.assign((size_t)w * h * kPathTypeCount, 1);
    return map;
}
}  // namespace

TEST(CellGrid, SettersIgnorePointsOutsideAndEdgeIsOutside) {
    Origin origin(0, 0);
    MapAnalysis map = smallGrid(4, 3);
    map.setCellFlags(MapPoint::fromGridCell(4, 0), 0);  // right edge: outside
    map.setCellFlags(MapPoint::fromGridCell(-1, 2), 0);
    map.countOpenCells();
    for (int t = 0; t < kPathTypeCount; ++t) EXPECT_EQ(map.openCellCount[t], 12);
    map.clearGroundAndBuildFlags(MapPoint::fromGridCell(1, 1));
    map.clearBuildFlags(MapPoint::fromGridCell(2, 2));
    map.setCellFlag(MapPoint::fromGridCell(3, 0), CWalk, 0);
    map.countOpenCells();
    // Of 12 cells, (1, 1) lost ground and building, (2, 2) building alone, and (3, 0) the one
    // CWalk layer.
    EXPECT_EQ(map.openCellCount[GroundNoDestructibles], 11);
    EXPECT_EQ(map.openCellCount[CWalkNoDestructibles], 12);
    EXPECT_EQ(map.openCellCount[CWalk], 11);
    EXPECT_EQ(map.openCellCount[Buildable], 10);
    EXPECT_FALSE(map.flag(1, 1, Ground));
    EXPECT_TRUE(map.flag(1, 1, CWalk));
}

TEST(CellGrid, EmptyGridCountsNothingAndHasNoNodes) {
    MapAnalysis map = smallGrid(0, 5);
    map.countOpenCells();
    for (int t = 0; t < kPathTypeCount; ++t) EXPECT_EQ(map.openCellCount[t], 0);
    EXPECT_EQ(map.nodeAt(0, 0, Ground), nullptr);
}

TEST(CellGridDeathTest, RangeTestedAccessEndsTheProgram) {
    MapAnalysis map = smallGrid(4, 3);
    EXPECT_EXIT(map.checkedFlag(4, 0, Ground), testing::ExitedWithCode(255),
                "Attempt to access data from unplayable cell \\(4, 0\\)\n\\.");
    EXPECT_EXIT(map.checkedCellTypeIndex(0, -1, Ground), testing::ExitedWithCode(255),
                "Attempt to access data from unplayable cell \\(0, -1\\)\\.");
}
