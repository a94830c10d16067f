// The Regions switch of the Layers tab in the real window: the frame read
// back shows two regions in two palette colours and the choke's line in its
// own, and switching it off again gives back the view as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/open_map.h"
#include "grid/map_analysis.h"
#include "render/color_math.h"
#include "render/display_toggles.h"
#include "tests/structure/structure_maps.h"
#include "ui/controller.h"
#include "window_driver.h"

namespace {

// The "Regions" switch: beside "Bases", right of the Layers column.
constexpr int kSwitchX = 140, kSwitchY = 164;

// The window pixel over the centre of grid cell `cell` (y * gridWidth + x) of the shown map.
uint32_t pixelOfCell(const Frame& frame, int32_t cell) {
    const MapAnalysis& map = *application->shownAnalysis;
    const int i = cell % map.gridWidth, j = cell / map.gridWidth;
    const ViewPlacement& view = application->placement;
    const float textureX = 16.0f + 4.0f * (float)i + 2.0f;
    const float textureY = 160.0f + 4.0f * (float)(map.gridHeight - j) + 2.0f;
    return frame.at((int)std::floor(view.left + textureX * view.scale), (int)std::floor(view.top + textureY * view.scale));
}

uint32_t namedArgb(const MapAnalysis& map, const std::string& name) {
    return colorToArgb(map.namedColor(name.c_str()), 255);
}

TEST(RegionsWindow, SwitchDrawsRegionsAndChokeLineAndSwitchingOffRestoresTheView) {
    REQUIRE_DISPLAY();
    startWindow();
    resetDisplayToggles();
    UV::Switch* toggle = layersSwitch("Regions");
    ASSERT_NE(toggle, nullptr) << "no \"Regions\" switch on the Layers page";
    EXPECT_EQ(toggle->bounds.x0, kSwitchX);
    EXPECT_EQ(toggle->bounds.y0, kSwitchY);
    EXPECT_FALSE(toggle->on);

    // Two open areas joined by a corridor six cells wide: two regions, one choke.
    const std::string path = tempMapPath("regions window.SC2Map");
    ASSERT_EQ(writeMap(path, twoAreasAndCorridor(6)), 0);
    testing::internal::CaptureStdout();
    ASSERT_EQ(openMap(path), 0);
    testing::internal::GetCapturedStdout();
    runFrame();
    const MapAnalysis& map = *currentAnalysis;
    ASSERT_EQ(map.regions.size(), 2u);
    ASSERT_EQ(map.chokes.size(), 1u);
    // Closer in, around the corridor, until a texture pixel covers a window
    // pixel or more: then the window shows the cells' colours unblended.
    const PixelArea area = mapArea();
    for (int notch = 0; notch < 4 && application->placement.scale < 1.0f; ++notch) {
        pushMotion((area.x0 + area.x1) / 2, (area.y0 + area.y1) / 2);
        pushWheel(1);
        runFrame();
    }
    ASSERT_GE(application->placement.scale, 1.0f);
    const int32_t westCell = 16 * map.gridWidth + 10, eastCell = 16 * map.gridWidth + 50;
    const int32_t lineCell = map.chokes[0].cells[map.chokes[0].cells.size() / 2];

    const Frame before = readFrame();
    pushClick(kSwitchX + 7, kSwitchY + 10);
    runFrame();  // draws what was pending, then takes the click
    EXPECT_TRUE(showRegions);
    EXPECT_TRUE(toggle->on);
    EXPECT_TRUE(application->windowDirty) << "the click asks for no new frame";
    runFrame();
    EXPECT_TRUE(application->drawnView.toggles.regions) << "the new frame did not draw the map view again";
    const Frame on = readFrame();
    saveFrame(on, "regions-on.png");
    EXPECT_EQ(on.at(kSwitchX + 7, kSwitchY + 10), 0xff555555u) << "Regions drawn checked";

    std::vector<uint32_t> palette;
    for (int k = 1; k <= 8; ++k) palette.push_back(namedArgb(map, "region" + std::to_string(k)));
    auto inPalette = [&](uint32_t c) { return std::find(palette.begin(), palette.end(), c) != palette.end(); };
    const uint32_t west = pixelOfCell(on, westCell), east = pixelOfCell(on, eastCell);
    EXPECT_TRUE(inPalette(west)) << std::hex << west;
    EXPECT_TRUE(inPalette(east)) << std::hex << east;
    EXPECT_NE(west, east) << "the two regions share a colour";
    EXPECT_EQ(pixelOfCell(on, lineCell), namedArgb(map, "chokeLine")) << "the choke's line";
    EXPECT_NE(pixelOfCell(before, westCell), west) << "the layer changed nothing";

    pushClick(kSwitchX + 7, kSwitchY + 10);
    runFrame();
    EXPECT_FALSE(showRegions);
    EXPECT_FALSE(toggle->on);
    const Frame after = readFrame();
    int differing = 0;
    for (int y = area.y0; y < area.y1; ++y)
        for (int x = area.x0; x < area.x1; ++x) differing += before.at(x, y) != after.at(x, y);
    EXPECT_EQ(differing, 0) << "the map area differs from the view before the layer was switched on";
}

}  // namespace
