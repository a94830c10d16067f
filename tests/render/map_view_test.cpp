// drawMapView into a software renderer: cell geometry, colours of the layers,
// the summary and path texts, and what is left undrawn.
#include <gtest/gtest.h>

#include <cstdio>

#include "analysis/base_paths.h"
#include "render/color_math.h"
#include "render/display_toggles.h"
#include "render/influence_layer.h"
#include "render/map_view.h"
#include "paths/shortest_paths.h"
#include "view_fixture.h"

namespace {

// Every toggle off; each test switches on what it looks at.
struct ToggleScope {
    // The toggles are globals, so a test has to create its scope first and switch its layers on
    // afterwards; the other way round, this constructor would clear them again.
    ToggleScope() {
        showHeight = showOpenness = showBases = showInfluence = showPathing = false;
        showPhotonOvercharge = showWatchtowers = showDestructibles = showLosBlockers = showVespeneBalance = false;
        overlayMode = 0;
    }
    // Also runs when an ASSERT leaves the test early, so the next test does not inherit its
    // toggles. It brings back the defaults, not the values from before the scope.
    ~ToggleScope() { resetDisplayToggles(); }
};

// Four pixels per grid point plus 32 columns of margin and 240 extra rows: a 100 x 80 grid has 101
// x 81 points and gives 436 x 564 pixels. The view stores the addresses of a and paths, so both
// must outlive it.
MapViewSource sourceFor(MapAnalysis& a, const PathData* paths = nullptr) {
    MapViewSource view;
    view.analysis = &a;
    view.paths = paths;
    view.textureWidth = a.gridPointsWide * 4 + 32;
    view.textureHeight = a.gridPointsHigh * 4 + 240;
    return view;
}

TEST(MapView, NothingIsDrawnWithoutAnAnalysis) {
    ToggleScope toggles;
    SoftwareTarget target(64, 64);
    MapViewSource view;
    // The view has no analysis at this point, and drawMapView has to return without touching the
    // target, which starts as opaque black.
    drawMapView(target.renderer, view);
    EXPECT_TRUE(target.texts.calls.empty());
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(target.pixel(x, y), 0xFF000000u);
}

TEST(MapView, CellGeometryCornersOfA100By80Grid) {
    ToggleScope toggles;
    MapAnalysis a = makeViewAnalysis(100, 80);
    // Two opposite corner cells fix the whole mapping. Cell (i, j) starts at x = 16 + 4i, y = 160
    // + 4(80 - j), which is (16, 480) for the first and (412, 164) for the second.
    openCell(a, 0, 0);
    openCell(a, 99, 79);
    MapViewSource view = sourceFor(a);
    SoftwareTarget target(view.textureWidth, view.textureHeight);
    drawMapView(target.renderer, view);
    const uint32_t ground = colorOf(a, "default"), black = 0xFF000000;
    // Cell (0, 0): x 16..19, y 480..483.
    EXPECT_EQ(target.pixel(16, 480), ground);
    EXPECT_EQ(target.pixel(19, 483), ground);
    // One pixel beyond each edge must still be black, which holds the square to exactly 4 x 4
    // pixels.
    EXPECT_EQ(target.pixel(20, 483), black);
    EXPECT_EQ(target.pixel(19, 484), black);
    EXPECT_EQ(target.pixel(15, 480), black);
    EXPECT_EQ(target.pixel(16, 479), black);
    // Cell (99, 79): x 412..415, y 164..167.
    EXPECT_EQ(target.pixel(412, 164), ground);
    EXPECT_EQ(target.pixel(415, 167), ground);
    EXPECT_EQ(target.pixel(416, 164), black);
    EXPECT_EQ(target.pixel(412, 163), black);
    // Closed cells stay black.
    EXPECT_EQ(target.pixel(200, 300), black);
}

TEST(MapView, SummaryTexts) {
    ToggleScope toggles;
    MapAnalysis a = makeViewAnalysis(100, 80);
    // The fraction is there to tell truncation from rounding: the text must say 14400, not 14401.
    a.totalMinerals = 14400.6f;
    a.totalGas = 5000.0f;
    a.bases.resize(3);
    MapViewSource view = sourceFor(a);
    SoftwareTarget target(view.textureWidth, view.textureHeight);
    drawMapView(target.renderer, view);
    struct Expected {
        const char* text;
        float x, y;
        int font;
    } expected[] = {
        {"Test Map", 24, 34, 1},
        {"Playable area", 24, 60, 2},
        {"100 x 80", 144, 60, 2},
        {"Bases identified", 24, 80, 2},
        {"3", 144, 80, 2},
        {"Total resources", 24, 100, 2},
        {"14400 M   5000 G   ", 144, 100, 2},
        {"Tessary for HotS alpha, algorithms 1.8", 24, (float)(view.textureHeight - 20), 2},
    };
    for (const Expected& e : expected) {
        const DrawnText* call = target.texts.find(e.text);
        ASSERT_NE(call, nullptr) << e.text;
        EXPECT_EQ(call->x, e.x) << e.text;
        EXPECT_EQ(call->y, e.y) << e.text;
        EXPECT_EQ(call->font, e.font) << e.text;
    }
    // The lookup above would not notice surplus texts; the count does, so a layer that is switched
    // off must not write anything.
    EXPECT_EQ(target.texts.calls.size(), std::size(expected));
}

// Top-left pixel of cell (i, j).
uint32_t cellPixel(SoftwareTarget& target, const MapAnalysis& a, int i, int j) {
    // The offset of 2 picks a pixel inside the 4 x 4 square, one that the height ticks leave
    // alone, so what is read is the fill of the cell.
    return target.pixel(16 + 4 * i + 2, 160 + 4 * (a.gridHeight - j) + 2);
}

TEST(MapView, OpennessBlendPointsPerTerrainLevel) {
    ToggleScope toggles;
    showOpenness = true;
    // The grid is eight cells wide because each case takes one cell of row 1; another case needs a
    // wider grid. The cells stay closed, so no ground colour lies underneath.
    MapAnalysis a = makeViewAnalysis(8, 4);
    struct Case {
        int level;
        float openness;
        uint32_t expected;
        uint32_t nearColor;  ///< a named colour the result is within one step of, or 0
    };
    const uint32_t mid1 = colorOf(a, "opmid1"), mid2 = colorOf(a, "opmid2"), mid3 = colorOf(a, "opmid3");
    const uint32_t lo1 = colorOf(a, "oplo1"), hi3 = colorOf(a, "ophi3");
    // Openness is divided by 14 and cut at 1. Below one half the first two colours blend, above it
    // the last two: 3.5 gives 0.25 and an even mix, 7 gives 0.5 and the pure middle colour, 20 is
    // cut to 1 and gives the last colour. The level picks the row of colours, and levels outside 1
    // to 3 give plain grey.
    const Case cases[] = {
        {2, 7.0f, blendHsv(mid2, mid3, 1.0), mid2},
        {2, 3.5f, blendHsv(mid1, mid2, 0.5), 0},
        {2, 20.0f, blendHsv(mid2, mid3, 0.0), mid3},
        {2, 0.0f, 0, 0},  // not greater than 0: nothing drawn (the cell is closed: black)
        {1, 0.01f, blendHsv(lo1, colorOf(a, "oplo2"), 1.0 - 2.0 * (0.01f / 14.0)), lo1},
        {3, 14.0f, blendHsv(colorOf(a, "ophi2"), hi3, 0.0), hi3},
        {0, 9.0f, 0xFFAAAAAA, 0},
        {5, 2.0f, 0xFFAAAAAA, 0},  // current maps have levels above 3
    };
    int i = 0;
    for (const Case& c : cases) {
        // The two tables have different strides: heights have gridPointsWide entries per row,
        // openness is indexed by gridWidth and layer.
        a.heightLevels[(size_t)1 * a.gridPointsWide + i] = (uint8_t)c.level;
        a.openness[MapAnalysis::cellTypeIndex(i, 1, a.gridWidth, GroundNoDestructibles)] = c.openness;
        ++i;
    }
    MapViewSource view = sourceFor(a);
    SoftwareTarget target(view.textureWidth, view.textureHeight);
    drawMapView(target.renderer, view);
    i = 0;
    for (const Case& c : cases) {
        uint32_t pixel = cellPixel(target, a, i, 1);
        if (c.expected == 0)
            EXPECT_EQ(pixel, 0xFF000000u) << "case " << i;
        else
            EXPECT_EQ(pixel, c.expected) << "case " << i;
        // The expected value comes from blendHsv itself, so this second check ties the result to a
        // configured colour without it. One step of difference per channel is allowed because the
        // way through HSV truncates.
        if (c.nearColor != 0) {
            for (int shift : {16, 8, 0}) {
                EXPECT_LE(std::abs((int)((pixel >> shift) & 255) - (int)((c.nearColor >> shift) & 255)), 1)
                    << "case " << i;
            }
        }
        ++i;
    }
}

TEST(MapView, HeightTicksUseTheLevelColourAndLevelsAboveThreeTheTopOne) {
    ToggleScope toggles;
    showHeight = true;
    MapAnalysis a = makeViewAnalysis(6, 3);
    const int levels[] = {1, 2, 3, 4, 5};
    for (int i = 0; i < 5; ++i) {
        openCell(a, i, 1);
        a.heightLevels[(size_t)1 * a.gridPointsWide + i] = (uint8_t)levels[i];
    }
    // Cell 1 loses its ground fill but must keep its ticks, which is why its fillColor below is
    // black.
    a.cellFlags[MapAnalysis::cellTypeIndex(1, 1, a.gridWidth, GroundNoResources)] = 0;  // ticks need only GroundNoDestructibles
    MapViewSource view = sourceFor(a);
    SoftwareTarget target(view.textureWidth, view.textureHeight);
    drawMapView(target.renderer, view);
    const uint32_t expected[] = {colorOf(a, "terrainElev1"), colorOf(a, "terrainElev2"), colorOf(a, "terrainElev3"),
                                 colorOf(a, "terrainElev3"), colorOf(a, "terrainElev3")};
    const uint32_t ground = colorOf(a, "default");
    for (int i = 0; i < 5; ++i) {
        int x0 = 16 + 4 * i, y0 = 160 + 4 * (a.gridHeight - 1);
        uint32_t fillColor = i == 1 ? 0xFF000000u : ground;
        // Tick pixels: (0,0) (1,0) (0,1) (3,0) (0,3); the rest keeps the fill.
        EXPECT_EQ(target.pixel(x0, y0), expected[i]) << i;
        EXPECT_EQ(target.pixel(x0 + 1, y0), expected[i]) << i;
        EXPECT_EQ(target.pixel(x0, y0 + 1), expected[i]) << i;
        EXPECT_EQ(target.pixel(x0 + 3, y0), expected[i]) << i;
        EXPECT_EQ(target.pixel(x0, y0 + 3), expected[i]) << i;
        // Pixels between and beside the ticks must show the fill, so a tick drawn too long fails
        // here.
        EXPECT_EQ(target.pixel(x0 + 2, y0), fillColor) << i;
        EXPECT_EQ(target.pixel(x0 + 1, y0 + 1), fillColor) << i;
        EXPECT_EQ(target.pixel(x0 + 3, y0 + 3), fillColor) << i;
    }
    EXPECT_EQ(target.pixel(16 + 4 * 5, 160 + 4 * 2), 0xFF000000u);  // closed cell: no ticks
}

TEST(MapView, InfluenceCoversOpennessOnEveryOpenCell) {
    ToggleScope toggles;
    showOpenness = true;
    showInfluence = true;
    MapAnalysis a = makeViewAnalysis(20, 14);
    openAll(a);
    for (int y = 0; y < 14; ++y) {
        // Closing the whole column splits the grid for Ground alone, so cells to its right have no
        // ground path from the start at (3, 4).
        a.cellFlags[MapAnalysis::cellTypeIndex(10, y, 20, Ground)] = 0;  // ground cut, cliff-walk open
        for (int x = 0; x < 20; ++x) a.openness[MapAnalysis::cellTypeIndex(x, y, 20, GroundNoDestructibles)] = 5.0f;
    }
    initStepCost();
    // The flags must be final by now, because both drawMapView and the probe below take their
    // costs from these graphs.
    buildPathGraphs(a);
    StartLocation start;
    start.location = MapPoint::fromMap(3.5f, 4.5f);
    a.startLocations.push_back(start);
    MapViewSource view = sourceFor(a);
    SoftwareTarget target(view.textureWidth, view.textureHeight);
    drawMapView(target.renderer, view);

    // The weight given to blendHsv belongs to its first colour. A cost of 0 therefore shows
    // influence2, and the picture moves towards influence1 as the cost nears 255.
    const uint32_t far = colorOf(a, "influence1"), near = colorOf(a, "influence2");
    InfluenceProbe probe(a, a.startLocations[0]);
    // What the cell would show if influence did not cover it: 5 / 14 lies below one half, so the
    // first colour gets the weight 1 - 10 / 14, about 0.29.
    const uint32_t opennessColor = blendHsv(colorOf(a, "oplo1"), colorOf(a, "oplo2"), 1.0 - 2.0 * (5.0f / 14.0));
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 14; ++j) {
            uint32_t expected = blendHsv(far, near, probe.costAt(i, j) / 255);
            ASSERT_EQ(cellPixel(target, a, i, j), expected) << i << "," << j;
            ASSERT_NE(cellPixel(target, a, i, j), opennessColor);
        }
    // The start cell costs almost nothing: the "near" colour.
    EXPECT_NEAR(probe.costAt(3, 4), 0.0f, 1e-6);
    // Across the ground cut the cost takes the fallback for the ground part.
    EXPECT_GT(probe.costAt(12, 4), 0.7f * (21 + 15));

    // Without a start location at layerIndex the layer is skipped: openness shows.
    view.layerIndex = 1;
    // A new target is needed, since the first picture is still read for the comparison.
    SoftwareTarget second(view.textureWidth, view.textureHeight);
    drawMapView(second.renderer, view);
    EXPECT_NE(cellPixel(second, a, 5, 5), cellPixel(target, a, 5, 5));
}

PathData samplePaths() {
    PathData paths;
    MapPoint p = MapPoint::fromMap(0, 0);
    // x and y are overwritten with texture pixels, so the line runs from (30, 200) to (60, 200)
    // and passes (45, 200), the pixel the tests look at. The lengths below are set by hand and do
    // not follow from these points.
    p.x = 30.0f;
    p.y = 200.0f;
    paths.groundPath = {p};
    p.x = 60.0f;
    paths.groundPath.push_back(p);
    paths.cwalkPath = paths.groundPath;
    paths.airPath = paths.groundPath;
    paths.groundPathLength = 31.3f;
    paths.cwalkPathLength = 24.0f;
    paths.airPathLength = 20.5f;
    paths.fromLabel = "12 o'clock";
    paths.fromKindText = "main";
    paths.toLabel = "6 o'clock";
    paths.toKindText = "nat";
    return paths;
}

TEST(MapView, PathTextsLegendAndLines) {
    ToggleScope toggles;
    showPathing = true;
    MapAnalysis a = makeViewAnalysis(64, 64);
    PathData paths = samplePaths();
    MapViewSource view = sourceFor(a, &paths);
    SoftwareTarget target(view.textureWidth, view.textureHeight);
    drawMapView(target.renderer, view);
    // With 65 grid points the texture is 292 pixels wide. The path panel hangs on the right edge,
    // so its heading starts at x = 57.
    const float w = (float)view.textureWidth;
    struct Expected {
        const char* text;
        float x, y;
        int font;
    } expected[] = {
        {"12 o'clock main to 6 o'clock nat", w - 235, 34, 1},
        // Seconds of the game's clock: 20.5 / 0.8204, 31.3 / 3.9375, 24 / 5.25.
        {"Air: 20.5 (Overlord: 25.0s)", w - 215, 67, 2},
        {"Ground: 31.3 (Probe: 7.9s)", w - 215, 91, 2},
        {"Cliff: 24.0 (Reaper: 4.6s)", w - 215, 115, 2},
    };
    for (const Expected& e : expected) {
        const DrawnText* call = target.texts.find(e.text);
        ASSERT_NE(call, nullptr) << e.text;
        EXPECT_EQ(call->x, e.x);
        EXPECT_EQ(call->y, e.y);
        EXPECT_EQ(call->font, e.font);
    }
    // The legend squares start at x = 59 here. The air square covers 12 x 12 pixels from y = 55,
    // so offset 11 is still coloured and offset 12 is black again.
    int legendX = view.textureWidth - 233;
    EXPECT_EQ(target.pixel(legendX, 55), colorOf(a, "shortestPathAir"));
    EXPECT_EQ(target.pixel(legendX + 11, 66), colorOf(a, "shortestPathAir"));
    EXPECT_EQ(target.pixel(legendX + 12, 66), 0xFF000000u);
    EXPECT_EQ(target.pixel(legendX, 80), colorOf(a, "shortestPathGround"));
    EXPECT_EQ(target.pixel(legendX, 110), colorOf(a, "shortestPathCWalk"));
    // The three lines share their points: the cliff-walk line, drawn last, shows.
    EXPECT_EQ(target.pixel(45, 200), colorOf(a, "shortestPathCWalk"));
}

TEST(MapView, PathTimesFollowTheSpeedConstants) {
    ToggleScope toggles;
    showPathing = true;
    MapAnalysis a = makeViewAnalysis(64, 64);
    // A map maker who wants the "Normal" clock back sets the old speeds.
    auto& constants = a.mapConfig.constants.floatConstants;
    // The times are length divided by speed: 31.3 / 2.8125 = 11.1, 24 / 3.75 = 6.4 and 20.5 /
    // 0.586 = 35.0. The lengths in the texts stay as they were.
    constants["workerSpeed"] = 2.8125f;
    constants["cliffWalkerSpeed"] = 3.75f;
    constants["flyerSpeed"] = 0.586f;
    PathData paths = samplePaths();
    MapViewSource view = sourceFor(a, &paths);
    SoftwareTarget target(view.textureWidth, view.textureHeight);
    drawMapView(target.renderer, view);
    for (const char* text : {"Air: 20.5 (Overlord: 35.0s)", "Ground: 31.3 (Probe: 11.1s)", "Cliff: 24.0 (Reaper: 6.4s)"})
        EXPECT_NE(target.texts.find(text), nullptr) << text;
}

TEST(MapView, NoPathDrawnBeforeAPathExists) {
    ToggleScope toggles;
    showPathing = true;
    MapAnalysis a = makeViewAnalysis(64, 64);
    PathData paths = samplePaths();
    // One empty path is enough to hold back the whole panel: the ground and air paths still have
    // their points, yet neither their texts nor their lines may appear.
    paths.cwalkPath.clear();
    MapViewSource view = sourceFor(a, &paths);
    SoftwareTarget target(view.textureWidth, view.textureHeight);
    drawMapView(target.renderer, view);
    for (const DrawnText& call : target.texts.calls) {
        EXPECT_EQ(call.text.find("Ground:"), std::string::npos);
        // The spaces matter, since the path heading joins its two places with " to " and the
        // summary texts, which are still drawn, do not contain it.
        EXPECT_EQ(call.text.find(" to "), std::string::npos);
    }
    EXPECT_EQ(target.pixel(45, 200), 0xFF000000u);
    EXPECT_EQ(target.pixel(view.textureWidth - 233, 55), 0xFF000000u);
}

TEST(MapView, GeyserColourClasses) {
    ToggleScope toggles;
    showVespeneBalance = true;
    MapAnalysis a = makeViewAnalysis(120, 30);
    const struct {
        int32_t timing;
        uint32_t color;
    } cases[] = {{-1, 0xFF000000}, {1291, 0xFF3366FF}, {1300, 0xFF33CCCC}, {1310, 0xFF99CC00},
                 {1330, 0xFFFFCC00}, {1370, 0xFFFF6600}, {1395, 0xFFFF0000}};
    // Open ground under the squares, so that even the black class shows.
    openAll(a);
    a.bases.resize(1);
    for (size_t k = 0; k < std::size(cases); ++k) {
        Resource geyser;
        geyser.kind = Gas;
        // The geysers stand 15 cells apart, from x = 10.5 to x = 100.5, and their squares are 3
        // cells wide, so no square can cover the next one.
        geyser.location = MapPoint::fromMap(10.5f + 15.0f * k, 15.5f);
        a.resources.push_back(geyser);
        // The key is the geyser's index in a.resources, so the resources must be added in the
        // order of the cases and with nothing in front of them.
        a.bases[0].geyserTiming[(int32_t)k] = cases[k].timing;
    }
    MapViewSource view = sourceFor(a);
    SoftwareTarget target(view.textureWidth, view.textureHeight);
    drawMapView(target.renderer, view);
    for (size_t k = 0; k < std::size(cases); ++k) {
        const MapPoint& p = a.resources[k].location;
        // Square corner: viewX(pointX - 3), viewY(pointY + 1).
        int x0 = 4 * (p.pointX - 3 + 1) + 16, y0 = 4 * (a.gridHeight - (p.pointY + 1)) + 164;
        // The first geyser, at (10.5, 15.5), has the point (11, 16), which puts the corner at (52,
        // 216). The square covers cells 9 to 11 across and 14 to 16 up, centred on the geyser's
        // own cell.
        EXPECT_EQ(target.pixel(x0, y0), cases[k].color) << cases[k].timing;
        EXPECT_EQ(target.pixel(x0 + 11, y0 + 11), cases[k].color) << cases[k].timing;
        // Just past the far corner the open ground shows again, which limits the square to 12
        // pixels.
        EXPECT_EQ(target.pixel(x0 + 12, y0 + 12), colorOf(a, "default")) << cases[k].timing;
    }
}

TEST(MapView, TownHallSquareShowsWhetherAMainBuildingFits) {
    ToggleScope toggles;
    showPhotonOvercharge = true;
    MapAnalysis a = makeViewAnalysis(40, 40);
    openAll(a);
    a.bases.resize(2);
    a.bases[0].location = MapPoint::fromMap(10.5f, 10.5f);
    // The point is (31, 31) and the block covers cells 28 to 32 both ways. The cell closed below
    // is (32, 28), a corner of the block, so a check of the centre alone would miss it.
    a.bases[1].location = MapPoint::fromMap(30.5f, 30.5f);
    // One cell of the second base's 5 x 5 block is not buildable for a main.
    a.cellFlags[MapAnalysis::cellTypeIndex(a.bases[1].location.playPointX + 1, a.bases[1].location.playPointY - 3, 40,
                                           BuildableMain)] = 0;
    MapViewSource view = sourceFor(a);
    SoftwareTarget target(view.textureWidth, view.textureHeight);
    drawMapView(target.renderer, view);
    // The square starts 7 pixels left of and 8 above the cell-aligned position. For the first
    // base, with the point (11, 11), that is (49, 272).
    auto corner = [&](const MapPoint& p) {
        return std::pair{4 * (p.pointX - 2 + 1) + 16 - 7, 4 * (a.gridHeight - p.pointY) + 164 - 8};
    };
    auto [x0, y0] = corner(a.bases[0].location);
    EXPECT_EQ(target.pixel(x0, y0), 0xFFFFFFFFu);  // outline
    EXPECT_EQ(target.pixel(x0 + 18, y0 + 18), 0xFFFFFFFFu);
    // A town hall that fits has a white outline around a grey inside. One that does not fit has
    // the same colour at the edge and inside, as the second base shows.
    EXPECT_EQ(target.pixel(x0 + 5, y0 + 5), 0xFFA4A4A4u);
    auto [x1, y1] = corner(a.bases[1].location);
    EXPECT_EQ(target.pixel(x1, y1), 0xFFDDA0A0u);
    EXPECT_EQ(target.pixel(x1 + 5, y1 + 5), 0xFFDDA0A0u);
}

TEST(MapView, BaseLabelsAtTheirBases) {
    ToggleScope toggles;
    showBases = true;
    MapAnalysis a = makeViewAnalysis(40, 40);
    a.bases.resize(3);
    a.bases[0].location = MapPoint::fromMap(10.5f, 10.5f);
    a.bases[1].location = MapPoint::fromMap(20.5f, 12.5f);
    a.bases[2].location = MapPoint::fromMap(30.5f, 14.5f);
    StartLocation s;
    // The label is a fixed character array, so the copy is bounded by its size.
    std::snprintf(s.label, sizeof s.label, "%s", "6 o'clock");
    // These are indexes into a.bases, and each must be below the size of 3 set above.
    s.mainBase = 0;
    s.naturalBase = 1;
    s.thirdBase = 2;
    a.startLocations.push_back(s);
    StartLocation lonely;  // no bases: no labels
    a.startLocations.push_back(lonely);
    MapViewSource view = sourceFor(a);
    SoftwareTarget target(view.textureWidth, view.textureHeight);
    drawMapView(target.renderer, view);
    const char* captions[] = {"Main @ 6 o'clock", "Natural", "Third"};
    for (int k = 0; k < 3; ++k) {
        const DrawnText* call = target.texts.find(captions[k]);
        ASSERT_NE(call, nullptr) << captions[k];
        const MapPoint& m = a.bases[(size_t)k].location;
        // For the main base at the point (11, 11) the text starts at (38, 292), a little left of
        // and below the town hall.
        EXPECT_EQ(call->x, (float)(4 * (m.pointX + 1) + 16 - 26));
        EXPECT_EQ(call->y, (float)(4 * (a.gridHeight - m.pointY) + 164 + 12));
        EXPECT_EQ(call->font, 2);
    }
}

TEST(MapView, OverlayMarksScoredCells) {
    ToggleScope toggles;
    overlayMode = 1;
    MapAnalysis a = makeViewAnalysis(30, 30);
    openAll(a);
    // A wall one cell thick from the bottom row to the top. With no opening, shifted lines cannot
    // pass it either, so cells close to it score. Both layers are closed because targets and gaps
    // are looked up in different ones.
    for (int y = 0; y < 30; ++y)
        for (int t : {GroundNoDestructibles, GroundNoResources}) a.cellFlags[MapAnalysis::cellTypeIndex(15, y, 30, t)] = 0;
    MapViewSource view = sourceFor(a);
    SoftwareTarget target(view.textureWidth, view.textureHeight);
    drawMapView(target.renderer, view);
    // The cells on either side of the wall are both marked, while the wall itself is closed and
    // stays black.
    EXPECT_EQ(cellPixel(target, a, 14, 15), colorOf(a, "siege"));
    EXPECT_EQ(cellPixel(target, a, 16, 15), colorOf(a, "siege"));
    EXPECT_EQ(cellPixel(target, a, 2, 15), colorOf(a, "default"));  // too far from the wall
    EXPECT_EQ(cellPixel(target, a, 15, 15), 0xFF000000u);
}

}  // namespace

namespace {

// Where each marker of the map objects lands, for one object at a known
// position on a 60 x 60 grid (origin 0): viewX(X) = 4X + 20, viewY(Y) = 404 - 4Y.
TEST(MapView, ObjectMarkersStandAtTheirOffsets) {
    struct Case {
        const char* name;
        bool* toggle;
        // A plain function pointer, which accepts only lambdas without captures; the position
        // therefore reaches them through the static variable shared.
        void (*place)(MapAnalysis&);
        int x, y;              ///< a pixel the marker paints
        uint32_t color;        ///< 0: the named colour below
        const char* named;
        // These must be background, so they sit just outside the marker or where another kind of
        // marker would land.
        std::vector<std::pair<int, int>> clear;  ///< pixels it must leave black
    };
    // Footprint cells come from map positions nudged by a quarter cell: (10.25, 20.25)
    // has the terrain point (10, 20).
    const MapPoint cell = MapPoint::fromMap(10.25f, 20.25f);
    static MapPoint shared;
    shared = cell;
    const Case cases[] = {
        // Line-of-sight blocker: 4 x 4 pixels from (viewX(pointX - 2), viewY(pointY)) = (52, 324).
        {"line-of-sight blocker", &showLosBlockers, [](MapAnalysis& a) { a.losBlockerCells.push_back(shared); },
         52, 324, 0, "LoSB", {{51, 324}, {56, 324}, {52, 323}, {52, 328}}},
        {"line-of-sight blocker, far corner", &showLosBlockers,
         [](MapAnalysis& a) { a.losBlockerCells.push_back(shared); }, 55, 327, 0, "LoSB", {}},
        // Destructible: (viewX(pointX - 1), viewY(pointY) - 4) = (56, 320).
        {"destructible", &showDestructibles, [](MapAnalysis& a) { a.destructibleCells.push_back(shared); }, 56, 320, 0,
         "destructable", {{55, 320}, {60, 320}, {56, 319}, {56, 324}}},
        // A collapsing tower's own cell: 4 pixels left of and below that, (52, 324).
        {"collapsible tower", &showDestructibles,
         [](MapAnalysis& a) { a.collapsibleCells.push_back({shared, true}); }, 52, 324, 0, "collapsible",
         {{56, 320}, {51, 324}, {52, 328}}},
        // Where it falls: the destructible's square, in its own colour.
        {"collapsible target", &showDestructibles,
         [](MapAnalysis& a) { a.collapsibleCells.push_back({shared, false}); }, 59, 323, 0xFF50FF50u, nullptr,
         {{52, 324}, {60, 323}}},
        // Watch tower at (30, 30): a ring of radius 22 x 4 around (viewX(29), viewY(30)) = (136, 284).
        {"watch tower", &showWatchtowers,
         [](MapAnalysis& a) { a.watchTowers.push_back({MapPoint::fromMap(30.0f, 30.0f), 22.0f}); }, 136 + 88, 284,
         0xFFFFFFFFu, nullptr, {{136 + 80, 284}, {136, 284}}},
        // Base at (20.5, 20.5), point (21, 21): its square from (viewX(19) - 7, viewY(21) - 8) = (89, 312),
        // the ring of radius 52 around (viewX(20) - 2, viewY(20) - 2) = (98, 322).
        {"photon overcharge square", &showPhotonOvercharge,
         [](MapAnalysis& a) {
             // The grid has no buildable cells, so the town hall does not fit and the square takes
             // the single colour of that case.
             a.bases.resize(1);
             a.bases[0].location = MapPoint::fromMap(20.5f, 20.5f);
         },
         89, 312, 0xFFDDA0A0u, nullptr, {{88, 312}, {89, 311}, {108, 312}}},
        {"photon overcharge ring", &showPhotonOvercharge,
         [](MapAnalysis& a) {
             // The ring passes through x = 98 + 52 = 150; the clear pixels 6 further in and 6
             // further out show that it is a thin stroke around an empty inside.
             a.bases.resize(1);
             a.bases[0].location = MapPoint::fromMap(20.5f, 20.5f);
         },
         98 + 52, 322, 0xFFDDA0A0u, nullptr, {{98 + 46, 322}, {98 + 58, 322}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scope belongs to the loop body, so each case begins with all layers off and the
        // toggle of the case before it does not linger. It must come before the case's own toggle
        // is set.
        ToggleScope toggles;
        *c.toggle = true;
        // A new analysis for each case keeps the objects from piling up, and as no cell is opened,
        // everything outside the marker is black.
        MapAnalysis a = makeViewAnalysis(60, 60);
        c.place(a);
        MapViewSource view = sourceFor(a);
        SoftwareTarget target(view.textureWidth, view.textureHeight);
        drawMapView(target.renderer, view);
        // Named colours can be looked up only now, because they come from the configuration of the
        // analysis made for this case.
        const uint32_t color = c.named ? colorOf(a, c.named) : c.color;
        EXPECT_EQ(target.pixel(c.x, c.y), color);
        for (const auto& p : c.clear) EXPECT_EQ(target.pixel(p.first, p.second), 0xFF000000u) << p.first << "," << p.second;
    }
}

}  // namespace
