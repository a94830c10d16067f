// Base identification: clustering by ground distance to the moving mean,
// totals, skipped resources, and the town-hall block with its tie order.
#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/analysis_steps.h"
#include "tests/analysis/grid_fixture.h"

namespace {

std::vector<int32_t> resourcesOf(const MapAnalysis& map, size_t base) { return map.bases[base].baseResources; }

}  // namespace

TEST(IdentifyBases, ClusteringFollowsTheMovingMeanAndTheDistanceLimit) {
    // A one-row corridor of ground (no building blocks): distances are exact
    // cell counts and the bases keep their mean positions.
    auto map = makeGrid(filledRows(90, 1, 'g'));
    addResource(*map, 10.5f, 0.5f);  // base 0 at 10.5
    addResource(*map, 30.5f, 0.5f);  // 20 away: joins, mean 20.5
    addResource(*map, 44.5f, 0.5f);  // 24 from the mean (34 from the first): joins, mean 28.5
    addResource(*map, 60.5f, 0.5f);  // 32 from the mean: base 1
    addResource(*map, 85.5f, 0.5f);  // exactly 25.0 from base 1: base 2
    identifyBases(*map);
    ASSERT_EQ(map->bases.size(), 3u);
    EXPECT_EQ(resourcesOf(*map, 0), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(resourcesOf(*map, 1), (std::vector<int32_t>{3}));
    EXPECT_EQ(resourcesOf(*map, 2), (std::vector<int32_t>{4}));
    // No qualifying 5 x 5 block: the mean position stays.
    EXPECT_FLOAT_EQ(map->bases[0].location.x, 28.5f);
    EXPECT_FLOAT_EQ(map->bases[1].location.x, 60.5f);
}

TEST(IdentifyBases, EqualDistancesGoToTheEarlierBase) {
    auto split = makeGrid(filledRows(41, 1, 'g'));
    addResource(*split, 0.5f, 0.5f);
    addResource(*split, 40.5f, 0.5f);  // 40 away: base 1
    addResource(*split, 20.5f, 0.5f);  // 20 from both: the first base wins
    identifyBases(*split);
    ASSERT_EQ(split->bases.size(), 2u);
    EXPECT_EQ(resourcesOf(*split, 0), (std::vector<int32_t>{0, 2}));
}

TEST(IdentifyBases, DistanceIsMeasuredOnTheGroundNotInAStraightLine) {
    // Two resources 6 cells apart across a wall, 30 apart around it.
    auto rows = filledRows(20, 20, 'g');
    fillRect(rows, 9, 0, 9, 14, '#');
    auto map = makeGrid(rows);
    addResource(*map, 6.5f, 2.5f);
    addResource(*map, 12.5f, 2.5f);
    identifyBases(*map);
    EXPECT_EQ(map->bases.size(), 2u);
}

TEST(IdentifyBases, TotalsIncludeRichResourcesAndSkipUnpathableOnes) {
    auto rows = filledRows(30, 10, 'g');
    fillRect(rows, 20, 0, 29, 9, '#');
    auto map = makeGrid(rows);
    addResource(*map, 5.5f, 5.5f, Minerals, 1500.0f);
    addResource(*map, 6.5f, 5.5f, RichMinerals, 750.0f);
    addResource(*map, 7.5f, 5.5f, Gas, 2250.0f);
    addResource(*map, 8.5f, 5.5f, RichGas, 2500.0f);
    addResource(*map, 25.5f, 5.5f, Minerals, 900.0f);  // inside the wall
    testing::internal::CaptureStderr();
    identifyBases(*map);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Warning: Resource at 25.5, 5.5 is in an unpathable cell.\n"), std::string::npos);
    ASSERT_EQ(map->bases.size(), 1u);
    EXPECT_EQ(resourcesOf(*map, 0), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_FLOAT_EQ(map->totalMinerals, 2250.0f);
    EXPECT_FLOAT_EQ(map->totalGas, 4750.0f);
}

TEST(IdentifyBases, ResourcesOnMineralCellsAreUsableThroughTheResourceFreeLayer) {
    auto rows = filledRows(20, 10, 'g');
    fillRect(rows, 3, 3, 6, 3, 'm');
    auto map = makeGrid(rows);
    addResource(*map, 3.5f, 3.5f);
    addResource(*map, 5.5f, 3.5f);
    identifyBases(*map);
    ASSERT_EQ(map->bases.size(), 1u);
    EXPECT_EQ(map->bases[0].baseResources.size(), 2u);
}

TEST(IdentifyBases, NoResourcesNoBases) {
    auto map = makeGrid(filledRows(10, 10, '.'));
    identifyBases(*map);
    EXPECT_TRUE(map->bases.empty());
    EXPECT_EQ(map->totalMinerals, 0.0f);
    EXPECT_EQ(map->totalGas, 0.0f);
}

TEST(IdentifyBases, TownHallTakesTheBestBlockAndTiesGoToTheLowerRowThenTheLeftColumn) {
    struct Case {
        const char* name;
        int32_t blockA[2], blockB[2];  ///< middles of the two buildable 5 x 5 blocks
        float expectX, expectY;
    };
    // One resource at cell (15, 15); both blocks score the same truncated distance.
    const Case cases[] = {
        {"same column: lower row wins", {15, 8}, {15, 22}, 15.5f, 8.5f},
        {"same row: left column wins", {22, 15}, {8, 15}, 8.5f, 15.5f},
        {"nearer block wins", {15, 5}, {15, 20}, 15.5f, 20.5f},
    };
    for (const Case& c : cases) {
        auto rows = filledRows(31, 31, 'g');
        for (const int32_t* m : {c.blockA, c.blockB}) fillRect(rows, m[0] - 2, m[1] - 2, m[0] + 2, m[1] + 2, '.');
        auto map = makeGrid(rows, 3, 4);
        addResource(*map, 18.5f, 19.5f);  // grid cell (15, 15) with the origin at (3, 4)
        identifyBases(*map);
        ASSERT_EQ(map->bases.size(), 1u) << c.name;
        EXPECT_FLOAT_EQ(map->bases[0].location.x, c.expectX + 3.0f) << c.name;
        EXPECT_FLOAT_EQ(map->bases[0].location.y, c.expectY + 4.0f) << c.name;
    }
}

TEST(IdentifyBases, TownHallBlockMustFitInsideTheGrid) {
    // Open for main buildings everywhere, but the resource sits in the corner:
    // the nearest block middle that fits is (2, 2).
    auto map = makeGrid(filledRows(12, 12, '.'));
    addResource(*map, 0.5f, 0.5f);
    identifyBases(*map);
    ASSERT_EQ(map->bases.size(), 1u);
    EXPECT_FLOAT_EQ(map->bases[0].location.x, 2.5f);
    EXPECT_FLOAT_EQ(map->bases[0].location.y, 2.5f);
}

TEST(IdentifyBases, AMineralFieldIsReachedThroughEitherOfItsTwoCells) {
    // Fields at whole x cover cells x-1 and x. A doodad closing the cell
    // under the position (x) leaves the field usable through the west cell,
    // just as closing the west cell does; a geyser has only its own cell.
    auto rows = filledRows(30, 10, 'g');
    fillRect(rows, 10, 5, 10, 5, '#');  // under the first field's position
    fillRect(rows, 13, 5, 13, 5, '#');  // west cell of the second field
    fillRect(rows, 16, 5, 16, 5, '#');  // under the geyser
    auto map = makeGrid(rows);
    addResource(*map, 10.0f, 5.5f, Minerals, 1500.0f);
    addResource(*map, 14.0f, 5.5f, Minerals, 900.0f);
    addResource(*map, 16.5f, 5.5f, Gas, 2250.0f);
    testing::internal::CaptureStderr();
    identifyBases(*map);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(map->bases.size(), 1u);
    EXPECT_EQ(resourcesOf(*map, 0), (std::vector<int32_t>{0, 1}));
    EXPECT_NE(err.find("Warning: Resource at 16.5, 5.5 is in an unpathable cell.\n"), std::string::npos);
    EXPECT_EQ(err.find("Resource at 10.0"), std::string::npos);
}

TEST(IdentifyBases, TheBasesDoNotDependOnTheOrderOfTheResources) {
    // Along a corridor: three resources at 10.5..12.5, three at 45.5..47.5,
    // and one at 35.5, within reach of the first group's mean when it comes
    // early (24 cells) but nearer to the second (11). Listed either way, it
    // ends with the second group, as a map's twin bases must.
    const float positions[] = {10.5f, 11.5f, 12.5f, 35.5f, 45.5f, 46.5f, 47.5f};
    for (bool reversed : {false, true}) {
        auto map = makeGrid(filledRows(60, 1, 'g'));
        for (int i = 0; i < 7; ++i) addResource(*map, positions[reversed ? 6 - i : i], 0.5f);
        identifyBases(*map);
        ASSERT_EQ(map->bases.size(), 2u) << (reversed ? "reversed" : "in order");
        std::vector<size_t> sizes;
        for (const Base& base : map->bases) {
            sizes.push_back(base.baseResources.size());
            const bool far = base.location.x > 30.0f;
            for (int32_t r : base.baseResources)
                EXPECT_EQ(map->resources[(size_t)r].location.x > 30.0f, far) << (reversed ? "reversed" : "in order");
        }
        std::sort(sizes.begin(), sizes.end());
        EXPECT_EQ(sizes, (std::vector<size_t>{3, 4})) << (reversed ? "reversed" : "in order");
    }
}
