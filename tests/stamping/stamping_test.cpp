// Footprint stamping: lookup (rotation suffixes, collapsible offsets, config
// levels), the effect of each footprint type, the 0.25 nudge, and bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "log/log.h"
#include "grid/footprint_stamping.h"

namespace {

struct Stamping : testing::Test {
    MapAnalysis map{"", "t", "t.SC2Map"};

    void SetUp() override {
        userConfig.footprints.clear();
        errorSink().kept.clear();
        resetGrid();
    }
    /// A fresh 20 x 20 grid, open everywhere, with no recorded cells.
    void resetGrid() {
        map = MapAnalysis{"", "t", "t.SC2Map"};
        map.gridWidth = 20;
        map.gridHeight = 20;
        map.cellFlags.assign(20 * 20 * kPathTypeCount, 1);
    }
    void TearDown() override {
        userConfig.footprints.clear();
        playableLeft = playableBottom = 0;
        playableLeftF = playableBottomF = 0.0f;
    }
    bool open(int x, int y, int t) const { return map.flag(x, y, t); }
    /// Cells blocked for `type`, as (x, y) pairs in index order.
    std::vector<std::pair<int, int>> blocked(int type) const {
        std::vector<std::pair<int, int>> cells;
        for (int y = 0; y < map.gridHeight; ++y)
            for (int x = 0; x < map.gridWidth; ++x)
                if (!open(x, y, type)) cells.push_back({x, y});
        return cells;
    }
};

using Cells = std::vector<std::pair<int, int>>;

TEST_F(Stamping, RotationPicksTheSuffixedVariantAndFallsBackToThePlainName) {
    // Each variant covers a different single cell relative to the object at (10.5, 10.5).
    userConfig.footprints["unit"]["Thing"] = {0, 0};
    userConfig.footprints["unit"]["Thing__rot270cw"] = {1, 0};
    userConfig.footprints["unit"]["Thing__rot180cw"] = {2, 0};
    userConfig.footprints["unit"]["Thing__rot90cw"] = {3, 0};
    struct Case { float rotation; int expectedDx; };
    const Case cases[] = {
        {0.0f, 0},    {45.005f, 0}, {45.01f, 0},  {45.02f, 1},  {90.0f, 1},   {135.0f, 1},
        {135.02f, 2}, {180.0f, 2},  {225.0f, 2},  {225.02f, 3}, {270.0f, 3},  {315.0f, 3},
        {315.02f, 0}, {359.9f, 0},  {-90.0f, 0},  {400.0f, 0},
    };
    for (const Case& c : cases) {
        resetGrid();
        stampFootprint(map, MapPoint::fromMap(10.5f, 10.5f), c.rotation, "unit", "Thing");
        EXPECT_EQ(blocked(Ground), (Cells{{10 + c.expectedDx, 10}})) << "rotation " << c.rotation;
    }

    // Without the variant the plain name serves every rotation.
    userConfig.footprints["unit"].erase("Thing__rot270cw");
    resetGrid();
    stampFootprint(map, MapPoint::fromMap(10.5f, 10.5f), 90.0f, "unit", "Thing");
    EXPECT_EQ(blocked(Ground), (Cells{{10, 10}}));
}

TEST_F(Stamping, DoodadFootprintsTurnWithTheDoodadByQuarterTurns) {
    // An L of three cells, unturned at 270 degrees (the file's rotation 0):
    // the anchor cell, one to the east and one to the north of it.
    userConfig.footprints["doodad"]["Ell"] = {0, 0, 1, 0, 0, 1};
    struct Case {
        float x, y, rotation;
        Cells cells;
    };
    const Case cases[] = {
        // Half-cell positions turn about the anchor cell's centre.
        {10.5f, 10.5f, 270.0f, {{10, 10}, {11, 10}, {10, 11}}},
        {10.5f, 10.5f, 0.0f, {{10, 10}, {10, 11}, {9, 10}}},    // a quarter turn counter-clockwise
        {10.5f, 10.5f, 90.0f, {{9, 10}, {10, 9}, {10, 10}}},    // half a turn
        {10.5f, 10.5f, 180.0f, {{10, 9}, {10, 10}, {11, 10}}},  // three quarters
        {10.5f, 10.5f, 300.0f, {{10, 10}, {11, 10}, {10, 11}}}, // the band of the unturned one
        // Whole-cell positions turn about the point itself: the L hugs it.
        {10.0f, 10.0f, 270.0f, {{10, 10}, {11, 10}, {10, 11}}},
        {10.0f, 10.0f, 90.0f, {{8, 9}, {9, 8}, {9, 9}}},
    };
    for (const Case& c : cases) {
        resetGrid();
        stampFootprint(map, MapPoint::fromMap(c.x, c.y), c.rotation, "doodad", "Ell", true);
        Cells expected = c.cells;
        std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
            return a.second != b.second ? a.second < b.second : a.first < b.first;
        });
        EXPECT_EQ(blocked(Ground), expected) << c.x << ", " << c.y << " at " << c.rotation;
    }
    // Not turning (units, no-build markers) keeps the unturned cells at every rotation.
    resetGrid();
    stampFootprint(map, MapPoint::fromMap(10.5f, 10.5f), 90.0f, "doodad", "Ell", false);
    EXPECT_EQ(blocked(Ground), (Cells{{10, 10}, {11, 10}, {10, 11}}));
}

TEST_F(Stamping, ADoodadAndItsTwinTurnedAboutTheMapsMiddleCoverTwinCells) {
    // Wherever a doodad stands, its twin turned by 180 degrees about the
    // middle of the 20 x 20 grid (position 20 - p, rotation + 180) covers the
    // twin cells (19 - x, 19 - y): half, whole and in-between positions, every band.
    userConfig.footprints["doodad"]["Ell"] = {0, 0, 1, 0, 0, 1, -2, 1};
    for (float fx : {0.0f, 0.1f, 0.3f, 0.5f, 0.6f, 0.9f})
        for (float fy : {0.0f, 0.4f, 0.5f, 0.8f})
            for (float rotation : {0.0f, 30.0f, 90.0f, 150.0f, 200.0f, 270.0f, 300.0f, 350.0f}) {
                const float x = 9.0f + fx, y = 8.0f + fy;
                resetGrid();
                stampFootprint(map, MapPoint::fromMap(x, y), rotation, "doodad", "Ell", true);
                Cells twins;
                for (const auto& [cx, cy] : blocked(Ground)) twins.push_back({19 - cx, 19 - cy});
                std::sort(twins.begin(), twins.end(), [](const auto& a, const auto& b) {
                    return a.second != b.second ? a.second < b.second : a.first < b.first;
                });
                resetGrid();
                stampFootprint(map, MapPoint::fromMap(20.0f - x, 20.0f - y), std::fmod(rotation + 180.0f, 360.0f),
                               "doodad", "Ell", true);
                EXPECT_EQ(blocked(Ground), twins) << x << ", " << y << " at " << rotation;
            }
}

TEST_F(Stamping, OnlyDoodadsThatBlockWalkingTurnTheirFootprints) {
    MapAnalysis& m = map;
    userConfig.footprints["doodad"]["Spire"] = {0, 0};
    userConfig.footprints["nobuild"]["Spire"] = {1, 0};
    userConfig.footprints["doodad"]["Marker"] = {};
    userConfig.footprints["nobuild"]["Marker"] = {1, 0};
    userConfig.footprints["nobuild"]["Rock"] = {1, 0};
    const MapPoint at = MapPoint::fromMap(10.5f, 10.5f);
    EXPECT_TRUE(footprintsTurn(m, {at, 90.0f, "nobuild", "Spire", 1, false, true}));
    EXPECT_FALSE(footprintsTurn(m, {at, 90.0f, "nobuild", "Marker", 2, false, true}));  // a no-build marker
    EXPECT_FALSE(footprintsTurn(m, {at, 90.0f, "nobuild", "Rock", 3, false, false}));   // a unit
    EXPECT_FALSE(footprintsTurn(m, {at, 90.0f, "nobuild", "Unknown", 4, false, true}));

    // Stamped together, the spire's no-build cell turns with it (half a
    // turn: west of it), the marker's stays east.
    pendingPlacedObjects.push_back({at, 90.0f, "doodad", "Spire", 1, false, true});
    pendingPlacedObjects.push_back({at, 90.0f, "nobuild", "Spire", 1, false, true});
    pendingPlacedObjects.push_back({MapPoint::fromMap(5.5f, 5.5f), 90.0f, "doodad", "Marker", 2, false, true});
    pendingPlacedObjects.push_back({MapPoint::fromMap(5.5f, 5.5f), 90.0f, "nobuild", "Marker", 2, false, true});
    stampPlacedObjects(map);
    EXPECT_EQ(blocked(Ground), (Cells{{10, 10}}));
    EXPECT_EQ(blocked(Buildable), (Cells{{6, 5}, {9, 10}, {10, 10}}));
}

TEST_F(Stamping, CollapsibleTargetsShiftByRotationAndNeverUseRotatedVariants) {
    userConfig.footprints["collapsible_target"]["Tower"] = {0, 0};
    userConfig.footprints["collapsible_target"]["Tower__rot270cw"] = {1, 1};
    struct Case { float rotation; int ox, oy; };
    const Case cases[] = {
        {0.0f, 0, 0},    {44.0f, 0, 0},   {44.01f, 4, 4},  {45.0f, 4, 4},  {45.99f, 4, 4}, {46.0f, 0, 0},
        {90.0f, 0, 0},   {134.5f, -4, 4}, {135.0f, -4, 4}, {136.0f, 0, 0}, {225.0f, -4, -4},
        {224.0f, 0, 0},  {315.0f, 4, -4}, {316.0f, 0, 0},  {314.0f, 0, 0},
    };
    for (const Case& c : cases) {
        resetGrid();
        stampFootprint(map, MapPoint::fromMap(10.5f, 10.5f), c.rotation, "collapsible_target", "Tower");
        EXPECT_EQ(blocked(Buildable), (Cells{{10 + c.ox, 10 + c.oy}})) << "rotation " << c.rotation;
        ASSERT_EQ(map.collapsibleCells.size(), 1u);
        EXPECT_FALSE(map.collapsibleCells[0].isSource);
    }
}

TEST_F(Stamping, CollapsibleSourcesGetNeitherSuffixNorOffset) {
    userConfig.footprints["collapsible_source"]["Tower"] = {0, 0};
    userConfig.footprints["collapsible_source"]["Tower__rot270cw"] = {1, 1};
    stampFootprint(map, MapPoint::fromMap(10.5f, 10.5f), 90.0f, "collapsible_source", "Tower");
    stampFootprint(map, MapPoint::fromMap(10.5f, 10.5f), 45.0f, "collapsible_source", "Tower");
    EXPECT_EQ(blocked(Ground), (Cells{{10, 10}}));
    ASSERT_EQ(map.collapsibleCells.size(), 2u);
    EXPECT_TRUE(map.collapsibleCells[0].isSource);
}

TEST_F(Stamping, EachFootprintTypeClearsItsLayersAndRecordsItsCells) {
    struct Case {
        const char* type;
        bool open[kPathTypeCount];
        size_t destructibles, collapsibles, losBlockers;
    };
    const Case cases[] = {
        {"unit", {0, 0, 0, 0, 0, 0, 0}, 0, 0, 0},
        {"doodad", {0, 0, 0, 0, 0, 0, 0}, 0, 0, 0},
        {"destruct", {1, 0, 1, 0, 0, 1, 1}, 1, 0, 0},
        {"collapsible_source", {1, 0, 1, 0, 0, 1, 1}, 0, 1, 0},
        {"collapsible_target", {1, 1, 1, 1, 1, 0, 0}, 0, 1, 0},
        {"resource", {0, 0, 0, 0, 1, 0, 0}, 0, 0, 0},
        {"nobuildmain", {1, 1, 1, 1, 1, 1, 0}, 0, 0, 0},
        {"nobuild", {1, 1, 1, 1, 1, 0, 0}, 0, 0, 0},
        {"losb", {1, 1, 1, 1, 1, 0, 0}, 0, 0, 1},
    };
    for (const Case& c : cases) {
        MapAnalysis fresh{"", "t", "t.SC2Map"};
        fresh.gridWidth = 4;
        fresh.gridHeight = 4;
        fresh.cellFlags.assign(4 * 4 * kPathTypeCount, 1);
        userConfig.footprints[c.type]["Obj"] = {0, 0};
        stampFootprint(fresh, MapPoint::fromMap(2.5f, 1.5f), 0.0f, c.type, "Obj");
        for (int t = 0; t < kPathTypeCount; ++t) {
            EXPECT_EQ(fresh.flag(2, 1, t), c.open[t]) << c.type << " type " << t;
            EXPECT_TRUE(fresh.flag(1, 1, t)) << c.type << ": a neighbouring cell changed";
        }
        EXPECT_EQ(fresh.destructibleCells.size(), c.destructibles) << c.type;
        EXPECT_EQ(fresh.collapsibleCells.size(), c.collapsibles) << c.type;
        EXPECT_EQ(fresh.losBlockerCells.size(), c.losBlockers) << c.type;
        // The recorded point is the one under the position moved by 0.25 (the
        // map view draws the marks at its terrain point), not the cell's middle.
        for (const MapPoint& p : fresh.destructibleCells) {
            EXPECT_EQ(p.playCellX, 2);
            EXPECT_FLOAT_EQ(p.x, 2.75f);
        }
        for (const MapPoint& p : fresh.losBlockerCells) {
            EXPECT_EQ(p.playCellY, 1);
            EXPECT_FLOAT_EQ(p.y, 1.75f);
        }
    }
}

TEST_F(Stamping, TheQuarterCellNudgeMapsOffsetsToWholeCells) {
    // Playable origin (2, 3): grid cell = map cell - origin.
    playableLeft = 2;
    playableBottom = 3;
    playableLeftF = 2.0f;
    playableBottomF = 3.0f;
    userConfig.footprints["unit"]["Odd"] = {-1, 0, 0, 0};
    stampFootprint(map, MapPoint::fromMap(10.5f, 10.5f), 0.0f, "unit", "Odd");
    EXPECT_EQ(blocked(Ground), (Cells{{7, 7}, {8, 7}}));  // map cells 9 and 10

    resetGrid();
    userConfig.footprints["unit"]["Even"] = {-1, -1};
    stampFootprint(map, MapPoint::fromMap(10.0f, 10.0f), 0.0f, "unit", "Even");
    EXPECT_EQ(blocked(Ground), (Cells{{7, 6}}));  // map cell (9, 9)
}

TEST_F(Stamping, LookupPrefersTheMapLevelAndSkipsMissingFootprints) {
    userConfig.footprints["unit"]["Thing"] = {0, 0};
    map.mapConfig.footprints["unit"]["Thing"] = {1, 0};
    stampFootprint(map, MapPoint::fromMap(10.5f, 10.5f), 0.0f, "unit", "Thing");
    EXPECT_EQ(blocked(Ground), (Cells{{11, 10}}));

    // A type entry without the name, and a name under another type only, are
    // both "not found" (-1) and stamp nothing; the table's entries give their pair counts.
    EXPECT_EQ(stampFootprint(map, MapPoint::fromMap(5.5f, 5.5f), 0.0f, "unit", "Missing"), -1);
    EXPECT_EQ(stampFootprint(map, MapPoint::fromMap(5.5f, 5.5f), 0.0f, "resource", "Thing"), -1);
    map.mapConfig.footprints["unit"]["Empty"] = {};
    EXPECT_EQ(stampFootprint(map, MapPoint::fromMap(5.5f, 5.5f), 0.0f, "unit", "Empty"), 0);
    EXPECT_EQ(stampFootprint(map, MapPoint::fromMap(5.5f, 5.5f), 0.0f, "unit", "Thing"), 1);
    EXPECT_TRUE(errorSink().kept.empty());
    EXPECT_EQ(blocked(Ground), (Cells{{6, 5}, {11, 10}}));
}

TEST_F(Stamping, OverlappingDestructiblesAreListedOncePerFootprintCell) {
    userConfig.footprints["destruct"]["Rock"] = {0, 0, 1, 0};
    stampFootprint(map, MapPoint::fromMap(4.5f, 4.5f), 0.0f, "destruct", "Rock");
    stampFootprint(map, MapPoint::fromMap(5.5f, 4.5f), 0.0f, "destruct", "Rock");
    EXPECT_EQ(map.destructibleCells.size(), 4u);
    EXPECT_EQ(blocked(Ground), (Cells{{4, 4}, {5, 4}, {6, 4}}));
    EXPECT_TRUE(blocked(GroundNoDestructibles).empty());
}

TEST_F(Stamping, HostileInputStaysInsideTheGrid) {
    userConfig.footprints["unit"]["Huge"] = {INT_MAX, INT_MAX, INT_MIN, INT_MIN, INT_MAX, 0, 0, INT_MIN,
                                            -20, 0, 20, 0, 0, 19, 19, 0};
    stampFootprint(map, MapPoint::fromMap(0.5f, 0.5f), 0.0f, "unit", "Huge");
    // Only the two offsets that land inside the 20 x 20 grid count.
    EXPECT_EQ(blocked(Ground), (Cells{{19, 0}, {0, 19}}));

    resetGrid();
    userConfig.footprints["unit"]["Dot"] = {0, 0};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (MapPoint p : {MapPoint::fromMap(1.0e30f, 1.0e30f), MapPoint::fromMap(-1.0e30f, 5.0f),
                       MapPoint::fromMap(nan, 5.0f), MapPoint::fromMap(5.0f, inf), MapPoint::fromMap(-1.5f, 5.0f),
                       MapPoint::fromMap(20.0f, 5.0f)})
        stampFootprint(map, p, 0.0f, "unit", "Dot");
    EXPECT_TRUE(blocked(Ground).empty());

    // Thousands of requests on one cell.
    userConfig.footprints["destruct"]["Rock"] = {0, 0};
    for (int i = 0; i < 5000; ++i)
        pendingPlacedObjects.push_back({MapPoint::fromMap(3.5f, 3.5f), 0.0f, "destruct", "Rock"});
    stampPlacedObjects(map);
    EXPECT_EQ(map.destructibleCells.size(), 5000u);
    EXPECT_EQ(blocked(Ground), (Cells{{3, 3}}));
    EXPECT_TRUE(pendingPlacedObjects.empty());
}

TEST_F(Stamping, AnEmptyGridIgnoresEveryRequest) {
    MapAnalysis empty{"", "e", "e.SC2Map"};
    userConfig.footprints["unit"]["Dot"] = {0, 0};
    userConfig.footprints["bogus"]["Dot"] = {0, 0};
    stampFootprint(empty, MapPoint::fromMap(0.5f, 0.5f), 0.0f, "unit", "Dot");
    stampFootprint(empty, MapPoint::fromMap(0.5f, 0.5f), 0.0f, "bogus", "Dot");
    floodBlockPathing(empty, MapPoint::fromMap(0.5f, 0.5f));
    EXPECT_TRUE(empty.cellFlags.empty());
}

using StampingDeathTest = Stamping;

TEST_F(StampingDeathTest, OddCoordinateCountEndsTheProgram) {
    userConfig.footprints["unit"]["Thing"] = {0, 0, 1};
    EXPECT_EXIT(stampFootprint(map, MapPoint::fromMap(10.5f, 10.5f), 0.0f, "unit", "Thing"),
                testing::ExitedWithCode(255), "Odd number of coordinates for footprint unit Thing\\.");
}

TEST_F(StampingDeathTest, UnknownTypeEndsTheProgramOnlyWhenACellIsInsideTheGrid) {
    userConfig.footprints["bogus"]["Thing"] = {0, 0};
    // Off the grid: nothing to apply, no error.
    stampFootprint(map, MapPoint::fromMap(50.5f, 50.5f), 0.0f, "bogus", "Thing");
    EXPECT_EXIT(stampFootprint(map, MapPoint::fromMap(10.5f, 10.5f), 0.0f, "bogus", "Thing"),
                testing::ExitedWithCode(255), "Placed object Thing has unknown type bogus\\.");
}

}  // namespace
