// Base-to-base paths: view pixels, traced lists and lengths, and the choice
// of the two end bases.
#include <gtest/gtest.h>

#include "analysis/base_paths.h"
#include "tests/analysis/grid_fixture.h"

namespace {

/// Two start locations with a main base each; rows 0..9 of a 40-wide grid.
std::unique_ptr<MapAnalysis> twoMains(const std::vector<std::string>& rows) {
    auto map = makeGrid(rows);
    addStart(*map, 5.5f, 5.5f);
    addStart(*map, 35.5f, 5.5f);
    std::snprintf(map->startLocations[0].label, sizeof map->startLocations[0].label, "9 o'clock");
    std::snprintf(map->startLocations[1].label, sizeof map->startLocations[1].label, "3 o'clock");
    // The left base is appended first, so index 0 stands on the first start location and index 1
    // on the second, as the mainBase assignments below expect.
    for (float x : {5.5f, 35.5f}) {
        Base b;
        b.location = MapPoint::fromMap(x, 5.5f);
        map->bases.push_back(b);
    }
    map->startLocations[0].mainBase = 0;
    map->startLocations[1].mainBase = 1;
    return map;
}

}  // namespace

TEST(BasePaths, ViewPixelsTruncateAndFlipY) {
    auto map = makeGrid(filledRows(10, 10, '.'), 3, 4);
    struct Case {
        float x, px;
    };
    // x between 0 and 1 lands in the same column as x between 1 and 2.
    for (const Case& c : {Case{0.5f, 8.0f}, Case{1.5f, 8.0f}, Case{2.5f, 12.0f}, Case{10.5f, 44.0f}})
        EXPECT_FLOAT_EQ(viewPixelX(*map, c.x), c.px) << c.x;
    // Pixel y runs against map y at four pixels a row: from 4.5 to 13.5 is nine rows, so 200 falls
    // by 36 to 164.
    struct YCase {
        float y, py;
    };
    // 13.99 keeps the pixel of 13.5 because the fraction is dropped, while 14.5 lies in the next
    // row and gives 160.
    for (const YCase& c : {YCase{4.5f, 200.0f}, YCase{13.5f, 164.0f}, YCase{13.99f, 164.0f}, YCase{14.5f, 160.0f}})
        EXPECT_FLOAT_EQ(viewPixelY(*map, c.y), c.py) << c.y;
}

TEST(BasePaths, TraceListsTheNodesFromTheEndBackToTheStart) {
    auto map = makeGrid(filledRows(10, 1, '.'));
    std::vector<MapPoint> list;
    // The length is counted between cells, not between the exact points: cell 2 to cell 6 is 4,
    // although 6.2 - 2.5 is 3.7. The end cell itself is not put in the list.
    const float length = tracePath(*map, MapPoint::fromMap(2.5f, 0.5f), MapPoint::fromMap(6.2f, 0.5f), Ground, list);
    EXPECT_FLOAT_EQ(length, 4.0f);
    ASSERT_EQ(list.size(), 4u);  // cells 5, 4, 3 and the start cell 2
    EXPECT_FLOAT_EQ(list[0].x, 5.5f);
    EXPECT_FLOAT_EQ(list[3].x, 2.5f);
}

TEST(BasePaths, TraceWithoutAPath) {
    auto rows = filledRows(10, 1, '.');
    // Closing column 5 of the single row leaves columns 0..4 and 6..9 with no way around, so 8.5
    // cannot be reached from 2.5.
    fillRect(rows, 5, 0, 5, 0, '#');
    auto map = makeGrid(rows);
    struct Case {
        const char* name;
        float fromX, toX, length;
    };
    // Of these cases only an open end cell that no path reaches gives kUnreachable. A blocked or
    // outside end gives 0, the same as staying in the cell, so a zero length alone does not show
    // that the end was reached.
    const Case cases[] = {
        {"same cell", 2.5f, 2.9f, 0.0f},
        {"end on a blocked cell", 2.5f, 5.5f, 0.0f},
        {"end outside the grid", 2.5f, 12.5f, 0.0f},
        {"unreachable end", 2.5f, 8.5f, kUnreachable},
    };
    for (const Case& c : cases) {
        std::vector<MapPoint> list;
        EXPECT_FLOAT_EQ(tracePath(*map, MapPoint::fromMap(c.fromX, 0.5f), MapPoint::fromMap(c.toX, 0.5f), Ground, list),
                        c.length)
            << c.name;
        EXPECT_TRUE(list.empty()) << c.name;
    }
}

TEST(BasePaths, MainToMainPathsInViewPixels) {
    auto map = twoMains(filledRows(40, 10, '.'));
    PathData paths;
    computePath(paths, *map, 0, 0, 1, 0);
    EXPECT_FLOAT_EQ(paths.groundPathLength, 30.0f);
    EXPECT_FLOAT_EQ(paths.cwalkPathLength, 30.0f);
    EXPECT_FLOAT_EQ(paths.airPathLength, 30.0f);
    ASSERT_EQ(paths.groundPath.size(), 31u);  // the end position, then 30 nodes back to the start
    EXPECT_FLOAT_EQ(paths.groundPath.front().x, viewPixelX(*map, 35.5f));
    EXPECT_FLOAT_EQ(paths.groundPath.back().x, viewPixelX(*map, 5.5f));
    EXPECT_FLOAT_EQ(paths.groundPath.back().y, viewPixelY(*map, 5.5f));
    EXPECT_EQ(paths.groundPath.back().playCellX, 5);  // only x and y are rewritten
    // The air path is just its two ends and runs from start to end, the opposite order to the
    // ground path above.
    ASSERT_EQ(paths.airPath.size(), 2u);
    EXPECT_FLOAT_EQ(paths.airPath[0].x, viewPixelX(*map, 5.5f));
    EXPECT_FLOAT_EQ(paths.airPath[1].x, viewPixelX(*map, 35.5f));
    EXPECT_EQ(paths.fromLabel, "9 o'clock");
    EXPECT_EQ(paths.toLabel, "3 o'clock");
    EXPECT_EQ(paths.fromKindText, "main");
    EXPECT_EQ(paths.toKindText, "main");
}

TEST(BasePaths, OneLevelCliffStopsGroundButNotCliffWalkers) {
    auto rows = filledRows(40, 10, '.');
    fillRect(rows, 20, 0, 20, 9, 'c');
    auto map = twoMains(rows);
    PathData paths;
    computePath(paths, *map, 0, 0, 1, 0);
    EXPECT_FLOAT_EQ(paths.groundPathLength, kUnreachable);
    // An unreachable end adds no nodes, which leaves just the end position in the list.
    EXPECT_EQ(paths.groundPath.size(), 1u);
    // Column 20 is open to cliff walkers, so their straight route stays at 30.
    EXPECT_FLOAT_EQ(paths.cwalkPathLength, 30.0f);
    EXPECT_EQ(paths.cwalkPath.size(), 31u);
}

TEST(BasePaths, SameEndsGiveZeroLengthsAndOnePointPaths) {
    auto map = twoMains(filledRows(40, 10, '.'));
    PathData paths;
    computePath(paths, *map, 1, 0, 1, 0);
    EXPECT_EQ(paths.groundPathLength, 0.0f);
    EXPECT_EQ(paths.cwalkPathLength, 0.0f);
    EXPECT_EQ(paths.airPathLength, 0.0f);
    // Both ends share a cell, so there are no nodes to add to the end position; the air path still
    // has two points, which coincide.
    EXPECT_EQ(paths.groundPath.size(), 1u);
    EXPECT_EQ(paths.cwalkPath.size(), 1u);
    ASSERT_EQ(paths.airPath.size(), 2u);
    EXPECT_EQ(paths.airPath[0].x, paths.airPath[1].x);
}

TEST(BasePaths, MissingEndBaseKeepsThePreviousPaths) {
    auto map = twoMains(filledRows(40, 10, '.'));
    PathData paths;
    computePath(paths, *map, 0, 0, 1, 0);
    // No naturals, and a start location that does not exist.
    computePath(paths, *map, 0, 0, 1, 1);
    // The valid start location indexes are 0 and 1 here, so 2 names none.
    computePath(paths, *map, 0, 0, 2, 0);
    EXPECT_FLOAT_EQ(paths.groundPathLength, 30.0f);
    EXPECT_EQ(paths.groundPath.size(), 31u);
    EXPECT_EQ(paths.toKindText, "main");
    // The existing end's label is still updated.
    computePath(paths, *map, 1, 0, 1, 2);
    // The from label changes from 9 to 3 o'clock, but the 31 points are still those of the first
    // call.
    EXPECT_EQ(paths.fromLabel, "3 o'clock");
    EXPECT_EQ(paths.groundPath.size(), 31u);
}
