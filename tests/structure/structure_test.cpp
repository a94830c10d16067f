// Regions, chokes and ramps on small built maps: what each scenario must
// give, and the proofs that every partition holds.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "analysis/structure/structure_checks.h"
#include "tests/structure/structure_maps.h"

namespace {

// Repeated ids collapse, so comparing the result with a set of one id proves that all the cells
// lie in that region. The indices are not checked.
std::set<int32_t> regionsOfCells(const MapAnalysis& map, const std::vector<int32_t>& cells) {
    std::set<int32_t> regions;
    for (int32_t c : cells) regions.insert(map.regionOfCell[(size_t)c]);
    return regions;
}

// Map coordinates become a row-major index counted from the playable area's corner: with that
// corner at (0, 0) and a grid 48 wide, (22, 8) gives 8 * 48 + 22 = 406. Nothing checks the range,
// and an x past the east edge lands in the next row.
int32_t cellIndex(const MapAnalysis& map, int32_t mapX, int32_t mapY) {
    return (mapY - map.playableMinPoint.pointY) * map.gridWidth + (mapX - map.playableMinPoint.pointX);
}

// Empty when regionFaults reports nothing; comparing with "" makes a failing test print each fault
// on its own line.
std::string faultText(const MapAnalysis& map) {
    std::string text;
    for (const std::string& line : regionFaults(map)) text += line + "\n";
    return text;
}

}  // namespace

TEST(Structure, TwoPlateausJoinedByARampAreTwoRegionsWithTheRampAsTheirChoke) {
    MapAnalysis* map = analyseBuiltMap(plateauWithRamp(), "plateau-ramp.SC2Map");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(faultText(*map), "");
    ASSERT_EQ(map->ramps.size(), 1u) << "the terrain's one ramp was not found";
    const Ramp& ramp = map->ramps[0];
    EXPECT_EQ(ramp.upperLevel, 2);
    EXPECT_EQ(ramp.lowerLevel, 1);
    // The band walks x 20..23; of its rows, 19..21 can be walked and not built on.
    std::vector<int32_t> expected, upper, lower;
    // Rows outside, columns inside: the vectors are compared in order, so the expected cells must
    // be listed by rising index.
    for (int32_t y = 19; y <= 21; ++y)
        for (int32_t x = 20; x <= 23; ++x) expected.push_back(cellIndex(*map, x, y));
    for (int32_t x = 20; x <= 23; ++x) {
        upper.push_back(cellIndex(*map, x, 19));
        lower.push_back(cellIndex(*map, x, 21));
    }
    EXPECT_EQ(ramp.cells, expected);
    EXPECT_EQ(ramp.upper, upper) << "the upper edge is the row beside the plateau";
    EXPECT_EQ(ramp.lower, lower);
    // The mean of the cell centres 20.5 .. 23.5 is 22; row 19 has its centre at 19.5 and row 21 at
    // 21.5.
    EXPECT_FLOAT_EQ(ramp.top.x, 22.0f);
    EXPECT_FLOAT_EQ(ramp.top.y, 19.5f);
    EXPECT_FLOAT_EQ(ramp.bottom.y, 21.5f);

    ASSERT_EQ(map->regions.size(), 2u);
    ASSERT_EQ(map->chokes.size(), 1u);
    const Choke& choke = map->chokes[0];
    EXPECT_EQ(choke.ramp, 0);
    EXPECT_FALSE(choke.rocks);
    EXPECT_FLOAT_EQ(choke.width, 4.0f);
    // Compared as a set, because which side of the choke comes first is not part of what is
    // tested.
    EXPECT_EQ(std::set<int32_t>(choke.regions, choke.regions + 2), (std::set<int32_t>{0, 1}));
    // The ramp belongs to the ground below it; the plateau and the low ground differ in level.
    const int32_t low = map->regionOfCell[(size_t)cellIndex(*map, 22, 30)];
    // Region ids are looked up through one cell well inside each area, (22, 30) north of the ramp
    // and (22, 8) on the plateau, so the test does not depend on their numbering.
    const int32_t high = map->regionOfCell[(size_t)cellIndex(*map, 22, 8)];
    EXPECT_NE(low, high);
    EXPECT_EQ(regionsOfCells(*map, ramp.cells), std::set<int32_t>{low});
    EXPECT_EQ(map->regions[(size_t)high].level, 2);
    EXPECT_EQ(map->regions[(size_t)low].level, 1);
}

TEST(Structure, ACorridorBetweenTwoAreasIsOneChokeAsWideAsTheCorridor) {
    // Even and odd widths, since the middle falls on a cell border for 2 and 4 but on a cell's
    // centre for 5.
    for (int32_t width : {2, 4, 5}) {
        SCOPED_TRACE(width);
        MapAnalysis* map = analyseBuiltMap(twoAreasAndCorridor(width), "corridor.SC2Map");
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(faultText(*map), "");
        EXPECT_TRUE(map->ramps.empty());
        ASSERT_EQ(map->regions.size(), 2u);
        ASSERT_EQ(map->chokes.size(), 1u);
        const Choke& choke = map->chokes[0];
        EXPECT_FLOAT_EQ(choke.width, (float)width);
        EXPECT_EQ(choke.ramp, -1);
        EXPECT_FALSE(choke.rocks);
        // Across the corridor, inside it, from wall to wall.
        EXPECT_EQ(choke.cells.size(), (size_t)width);
        // Every cut through the corridor is equally narrow, so x is only bounded by its ends,
        // while y is exact: width 5 gives 14 + 2.5 = 16.5.
        EXPECT_GT(choke.center.x, 24.0f);
        EXPECT_LT(choke.center.x, 40.0f);
        EXPECT_FLOAT_EQ(choke.center.y, 14.0f + (float)width / 2.0f);
        // Both probes lie outside the painted band x 24..39, so row 16 is open there even for
        // width 2, whose corridor has only rows 14 and 15.
        const int32_t west = map->regionOfCell[(size_t)cellIndex(*map, 10, 16)];
        const int32_t east = map->regionOfCell[(size_t)cellIndex(*map, 50, 16)];
        EXPECT_NE(west, east);
    }
}

TEST(Structure, RocksOnAChokeOrARampAreReportedAndChangeNoRegion) {
    MapSpec corridor = twoAreasAndCorridor(4);
    // Centred on y 16, the middle of the corridor's rows 14..17.
    corridor.units.push_back({"DestructibleRockEx14x4", 32.0f, 16.0f, std::nullopt, std::nullopt});
    MapAnalysis* map = analyseBuiltMap(corridor, "corridor-rocks.SC2Map");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(faultText(*map), "");
    ASSERT_EQ(map->chokes.size(), 1u) << "rocks close the corridor for ground units, not for the regions";
    EXPECT_TRUE(map->chokes[0].rocks);

    MapSpec plateau = plateauWithRamp();
    // x 22 is the middle of the ramp's cells 20..23, so the rocks lie across its walkable width.
    plateau.units.push_back({"DestructibleRockEx14x4", 22.0f, 20.0f, std::nullopt, std::nullopt});
    // The pointer is reused: nothing of the corridor's analysis is read after this call.
    map = analyseBuiltMap(plateau, "ramp-rocks.SC2Map");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(faultText(*map), "");
    ASSERT_EQ(map->ramps.size(), 1u) << "a ramp under rocks is still a ramp";
    ASSERT_EQ(map->chokes.size(), 1u);
    EXPECT_EQ(map->chokes[0].ramp, 0);
    EXPECT_TRUE(map->chokes[0].rocks);
}

TEST(Structure, EachStartLocationGetsItsMainNaturalRampAndChokeAlikeOnAMirroredMap) {
    MapAnalysis* map = analyseBuiltMap(twoPlayerWithNaturalPockets(), "two-player-structure.SC2Map");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(faultText(*map), "");
    ASSERT_EQ(map->startLocations.size(), 2u);
    for (size_t s = 0; s < 2; ++s) {
        SCOPED_TRACE(s);
        const StartLocation& start = map->startLocations[s];
        // The indices are asserted before use, because a -1 cast to size_t would read far outside
        // the vectors.
        ASSERT_GE(start.mainRegion, 0);
        ASSERT_GE(start.naturalRegion, 0);
        EXPECT_NE(start.mainRegion, start.naturalRegion);
        const Region& main = map->regions[(size_t)start.mainRegion];
        EXPECT_EQ(main.startLocation, (int32_t)s);
        EXPECT_EQ(main.level, 2);
        ASSERT_GE(start.mainBase, 0);
        EXPECT_NE(std::find(main.bases.begin(), main.bases.end(), start.mainBase), main.bases.end());
        ASSERT_GE(start.mainRamp, 0);
        EXPECT_EQ(map->ramps[(size_t)start.mainRamp].upperLevel, 2);
        ASSERT_GE(start.naturalChoke, 0);
        const Choke& exit = map->chokes[(size_t)start.naturalChoke];
        // Either side of the choke may be the natural, so both are tried.
        EXPECT_TRUE(exit.regions[0] == start.naturalRegion || exit.regions[1] == start.naturalRegion);
        EXPECT_EQ(exit.ramp, -1) << "the natural opens towards the enemy, not back up the ramp";
        // The default gap of twoPlayerWithNaturalPockets; changing that default changes this
        // number.
        EXPECT_FLOAT_EQ(exit.width, 8.0f) << "the gap in the pocket's wall";
    }
    // The second half is the first turned: so are their structures.
    const StartLocation &a = map->startLocations[0], &b = map->startLocations[1];
    // Equal sizes say nothing about shape or place, which the loop over all cells below settles.
    EXPECT_EQ(map->regions[(size_t)a.mainRegion].cells, map->regions[(size_t)b.mainRegion].cells);
    EXPECT_EQ(map->regions[(size_t)a.naturalRegion].cells, map->regions[(size_t)b.naturalRegion].cells);
    const int32_t w = map->gridWidth, h = map->gridHeight;
    size_t unlike = 0;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // The two halves carry different region ids, so membership is compared instead: a cell
            // is in a's region exactly when its half-turned twin is in b's. The twin of index i is
            // w * h - 1 - i, so the first cell pairs with the last. Since the loop visits the
            // whole grid, one pass also catches cells that only b's region has.
            const int32_t r = map->regionOfCell[(size_t)(y * w + x)];
            const int32_t twin = map->regionOfCell[(size_t)((h - 1 - y) * w + (w - 1 - x))];
            if ((r == a.mainRegion) != (twin == b.mainRegion) || (r == a.naturalRegion) != (twin == b.naturalRegion))
                ++unlike;
        }
    EXPECT_EQ(unlike, 0u) << "cells whose twin lies in the other player's counterpart region";
}
