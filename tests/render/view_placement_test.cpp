// Placing the map texture in the window: fitting, zooming around a point,
// panning within bounds, and finding the grid cell under a texture pixel.
#include <gtest/gtest.h>

#include <cmath>

#include "render/view_geometry.h"
#include "render/view_placement.h"

namespace {

// The map area of a 640 x 480 window: right of the panel, above the readout.
const PixelArea kArea{276, 0, 640, 426};

// The area is 364 x 426 pixels, and the smaller of the two axis ratios, capped at 2, gives the
// scale. The small texture could grow 3.64 times across, but stops at 2 and becomes 200 x 160,
// which leaves 82 pixels on its left and right and 133 above and below.
TEST(ViewPlacement, FitFillsOneAxisCentresTheOtherAndEnlargesAtMostTwice) {
    struct Case {
        const char* label;
        int textureWidth, textureHeight;
        float scale;
        PixelArea placed;
    } cases[] = {
        // A tall map (124 x 146 cells) fills the height.
        {"tall", 532, 828, 426.0f / 828.0f, {321, 0, 595, 426}},
        // A wide one fills the width.
        {"wide", 728, 400, 364.0f / 728.0f, {276, 113, 640, 313}},
        // A small one stops at twice its size, centred both ways.
        {"small", 100, 80, 2.0f, {358, 133, 558, 293}},
    };
    for (const Case& c : cases) {
        ViewPlacement view = fitView(kArea, c.textureWidth, c.textureHeight);
        EXPECT_FLOAT_EQ(view.scale, c.scale) << c.label;
        EXPECT_FLOAT_EQ(view.fittedScale, c.scale) << c.label;
        // Edges are rounded to whole pixels: the tall map spans about 321.14 to 594.86 across,
        // which must come out as 321 and 595.
        PixelArea placed = placedRect(view, c.textureWidth, c.textureHeight);
        EXPECT_EQ(placed.x0, c.placed.x0) << c.label;
        EXPECT_EQ(placed.y0, c.placed.y0) << c.label;
        EXPECT_EQ(placed.x1, c.placed.x1) << c.label;
        EXPECT_EQ(placed.y1, c.placed.y1) << c.label;
    }
}

TEST(ViewPlacement, WheelZoomKeepsThePointUnderTheMouseAndStaysWithinLimits) {
    const int w = 532, h = 828;
    ViewPlacement view = fitView(kArea, w, h);
    const float fitted = view.scale;
    const float mouseX = 400.5f, mouseY = 200.5f;
    float beforeX = 0, beforeY = 0;
    // The texture point under the mouse has to be taken before the zoom, as zoomView changes the
    // view in place.
    windowToTexture(view, mouseX, mouseY, beforeX, beforeY);

    // Each wheel step multiplies the scale by 1.25, so two steps give 1.5625 times the fitted
    // scale.
    zoomView(view, kArea, w, h, mouseX, mouseY, 2);
    EXPECT_FLOAT_EQ(view.scale, fitted * 1.25f * 1.25f);
    float afterX = 0, afterY = 0;
    windowToTexture(view, mouseX, mouseY, afterX, afterY);
    EXPECT_NEAR(afterX, beforeX, 1e-3) << "the texture point under the mouse moved";
    EXPECT_NEAR(afterY, beforeY, 1e-3);

    // Forty steps would multiply the scale by several thousand, so the upper limit decides the
    // result.
    zoomView(view, kArea, w, h, mouseX, mouseY, 40);
    EXPECT_FLOAT_EQ(view.scale, kMaxZoomScale) << "16 window pixels per cell at most";

    // One step back from the limit shows at once, so the surplus steps of the previous call are
    // not stored up.
    zoomView(view, kArea, w, h, mouseX, mouseY, -1);
    EXPECT_FLOAT_EQ(view.scale, kMaxZoomScale / 1.25f);

    // The mouse is at another point this time. Keeping that point fixed would leave the map off
    // centre, so the checks on left and top show that centring wins at the fitted scale.
    zoomView(view, kArea, w, h, 300.0f, 50.0f, -40);
    const ViewPlacement fittedView = fitView(kArea, w, h);
    EXPECT_FLOAT_EQ(view.scale, fitted) << "never smaller than the fitted view";
    EXPECT_FLOAT_EQ(view.left, fittedView.left) << "back at the fitted size the view is centred again";
    EXPECT_FLOAT_EQ(view.top, fittedView.top);
}

TEST(ViewPlacement, PanningNeverTakesTheMapOutOfTheArea) {
    const int w = 532, h = 828;
    ViewPlacement view = fitView(kArea, w, h);
    // Three steps bring the scale to about 1.005, so the map, some 535 x 832 pixels, is larger
    // than the area both ways. The small pan that follows must therefore pass through unchanged.
    zoomView(view, kArea, w, h, 450.0f, 200.0f, 3);
    const ViewPlacement zoomed = view;
    panView(view, kArea, w, h, -30.0f, 25.0f);
    EXPECT_FLOAT_EQ(view.left, zoomed.left - 30.0f);
    EXPECT_FLOAT_EQ(view.top, zoomed.top + 25.0f);

    // Each push goes far beyond the map's size in one direction, so each of the four bounds is put
    // to the test once.
    struct Push {
        float dx, dy;
    } pushes[] = {{-100000.0f, 0.0f}, {100000.0f, 0.0f}, {0.0f, -100000.0f}, {0.0f, 100000.0f}};
    for (const Push& p : pushes) {
        // Every push starts from the same zoomed view, otherwise the opposite pushes would build
        // on each other.
        view = zoomed;
        panView(view, kArea, w, h, p.dx, p.dy);
        const PixelArea placed = placedRect(view, w, h);
        // Pushed far left, the map must still reach kKeepVisible pixels in from the area's left
        // edge; the other three checks say the same for the other sides.
        EXPECT_GE(placed.x1, kArea.x0 + (int)kKeepVisible) << p.dx << ", " << p.dy;
        EXPECT_LE(placed.x0, kArea.x1 - (int)kKeepVisible) << p.dx << ", " << p.dy;
        EXPECT_GE(placed.y1, kArea.y0 + (int)kKeepVisible) << p.dx << ", " << p.dy;
        EXPECT_LE(placed.y0, kArea.y1 - (int)kKeepVisible) << p.dx << ", " << p.dy;
    }
}

TEST(ViewPlacement, CellUnderATexturePixelInvertsTheCellRectangles) {
    MapAnalysis analysis("", "m", "m.SC2Map");
    analysis.gridWidth = 100;
    analysis.gridHeight = 80;
    const ViewGeometry geometry = ViewGeometry::of(analysis);
    // With 100 x 80 cells of 4 pixels, the grid covers x from 16 up to 416 and y from 164 up to
    // 484, the end values excluded. Rows count upward while y grows downward: y = 480 is in row 0
    // and y = 479.9 in row 1.
    struct Case {
        float x, y;
        bool inside;
        int i, j;
    } cases[] = {
        {16.0f, 480.0f, true, 0, 0},    {19.9f, 483.9f, true, 0, 0},   {412.0f, 164.0f, true, 99, 79},
        {415.9f, 167.9f, true, 99, 79}, {20.0f, 479.9f, true, 1, 1},   {15.9f, 480.0f, false, 0, 0},
        {416.0f, 300.0f, false, 0, 0},  {100.0f, 163.9f, false, 0, 0}, {100.0f, 484.0f, false, 0, 0},
    };
    for (const Case& c : cases) {
        int i = -1, j = -1;
        ASSERT_EQ(geometry.cellAt(c.x, c.y, i, j), c.inside) << c.x << ", " << c.y;
        // For points outside the grid, the zeros in the table are only fillers and are not
        // compared.
        if (!c.inside) continue;
        EXPECT_EQ(i, c.i) << c.x << ", " << c.y;
        EXPECT_EQ(j, c.j) << c.x << ", " << c.y;
        // Rounding down to a multiple of 4 finds the cell's left edge because the margin of 16 is
        // itself a multiple of 4: 19.9 gives 16 and 415.9 gives 412.
        EXPECT_EQ(ViewGeometry::cellX0(i), (int)std::floor(c.x / 4.0f) * 4) << "its rectangle holds the pixel";
    }
}

}  // namespace
