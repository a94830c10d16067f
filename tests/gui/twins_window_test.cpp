// The Twins switch of the Layers tab in the real window: on a half-turned map
// with planted asymmetries, the frame read back shows a painted ring that has
// no twin in "twinCell" with its twin cells outlined, the rock without a twin
// in "twinObject", the cell the ring cuts off in "unreachable"; switching it
// off gives back the view as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/application.h"
#include "app/open_map.h"
#include "grid/map_analysis.h"
#include "render/color_math.h"
#include "render/display_toggles.h"
#include "tests/support/twin_maps.h"
#include "ui/controller.h"
#include "window_driver.h"

namespace {

// The "Twins" switch: beside "Siege Map", right of the Layers column.
constexpr int kSwitchX = 140, kSwitchY = 244;

// Window pixel over texture pixel (x, y) of the shown map.
uint32_t texturePixel(const Frame& frame, int x, int y) {
    const ViewPlacement& view = application->placement;
    return frame.at((int)std::floor(view.left + ((float)x + 0.5f) * view.scale),
                    (int)std::floor(view.top + ((float)y + 0.5f) * view.scale));
}

/// Texture pixel (x0, y0) of grid cell (x, y): its top-left corner.
void cellPixel(const MapAnalysis& map, int32_t x, int32_t y, int& x0, int& y0) {
    x0 = 16 + 4 * x;
    y0 = 160 + 4 * (map.gridHeight - y);
}

uint32_t middleOf(const Frame& frame, const MapAnalysis& map, int32_t x, int32_t y) {
    int x0 = 0, y0 = 0;
    cellPixel(map, x, y, x0, y0);
    return texturePixel(frame, x0 + 2, y0 + 2);
}

uint32_t edgeOf(const Frame& frame, const MapAnalysis& map, int32_t x, int32_t y) {
    int x0 = 0, y0 = 0;
    cellPixel(map, x, y, x0, y0);
    return texturePixel(frame, x0, y0 + 2);
}

TEST(TwinsWindow, SwitchDrawsCellsAndObjectsWithoutTwinsAndTheCutOffGround) {
    REQUIRE_DISPLAY();
    startWindow();
    resetDisplayToggles();
    UV::Switch* toggle = layersSwitch("Twins");
    ASSERT_NE(toggle, nullptr) << "no \"Twins\" switch on the Layers page";
    EXPECT_EQ(toggle->bounds.x0, kSwitchX);
    EXPECT_EQ(toggle->bounds.y0, kSwitchY);
    EXPECT_FALSE(toggle->on);

    // A ring of painted cells around map cell (61, 51) on one half only.
    MapSpec layout = plantedAsymmetries();
    for (int32_t y = 50; y <= 52; ++y)
        for (int32_t x = 60; x <= 62; ++x)
            if (x != 61 || y != 51) layout.paintAttribute("CellAttribute_Pnp", x, y);
    const std::string path = tempMapPath("twins window.SC2Map");
    ASSERT_EQ(writeMap(path, layout), 0);
    testing::internal::CaptureStdout();
    ASSERT_EQ(openMap(path), 0);
    testing::internal::GetCapturedStdout();
    runFrame();
    const MapAnalysis& map = *currentAnalysis;
    ASSERT_EQ(map.twins.transform, TwinTransform::HalfTurn);
    ASSERT_EQ(map.twins.walkCells, 8);
    ASSERT_EQ(map.unreachable.walkCells, 1);
    // Grid cells (the playable area starts at (8, 8)): the ring's west cell,
    // its twin, the cut-off middle, and the rock's middle.
    const int32_t left = map.playableMinPoint.pointX, bottom = map.playableMinPoint.pointY;
    const int32_t ringX = 60 - left, ringY = 51 - bottom, twinX = 127 - 60 - left, twinY = 95 - 51 - bottom;
    const int32_t middleX = 61 - left, middleY = 51 - bottom, rockX = 64 - left, rockY = 72 - bottom;

    // Close enough that a texture pixel covers two window pixels or more.
    const PixelArea area = mapArea();
    for (int notch = 0; notch < 10 && application->placement.scale < 2.0f; ++notch) {
        int x0 = 0, y0 = 0;
        cellPixel(map, middleX, middleY + 8, x0, y0);
        const ViewPlacement& view = application->placement;
        pushMotion((int)(view.left + (float)x0 * view.scale), (int)(view.top + (float)y0 * view.scale));
        pushWheel(1);
        runFrame();
    }
    ASSERT_GE(application->placement.scale, 2.0f);

    const Frame before = readFrame();
    pushClick(kSwitchX + 7, kSwitchY + 10);
    runFrame();  // draws what was pending, then takes the click
    EXPECT_TRUE(showTwins);
    EXPECT_TRUE(toggle->on);
    runFrame();
    EXPECT_TRUE(application->drawnView.toggles.twins) << "the new frame did not draw the map view again";
    const Frame on = readFrame();
    saveFrame(on, "twins-on.png");
    const uint32_t cell = colorToArgb(map.namedColor("twinCell"), 255);
    const uint32_t object = colorToArgb(map.namedColor("twinObject"), 255);
    const uint32_t cutOff = colorToArgb(map.namedColor("unreachable"), 255);
    EXPECT_EQ(middleOf(on, map, ringX, ringY), cell) << "the ring's cell";
    EXPECT_EQ(edgeOf(on, map, twinX, twinY), cell) << "the outline of its twin";
    EXPECT_NE(middleOf(on, map, twinX, twinY), cell) << "the twin itself is not filled";
    EXPECT_EQ(middleOf(on, map, middleX, middleY), cutOff) << "the cell the ring cuts off";
    EXPECT_EQ(middleOf(on, map, rockX, rockY), object) << "the rock without a twin";
    for (const auto& [x, y] : {std::pair<int32_t, int32_t>{ringX, ringY}, {middleX, middleY}, {rockX, rockY}})
        EXPECT_NE(middleOf(before, map, x, y), middleOf(on, map, x, y)) << "cell " << x << ", " << y << " was already so";

    pushClick(kSwitchX + 7, kSwitchY + 10);
    runFrame();
    EXPECT_FALSE(showTwins);
    const Frame after = readFrame();
    int differing = 0;
    for (int y = area.y0; y < area.y1; ++y)
        for (int x = area.x0; x < area.x1; ++x) differing += before.at(x, y) != after.at(x, y);
    EXPECT_EQ(differing, 0) << "the map area differs from the view before the layer was switched on";
}

}  // namespace
