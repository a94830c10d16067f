// A ramp's levels read from the ground beside it, on a hand-drawn grid: a
// walkable cell whose block's middle point lies in a hole (level 0) stands
// on the level of the ground around it, so the ramp's top still parts the
// plateau from the ground below.
#include <gtest/gtest.h>

#include "analysis/structure/structure_checks.h"
#include "analysis/structure/structure_steps.h"
#include "tests/analysis/grid_fixture.h"

TEST(RampLevels, AWalkableCellOverAHoleInTheHeightsStandsOnTheLevelAroundIt) {
    // A plateau (x 0..5, level 2) and low ground (x 8..11, level 1) joined
    // by a ramp of two columns (x 6..7, rows 2..9); the block of cells 4..5
    // by 4..5 reads level 0, beside the ramp's top.
    std::vector<std::string> rows = filledRows(12, 12, '.');
    fillRect(rows, 6, 0, 7, 11, '#');
    fillRect(rows, 6, 2, 7, 9, 'g');
    std::unique_ptr<MapAnalysis> map = makeGrid(rows);
    map->heightLevels.assign((size_t)map->gridPointsWide * (size_t)map->gridPointsHigh, 0);
    for (int32_t y = 0; y < map->gridPointsHigh; ++y)
        for (int32_t x = 0; x < map->gridPointsWide; ++x)
            map->heightLevels[(size_t)(y * map->gridPointsWide + x)] = x <= 5 ? 2 : 1;
    map->heightLevels[(size_t)(5 * map->gridPointsWide + 5)] = 0;  // the middle of cells 4..5 by 4..5
    ASSERT_EQ(map->cellLevel(5, 4), 0);
    map->rampBandOfCell.assign((size_t)map->gridWidth * (size_t)map->gridHeight, -1);
    for (int32_t y = 2; y <= 9; ++y)
        for (int32_t x = 6; x <= 7; ++x) map->rampBandOfCell[(size_t)(y * map->gridWidth + x)] = 0;
    map->rampBandCount = 1;

    findRamps(*map);
    ASSERT_EQ(map->ramps.size(), 1u);
    EXPECT_EQ(map->ramps[0].upperLevel, 2);
    EXPECT_EQ(map->ramps[0].lowerLevel, 1);
    std::vector<int32_t> upper;
    for (int32_t y = 2; y <= 9; ++y) upper.push_back(y * map->gridWidth + 6);
    EXPECT_EQ(map->ramps[0].upper, upper) << "every cell of the ramp beside the plateau, those by the hole too";

    findRegions(*map);
    EXPECT_TRUE(regionFaults(*map).empty());
    ASSERT_EQ(map->regions.size(), 2u) << "the plateau and the ground below the ramp";
    ASSERT_EQ(map->chokes.size(), 1u);
    EXPECT_EQ(map->chokes[0].ramp, 0);
    EXPECT_EQ(map->regionOfCell[(size_t)(4 * map->gridWidth + 5)], map->regionOfCell[(size_t)(4 * map->gridWidth + 1)])
        << "the cell over the hole lies on the plateau";
}
