// The Regions layer: a plateau with its ramp drawn by the software renderer
// and read back (regions, ramp shade, the choke's line, the mark along the
// ramp's top, the width beside the line), the palette slots of touching
// regions, and where a text goes beside a line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "render/display_toggles.h"
#include "render/map_view.h"
#include "render/region_layer.h"
#include "tests/structure/structure_maps.h"
#include "view_fixture.h"

namespace {

// Only the Regions layer, or nothing, for the test's lifetime.
struct RegionsOnly {
    explicit RegionsOnly(bool regions) {
        setDisplayToggles(DisplayToggles{false, false, false, 0, false, false, false, false, false, false, false,
                                         regions, false});
    }
    ~RegionsOnly() { resetDisplayToggles(); }
};

MapViewSource sourceFor(MapAnalysis& a) {
    MapViewSource view;
    view.analysis = &a;
    view.textureWidth = a.gridPointsWide * 4 + 32;
    view.textureHeight = a.gridPointsHigh * 4 + 240;
    return view;
}

// Pixel (dx, dy) of grid cell (i, j), counted from its top-left corner.
uint32_t cellPixel(SoftwareTarget& target, const MapAnalysis& a, int i, int j, int dx = 2, int dy = 2) {
    return target.pixel(16 + 4 * i + dx, 160 + 4 * (a.gridHeight - j) + dy);
}

uint32_t halfway(uint32_t a, uint32_t b) {
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) out |= ((((a >> shift) & 255) + ((b >> shift) & 255)) / 2) << shift;
    return out;
}

TEST(RegionLayer, PlateauRampAndChokeInTheirColoursAndTheWidthBesideTheLine) {
    // A plateau over rows 0..19 and a ramp of four cells, x 20..23, rows 19..21,
    // down to the north; its upper edge (row 19) is the one choke.
    MapAnalysis* map = analyseBuiltMap(plateauWithRamp(), "regions-plateau.SC2Map");
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->regions.size(), 2u);
    ASSERT_EQ(map->ramps.size(), 1u);
    ASSERT_EQ(map->chokes.size(), 1u);
    const Choke& choke = map->chokes[0];
    ASSERT_EQ(choke.ramp, 0);
    const std::vector<int32_t> slots = regionColorSlots(*map, kRegionPaletteSize);
    auto regionColour = [&](int x, int y) {
        const int32_t region = map->regionOfCell[(size_t)(y * map->gridWidth + x)];
        return colorOf(*map, ("region" + std::to_string(slots[(size_t)region] + 1)).c_str());
    };
    MapViewSource view = sourceFor(*map);

    {
        RegionsOnly toggles(true);
        SoftwareTarget target(view.textureWidth, view.textureHeight);
        drawMapView(target.renderer, view);
        const uint32_t plateau = cellPixel(target, *map, 10, 10), below = cellPixel(target, *map, 10, 30);
        EXPECT_EQ(plateau, regionColour(10, 10));
        EXPECT_EQ(below, regionColour(10, 30));
        EXPECT_NE(plateau, below) << "the plateau and the ground below share a colour";
        EXPECT_EQ(cellPixel(target, *map, 21, 20), halfway(regionColour(21, 20), colorOf(*map, "ramp")))
            << "a ramp cell off the choke";
        // The top cells (row 19) are the choke's line. The plateau lies south
        // of them (down in the view) and, in the same row, west of the first
        // and east of the last: the mark runs along those sides, one pixel wide.
        const uint32_t line = colorOf(*map, "chokeLine"), top = colorOf(*map, "rampTop");
        for (int x = 20; x <= 23; ++x) {
            EXPECT_EQ(cellPixel(target, *map, x, 19, 1, 2), line) << x;
            EXPECT_EQ(cellPixel(target, *map, x, 19, 2, 3), top) << x;
            EXPECT_EQ(cellPixel(target, *map, x, 19, 2, 0), line) << x << ": no mark towards the ramp";
        }
        EXPECT_EQ(cellPixel(target, *map, 20, 19, 0, 1), top) << "west of the first top cell";
        EXPECT_EQ(cellPixel(target, *map, 21, 19, 0, 1), line);
        EXPECT_EQ(cellPixel(target, *map, 23, 19, 3, 1), top) << "east of the last top cell";
        EXPECT_EQ(cellPixel(target, *map, 20, 20, 0, 1), halfway(regionColour(20, 20), colorOf(*map, "ramp")))
            << "no mark beside the lower ramp cells";
        EXPECT_EQ(cellPixel(target, *map, 5, 30), below) << "cells away from the ramp stay plain";

        // The width beside the middle of the line, on the ramp's side (up in the view).
        const DrawnText* width = target.texts.find("4.0");
        ASSERT_NE(width, nullptr) << "no width written for the choke of width " << choke.width;
        const float lineX = 16.0f + 4.0f * (choke.ends[0].x + choke.ends[1].x) / 2.0f;
        const float lineY = 164.0f + 4.0f * ((float)map->gridHeight - (choke.ends[0].y + choke.ends[1].y) / 2.0f);
        EXPECT_NEAR(width->x, lineX, 1.0f);
        EXPECT_LT(width->y, lineY);
        EXPECT_GT(width->y, lineY - 8.0f);
    }
    {
        RegionsOnly toggles(false);
        SoftwareTarget target(view.textureWidth, view.textureHeight);
        drawMapView(target.renderer, view);
        EXPECT_EQ(cellPixel(target, *map, 10, 10), colorOf(*map, "default")) << "plain ground without the layer";
        EXPECT_EQ(cellPixel(target, *map, 21, 19, 1, 2), colorOf(*map, "default"));
        EXPECT_EQ(target.texts.find("4.0"), nullptr);
    }
}

TEST(RegionLayer, AChokeThatMineralsCloseHasItsLineInItsOwnColour) {
    MapAnalysis* map = analyseBuiltMap(corridorClosedByMinerals(), "regions-mineral-wall.SC2Map");
    ASSERT_NE(map, nullptr);
    MapViewSource view = sourceFor(*map);
    RegionsOnly toggles(true);
    SoftwareTarget target(view.textureWidth, view.textureHeight);
    drawMapView(target.renderer, view);
    int mineralCells = 0;
    for (int32_t c = 0; c < map->gridWidth * map->gridHeight; ++c) {
        const int32_t k = map->chokeOfCell[(size_t)c];
        if (k < 0) continue;
        const bool minerals = map->chokes[(size_t)k].minerals;
        mineralCells += minerals;
        EXPECT_EQ(cellPixel(target, *map, c % map->gridWidth, c / map->gridWidth),
                  colorOf(*map, minerals ? "chokeMinerals" : "chokeLine"))
            << "cell " << c % map->gridWidth << ", " << c / map->gridWidth;
    }
    EXPECT_GT(mineralCells, 0) << "no choke closed by the mineral wall";
}

// Every pair of cells of different regions that touch at a side or a corner.
template <typename Visit>
void touchingPairs(const MapAnalysis& a, Visit visit) {
    for (int y = 0; y < a.gridHeight; ++y)
        for (int x = 0; x < a.gridWidth; ++x)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (!a.inGrid(x + dx, y + dy)) continue;
                    const int32_t r = a.regionOfCell[(size_t)(y * a.gridWidth + x)];
                    const int32_t s = a.regionOfCell[(size_t)((y + dy) * a.gridWidth + x + dx)];
                    if (r >= 0 && s >= 0 && r != s) visit(r, s);
                }
}

TEST(RegionLayer, TouchingRegionsAndRegionsJoinedByAChokeGetDifferentSlots) {
    // Blocks of 3 x 3 cells, six by six of them: each touches up to eight
    // others, corners included.
    MapAnalysis blocks = makeViewAnalysis(18, 18);
    blocks.regionOfCell.resize(18 * 18);
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 18; ++x) blocks.regionOfCell[(size_t)(y * 18 + x)] = (y / 3) * 6 + x / 3;
    blocks.regions.resize(36);
    const std::vector<int32_t> slots = regionColorSlots(blocks, kRegionPaletteSize);
    ASSERT_EQ(slots.size(), 36u);
    for (int32_t slot : slots) {
        EXPECT_GE(slot, 0);
        EXPECT_LT(slot, kRegionPaletteSize);
    }
    int pairs = 0;
    touchingPairs(blocks, [&](int32_t r, int32_t s) {
        ++pairs;
        EXPECT_NE(slots[(size_t)r], slots[(size_t)s]) << "regions " << r << " and " << s;
    });
    EXPECT_GT(pairs, 0);
    EXPECT_EQ(regionColorSlots(blocks, kRegionPaletteSize), slots) << "the same analysis, the same colours";

    // Three regions apart from each other and two colours: the first and the
    // last share one, until a choke joins them.
    MapAnalysis apart = makeViewAnalysis(5, 1);
    apart.regionOfCell = {0, -1, 1, -1, 2};
    apart.regions.resize(3);
    const std::vector<int32_t> alone = regionColorSlots(apart, 2);
    EXPECT_EQ(alone[0], alone[2]);
    apart.chokes.resize(1);
    apart.chokes[0].regions[0] = 0;
    apart.chokes[0].regions[1] = 2;
    const std::vector<int32_t> joined = regionColorSlots(apart, 2);
    EXPECT_NE(joined[0], joined[2]);
}

TEST(RegionLayer, TextBesideALineClearsItOnTheRightOrAbove) {
    // A 20 x 10 text, 3 pixels off the line; texture y grows downward.
    struct Case {
        const char* what;
        float x0, y0, x1, y1;
        float textX, textY;  ///< drawText's anchor: left edge, bottom
    } cases[] = {
        {"level line: above its middle", 0, 100, 40, 100, 10, 97},
        {"the same line drawn the other way", 40, 100, 0, 100, 10, 97},
        {"upright line: right of its middle", 50, 0, 50, 40, 53, 25},
        {"a point: right of it", 5, 5, 5, 5, 8, 10},
    };
    for (const Case& c : cases) {
        float x = 0.0f, y = 0.0f;
        besideLine(c.x0, c.y0, c.x1, c.y1, 20, 10, 3.0f, x, y);
        EXPECT_FLOAT_EQ(x, c.textX) << c.what;
        EXPECT_FLOAT_EQ(y, c.textY) << c.what;
    }
    // A slanting line (down to the right in the view): the text's nearest
    // corner, its bottom left, lies 3 pixels from it, up and to the right.
    float x = 0.0f, y = 0.0f;
    besideLine(0, 0, 30, 30, 20, 10, 3.0f, x, y);
    EXPECT_NEAR((x - y) / std::sqrt(2.0f), 3.0f, 1e-4f);  // distance from the line y = x, above it
    EXPECT_NEAR((x + 10.0f) + (y - 5.0f), 30.0f, 1e-4f) << "the box's centre sits off the line's middle";
}

}  // namespace
