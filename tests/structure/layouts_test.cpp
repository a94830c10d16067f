// Regions, chokes and each start location's home on layouts that depart
// from the usual: resources by a cliff and across a passage, specks and an
// island, a main with a second ramp down to a pocket base.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "analysis/structure/cell_distances.h"
#include "analysis/structure/structure_checks.h"
#include "analysis/structure/structure_steps.h"
#include "tests/structure/structure_maps.h"

namespace {

int32_t cellIndex(const MapAnalysis& map, int32_t mapX, int32_t mapY) {
    return (mapY - map.playableMinPoint.pointY) * map.gridWidth + (mapX - map.playableMinPoint.pointX);
}

int32_t regionOf(const MapAnalysis& map, int32_t mapX, int32_t mapY) {
    return map.regionOfCell[(size_t)cellIndex(map, mapX, mapY)];
}

std::string faultText(const MapAnalysis& map) {
    std::string text;
    for (const std::string& line : regionFaults(map)) text += line + "\n";
    return text;
}

/// The cells of map rows y1 down to y0, columns x0..x1, as text: a region's
/// number (mod 36), '*' on a choke's line, '#' outside every region, 'm'
/// under a resource: what to look at when a layout comes out wrong.
std::string picture(const MapAnalysis& map, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::set<int32_t> resources;
    for (const MapPoint& p : map.resourceCells) resources.insert(p.playCellY * map.gridWidth + p.playCellX);
    std::string text = "\n";
    for (int32_t y = y1; y >= y0; --y) {
        text += std::to_string(y) + (y < 10 ? "  " : " ");
        for (int32_t x = x0; x <= x1; ++x) {
            const int32_t gx = x - map.playableMinPoint.pointX, gy = y - map.playableMinPoint.pointY;
            if (!map.inGrid(gx, gy)) {
                text += ' ';
                continue;
            }
            const size_t c = (size_t)gy * (size_t)map.gridWidth + (size_t)gx;
            const int32_t r = map.regionOfCell[c];
            text += map.chokeOfCell[c] >= 0 ? '*'
                    : resources.count((int32_t)c) ? 'm'
                    : r < 0 ? '#'
                            : kDigits[r % 36];
        }
        text += "\n";
    }
    return text;
}

/// The choke whose line holds the map cell, or -1.
int32_t chokeAt(const MapAnalysis& map, int32_t mapX, int32_t mapY) {
    return map.chokeOfCell[(size_t)cellIndex(map, mapX, mapY)];
}

}  // namespace

TEST(StructureLayouts, AMineralLineByACliffKeepsTheWorkersPocketInItsBase) {
    // The fields one cell from the cliff's foot, and seven.
    for (int32_t column : {12, 18}) {
        SCOPED_TRACE(column);
        MapAnalysis* map = analyseBuiltMap(mineralLineByCliff(column), "mineral-line-by-cliff.SC2Map");
        ASSERT_NE(map, nullptr);
        const std::string view = picture(*map, 4, 12, 34, 34);
        EXPECT_EQ(faultText(*map), "") << view;
        ASSERT_EQ(map->bases.size(), 1u) << view;
        const int32_t base = regionAt(*map, map->bases[0].location);
        ASSERT_GE(base, 0) << view;
        // Every open cell between the cliff and the fields, and the fields' own.
        for (int32_t y = 15; y <= 31; ++y)
            for (int32_t x = 8; x <= column; ++x) {
                const int32_t r = regionOf(*map, x, y);
                if (r >= 0) EXPECT_EQ(r, base) << "cell (" << x << ", " << y << ")" << view;
                EXPECT_LT(chokeAt(*map, x, y), 0) << "a choke line at (" << x << ", " << y << ")" << view;
            }
        for (int32_t y = 16; y <= 30; y += 2)
            EXPECT_EQ(regionOf(*map, column - 1, y), base) << "the field at row " << y << view;
        for (const Choke& choke : map->chokes) EXPECT_FALSE(choke.minerals) << view;
    }
}

TEST(StructureLayouts, MineralsAcrossAPassageMarkItsChoke) {
    MapAnalysis* map = analyseBuiltMap(corridorClosedByMinerals(), "mineral-wall.SC2Map");
    ASSERT_NE(map, nullptr);
    const std::string view = picture(*map, 0, 8, 63, 25);
    EXPECT_EQ(faultText(*map), "") << view;
    std::vector<uint8_t> none((size_t)map->gridWidth * (size_t)map->gridHeight, 0);
    ASSERT_FALSE(groundReaches(*map, none, map->startLocations[0].location, {map->startLocations[1].location}))
        << "the fields must close the corridor" << view;
    std::vector<int32_t> closed;
    for (size_t k = 0; k < map->chokes.size(); ++k)
        if (map->chokes[k].minerals) closed.push_back((int32_t)k);
    ASSERT_EQ(closed.size(), 1u) << "one passage, closed by the fields" << view;
    const Choke& choke = map->chokes[(size_t)closed[0]];
    EXPECT_GT(choke.center.x, 24.0f) << view;
    EXPECT_LT(choke.center.x, 40.0f) << view;
    EXPECT_FALSE(choke.rocks);
    // The two areas are regions of their own, joined through the corridor.
    const int32_t west = regionOf(*map, 10, 16), east = regionOf(*map, 53, 16);
    EXPECT_NE(west, east) << view;
}

TEST(StructureLayouts, SpecksJoinTheirNeighbourAndAnIslandStaysARegion) {
    MapAnalysis* map = analyseBuiltMap(specksAndIsland(), "specks.SC2Map");
    ASSERT_NE(map, nullptr);
    const std::string view = picture(*map, 0, 0, 63, 50);
    EXPECT_EQ(faultText(*map), "") << view;
    // The one cell and the block of 40 on the plateaus are part of the ground
    // below their ramps.
    const int32_t one = regionOf(*map, 11, 18), block = regionOf(*map, 37, 16);
    ASSERT_GE(one, 0) << view;
    ASSERT_GE(block, 0) << view;
    EXPECT_EQ(one, regionOf(*map, 11, 24)) << view;
    EXPECT_EQ(block, regionOf(*map, 37, 24)) << view;
    for (size_t r = 0; r < map->regions.size(); ++r)
        if (map->regions[r].cells < 60) EXPECT_TRUE(map->regions[r].chokes.empty()) << "region " << r << view;
    const int32_t island = regionOf(*map, 12, 42);
    ASSERT_GE(island, 0) << view;
    const Region& record = map->regions[(size_t)island];
    EXPECT_EQ(record.cells, 30) << view;
    EXPECT_TRUE(record.chokes.empty());
    EXPECT_FALSE(record.reachable);
    for (size_t r = 0; r < map->regions.size(); ++r)
        if ((int32_t)r != island) EXPECT_TRUE(map->regions[r].reachable) << "region " << r;
}

TEST(StructureLayouts, AMainWithASecondRampDownToAPocketBase) {
    // The pocket a dead end (the home holds it), and with its own narrow way out.
    for (bool exit : {false, true}) {
        SCOPED_TRACE(exit ? "the pocket has its own way out" : "the pocket is a dead end");
        MapAnalysis* map = analyseBuiltMap(twoPlayerWithPocketBases(exit), "pocket-base.SC2Map");
        ASSERT_NE(map, nullptr);
        const std::string view = picture(*map, 8, 8, 70, 50);
        ASSERT_EQ(faultText(*map), "") << view;
        ASSERT_EQ(map->startLocations.size(), 2u);
        for (int32_t s = 0; s < 2; ++s) {
            SCOPED_TRACE(s);
            // Map cells of the first player's half, turned for the second.
            auto at = [&](int32_t x, int32_t y) {
                return s == 0 ? cellIndex(*map, x, y) : cellIndex(*map, 127 - x, 95 - y);
            };
            const StartLocation& start = map->startLocations[(size_t)s];
            const int32_t narrow = map->rampOfCell[(size_t)at(33, 40)], wide = map->rampOfCell[(size_t)at(40, 25)];
            ASSERT_GE(narrow, 0) << view;
            ASSERT_GE(wide, 0) << view;
            ASSERT_NE(narrow, wide);
            int32_t narrowTop = -1, wideTop = -1;
            for (size_t k = 0; k < map->chokes.size(); ++k) {
                if (map->chokes[k].ramp == narrow) narrowTop = (int32_t)k;
                if (map->chokes[k].ramp == wide) wideTop = (int32_t)k;
            }
            ASSERT_GE(narrowTop, 0) << view;
            ASSERT_GE(wideTop, 0) << view;
            EXPECT_EQ(start.mainRamp, narrow) << "the rush path goes down the narrow ramp" << view;
            EXPECT_EQ(start.mainExit, narrowTop);
            // The influence ranking makes the pocket base the natural.
            ASSERT_GE(start.naturalBase, 0);
            const int32_t pocket = map->regionOfCell[(size_t)at(52, 28)];
            EXPECT_EQ(start.naturalRegion, pocket) << view;
            EXPECT_EQ(regionAt(*map, map->bases[(size_t)start.naturalBase].location), pocket) << view;
            const std::vector<int32_t>& home = start.home;
            if (!exit) {
                EXPECT_NE(std::find(home.begin(), home.end(), start.mainRegion), home.end());
                EXPECT_NE(std::find(home.begin(), home.end(), pocket), home.end()) << "the pocket lies in the home";
                EXPECT_EQ(start.homeExits, std::vector<int32_t>{narrowTop}) << view;
                EXPECT_EQ(start.naturalChoke, narrowTop) << "a natural inside the home shares its exit";
            } else {
                EXPECT_EQ(home, std::vector<int32_t>{start.mainRegion}) << view;
                EXPECT_EQ(start.homeExits, (std::vector<int32_t>{std::min(narrowTop, wideTop), std::max(narrowTop, wideTop)}))
                    << view;
                // The natural's own way out: the three cells of its east wall.
                ASSERT_GE(start.naturalChoke, 0) << view;
                EXPECT_EQ(start.naturalChoke, map->chokeOfCell[(size_t)at(63, 11)]) << view;
                const Choke& choke = map->chokes[(size_t)start.naturalChoke];
                EXPECT_TRUE(choke.regions[0] == pocket || choke.regions[1] == pocket) << view;
                EXPECT_FLOAT_EQ(choke.width, 3.0f);
            }
        }
    }
}
