// The view draws neighbouring cells of one colour as single rectangles,
// leaves out fills that a later fill of the same cell covers, and hands
// fills of one colour to the back-end in one call. The pixels must be those
// of drawing every layer cell by cell, in order.
#include <gtest/gtest.h>

#include <random>

#include "paths/shortest_paths.h"
#include "render/color_math.h"
#include "render/display_toggles.h"
#include "render/influence_layer.h"
#include "render/map_view.h"
#include "render/overlay_map.h"
#include "view_fixture.h"

namespace {

// A back-end that takes one rectangle per call: the toolkit's own fillRects
// hands it each rectangle of a batch in turn.
struct OneRectAtATime : UV::RectManager {
    // Not owned, and to be set before the first rectangle arrives, because drawRect follows it
    // without a check.
    SdlRectManager* target = nullptr;
    void drawRect(const UV::RectSpec& request) override { target->drawRect(request); }
};

// The corner (x1, y1) is exclusive, and the colour word holds alpha in its top byte, then red,
// green and blue.
void fillCell(SDL_Renderer* renderer, int x0, int y0, int x1, int y1, uint32_t c) {
    SDL_SetRenderDrawColor(renderer, (c >> 16) & 255, (c >> 8) & 255, c & 255, c >> 24);
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderFillRect(renderer, &r);
}

// Cell pass, overlay and height ticks, one rectangle per cell and stroke.
void drawCellByCell(SDL_Renderer* renderer, MapAnalysis& a, bool openness, bool influence, bool overlay, bool ticks) {
    const int W = a.gridWidth, H = a.gridHeight;
    // The probe is made even when the influence layer is off, so the analysis needs a start
    // location in every case.
    InfluenceProbe probe(a, a.startLocations[0]);
    // Heights belong to grid points, one more per row than there are cells, hence the stride
    // gridPointsWide instead of W.
    auto level = [&](int i, int j) { return (int)a.heightLevels[(size_t)j * a.gridPointsWide + i]; };
    for (int i = 0; i < W; ++i)
        for (int j = 0; j < H; ++j) {
            // Rows are flipped: with H = 33, row 0 starts at y = 292 and row 32 at y = 164.
            int x0 = 16 + 4 * i, y0 = 160 + 4 * (H - j);
            bool open = a.flag(i, j, GroundNoResources);
            if (open) fillCell(renderer, x0, y0, x0 + 4, y0 + 4, colorOf(a, "default"));
            // Openness 14 is the full scale and larger values are cut to 1. The -1 stored for
            // closed cells stays negative and is not drawn.
            double v = a.openness[MapAnalysis::cellTypeIndex(i, j, W, GroundNoDestructibles)] / 14.0;
            if (v > 1) v = 1;
            if (openness && v > 0) {
                // Levels outside 1 to 3 keep this grey for all three blend points.
                uint32_t c1 = 0xFFAAAAAA, c2 = 0xFFAAAAAA, c3 = 0xFFAAAAAA;
                const char* names[3][3] = {{"oplo1", "oplo2", "oplo3"}, {"opmid1", "opmid2", "opmid3"}, {"ophi1", "ophi2", "ophi3"}};
                int L = level(i, j);
                if (L >= 1 && L <= 3) {
                    c1 = colorOf(a, names[L - 1][0]);
                    c2 = colorOf(a, names[L - 1][1]);
                    c3 = colorOf(a, names[L - 1][2]);
                }
                // The weight belongs to the first colour. v = 0.25 mixes c1 and c2 half and half,
                // v = 0.5 gives c2 alone, and v = 1 gives c3 alone, so the two halves meet without
                // a jump.
                uint32_t c = v < 0.5 ? blendHsv(c1, c2, 1 - 2 * v) : blendHsv(c2, c3, 1 - 2 * (v - 0.5));
                fillCell(renderer, x0, y0, x0 + 4, y0 + 4, c);
            }
            // Painted after openness, so it hides that layer on open cells; a cell closed in
            // GroundNoResources keeps its openness colour.
            if (influence && open)
                fillCell(renderer, x0, y0, x0 + 4, y0 + 4,
                         blendHsv(colorOf(a, "influence1"), colorOf(a, "influence2"), probe.costAt(i, j) / 255));
        }
    if (overlay)
        for (int i = 0; i < W; ++i)
            for (int j = 0; j < H; ++j)
                if (overlayMap[(size_t)j * W + i] != 0.0f)
                    fillCell(renderer, 16 + 4 * i, 160 + 4 * (H - j), 20 + 4 * i, 164 + 4 * (H - j), colorOf(a, "siege"));
    // Ticks get a pass of their own after the overlay, because they must stay visible on top of
    // it.
    if (ticks)
        for (int i = 0; i < W; ++i)
            for (int j = 0; j < H; ++j) {
                if (!a.flag(i, j, GroundNoDestructibles)) continue;
                const char* names[] = {"terrainElev0", "terrainElev1", "terrainElev2", "terrainElev3"};
                uint32_t c = colorOf(a, names[std::min(level(i, j), 3)]);
                int x0 = 16 + 4 * i, y0 = 160 + 4 * (H - j);
                fillCell(renderer, x0, y0, x0 + 2, y0 + 1, c);
                fillCell(renderer, x0, y0, x0 + 1, y0 + 2, c);
                fillCell(renderer, x0 + 3, y0, x0 + 4, y0 + 1, c);
                fillCell(renderer, x0, y0 + 3, x0 + 1, y0 + 4, c);
            }
}

TEST(MapView, MergedDrawingMatchesCellByCellDrawing) {
    // A fixed seed gives the same map in every run, so a failing pixel can be found again.
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> coin(0, 9), levelDraw(0, 5), opennessDraw(0, 20);
    MapAnalysis a = makeViewAnalysis(41, 33);
    // Patches, so that neighbouring cells often share a colour.
    for (int i = 0; i < 41; ++i)
        for (int j = 0; j < 33; ++j) {
            bool open = ((i / 3 + j / 4) % 5 != 0) && coin(rng) != 0;
            for (int t = 0; t < kPathTypeCount; ++t)
                a.cellFlags[MapAnalysis::cellTypeIndex(i, j, 41, t)] = open;
            // The two layers must disagree on some cells: the ground fill asks GroundNoResources,
            // the ticks ask GroundNoDestructibles. These two lines make cells with ticks but no
            // fill.
            if (open && coin(rng) == 0) a.cellFlags[MapAnalysis::cellTypeIndex(i, j, 41, GroundNoResources)] = 0;
            if (!open && coin(rng) == 0) a.cellFlags[MapAnalysis::cellTypeIndex(i, j, 41, GroundNoDestructibles)] = 1;
            a.openness[MapAnalysis::cellTypeIndex(i, j, 41, GroundNoDestructibles)] =
                open ? (float)((i / 5) * 3 % 21) + (coin(rng) == 0 ? 0.5f * opennessDraw(rng) : 0.0f) : -1.0f;
        }
    // The bounds are inclusive because 41 x 33 cells have 42 x 34 grid points.
    for (int i = 0; i <= 41; ++i)
        for (int j = 0; j <= 33; ++j) a.heightLevels[(size_t)j * 42 + i] = (uint8_t)(coin(rng) == 0 ? levelDraw(rng) : 1 + (j / 9) % 3);
    initStepCost();
    // Built after the last change to the flags, since the influence costs rest on these graphs.
    buildPathGraphs(a);
    StartLocation start;
    start.location = MapPoint::fromMap(5.5f, 6.5f);
    a.startLocations.push_back(start);

    struct Layers {
        bool openness, influence, overlay, ticks;
    } cases[] = {{false, false, false, true}, {true, false, false, true}, {true, true, true, true}, {false, false, true, false}};
    for (const Layers& layers : cases) {
        showHeight = layers.ticks;
        showOpenness = layers.openness;
        showInfluence = layers.influence;
        overlayMode = layers.overlay ? 1 : 0;
        // drawCellByCell has no counterpart for these markers, so they stay off.
        showWatchtowers = showDestructibles = showLosBlockers = false;
        MapViewSource view;
        view.analysis = &a;
        view.textureWidth = 42 * 4 + 32;
        view.textureHeight = 34 * 4 + 240;
        SoftwareTarget drawn(view.textureWidth, view.textureHeight);
        drawMapView(drawn.renderer, view);
        SoftwareTarget expected(view.textureWidth, view.textureHeight);
        // drawCellByCell reads the shared overlayMap directly, so it has to hold mode 1 of this
        // map first.
        if (layers.overlay) ensureOverlayMap(a, 1);
        drawCellByCell(expected.renderer, a, layers.openness, layers.influence, layers.overlay, layers.ticks);
        // The comparison covers the rows from the top cell row at y = 164 down to 40 pixels above
        // the bottom edge. The title and summary area is left out, as drawCellByCell does not draw
        // it.
        for (int y = 164; y < view.textureHeight - 40; ++y)
            for (int x = 0; x < view.textureWidth; ++x)
                ASSERT_EQ(drawn.pixel(x, y), expected.pixel(x, y))
                    << "pixel " << x << "," << y << " layers " << layers.openness << layers.influence
                    << layers.overlay << layers.ticks;

        SoftwareTarget unbatched(view.textureWidth, view.textureHeight);
        OneRectAtATime oneByOne;
        oneByOne.target = &unbatched.rects;
        // The rectangle back-end is a global pointer. It is set back right after the drawing,
        // before oneByOne goes out of scope at the end of the loop body.
        UV::rectRenderer = &oneByOne;
        drawMapView(unbatched.renderer, view);
        UV::rectRenderer = &unbatched.rects;
        // Both pictures come from drawMapView here, so the whole texture must agree, text areas
        // included.
        for (int y = 0; y < view.textureHeight; ++y)
            for (int x = 0; x < view.textureWidth; ++x)
                ASSERT_EQ(unbatched.pixel(x, y), drawn.pixel(x, y))
                    << "one rectangle per call, pixel " << x << "," << y << " layers " << layers.openness
                    << layers.influence << layers.overlay << layers.ticks;
    }
    resetDisplayToggles();
}

}  // namespace
