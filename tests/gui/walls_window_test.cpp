// The Walls switch of the Layers tab in the real window: the frame read back
// shows the outlines of the chosen start location's natural wall and its
// gap; the start-location combo moves the drawing to the other start
// location's wall; switching it off gives back the view as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/application.h"
#include "app/open_map.h"
#include "grid/map_analysis.h"
#include "render/color_math.h"
#include "render/display_toggles.h"
#include "render/wall_layer.h"
#include "tests/structure/structure_maps.h"
#include "ui/controller.h"
#include "window_driver.h"

namespace {

// The "Walls" switch: beside "Blink Map", right of the Layers column.
constexpr int kSwitchX = 140, kSwitchY = 212;
// The start-location combo of the Layers tab, and its rows when open.
constexpr int kComboX = 16, kComboY = 324, kComboHeight = 22, kRowHeight = 20;

const Wall* naturalWall(const MapAnalysis& map, int32_t start) {
    for (const Wall& wall : map.walls)
        if (wall.startLocation == start && wall.kind == NaturalWall && !wall.buildings.empty()) return &wall;
    return nullptr;
}

// Window pixel over texture pixel (x, y) of the shown map.
uint32_t texturePixel(const Frame& frame, int x, int y) {
    const ViewPlacement& view = application->placement;
    return frame.at((int)std::floor(view.left + ((float)x + 0.5f) * view.scale),
                    (int)std::floor(view.top + ((float)y + 0.5f) * view.scale));
}

// Fits the map again, then zooms in around texture point (x, y) until a
// texture pixel covers two window pixels or more: the window then shows it
// unblended, and the window pixel sampled for it is its own even where the
// window rounds the map's place differently by half a pixel.
void zoomAround(int x, int y) {
    pushKey(SDLK_HOME);
    runFrame();
    for (int notch = 0; notch < 10 && application->placement.scale < 2.0f; ++notch) {
        const ViewPlacement& view = application->placement;
        pushMotion((int)(view.left + (float)x * view.scale), (int)(view.top + (float)y * view.scale));
        pushWheel(1);
        runFrame();
    }
    ASSERT_GE(application->placement.scale, 2.0f);
}

// Where the wall's outlines and gap should show: the middle of every side of
// every footprint in "wall", the inside of every footprint not, the gap cell
// in "wallGap". Returns the number of pixels that disagree.
int wallMismatches(const Frame& frame, const MapAnalysis& map, const Wall& wall) {
    const uint32_t edge = colorToArgb(map.namedColor("wall"), 255);
    int wrong = 0;
    for (const WallBuilding& b : wall.buildings) {
        const PixelBox box = footprintBox(map, b.center, b.size);
        const int mx = (box.x0 + box.x1) / 2, my = (box.y0 + box.y1) / 2;
        wrong += texturePixel(frame, box.x0, my) != edge;
        wrong += texturePixel(frame, box.x1 - 1, my + 1) != edge;
        wrong += texturePixel(frame, mx, box.y0) != edge;
        wrong += texturePixel(frame, mx, box.y1 - 1) != edge;
        wrong += texturePixel(frame, mx - 1, my - 1) == edge;
    }
    const PixelBox gap = footprintBox(map, wall.gap, 1);
    wrong += texturePixel(frame, gap.x0 + 2, gap.y0 + 2) != colorToArgb(map.namedColor("wallGap"), 255);
    return wrong;
}

// Window pixels around the wall's footprints that differ between two frames.
int changedAround(const Frame& a, const Frame& b, const MapAnalysis& map, const Wall& wall) {
    int changed = 0;
    for (const WallBuilding& building : wall.buildings) {
        const PixelBox box = footprintBox(map, building.center, building.size);
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x) changed += texturePixel(a, x, y) != texturePixel(b, x, y);
    }
    return changed;
}

TEST(WallsWindow, SwitchDrawsTheChosenStartLocationsWallAndTheComboMovesIt) {
    REQUIRE_DISPLAY();
    startWindow();
    resetDisplayToggles();
    UV::Switch* toggle = layersSwitch("Walls");
    ASSERT_NE(toggle, nullptr) << "no \"Walls\" switch on the Layers page";
    EXPECT_EQ(toggle->bounds.x0, kSwitchX);
    EXPECT_EQ(toggle->bounds.y0, kSwitchY);
    EXPECT_FALSE(toggle->on);

    // Two start locations, each with its natural in a pocket that a wall closes.
    const std::string path = tempMapPath("walls window.SC2Map");
    ASSERT_EQ(writeMap(path, twoPlayerWithNaturalPockets(8)), 0);
    testing::internal::CaptureStdout();
    ASSERT_EQ(openMap(path), 0);
    testing::internal::GetCapturedStdout();
    runFrame();
    const MapAnalysis& map = *currentAnalysis;
    const Wall* first = naturalWall(map, 0);
    const Wall* second = naturalWall(map, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(first->hasGap && second->hasGap);
    ASSERT_EQ(theController->layerIndex, 0);
    const PixelBox firstBox = footprintBox(map, first->buildings[0].center, first->buildings[0].size);
    const PixelBox secondBox = footprintBox(map, second->buildings[0].center, second->buildings[0].size);

    zoomAround(firstBox.x0, firstBox.y0);
    const Frame before = readFrame();
    EXPECT_GT(wallMismatches(before, map, *first), 0) << "the wall shows before the switch is on";
    pushClick(kSwitchX + 7, kSwitchY + 10);
    runFrame();  // draws what was pending, then takes the click
    EXPECT_TRUE(showWalls);
    EXPECT_TRUE(toggle->on);
    EXPECT_TRUE(application->windowDirty) << "the click asks for no new frame";
    runFrame();
    EXPECT_TRUE(application->drawnView.toggles.walls) << "the new frame did not draw the map view again";
    const Frame on = readFrame();
    saveFrame(on, "walls-on.png");
    EXPECT_EQ(wallMismatches(on, map, *first), 0) << "start location 0's wall: outlines, insides or gap";

    // Off: the map area as it was before the switch was on.
    pushClick(kSwitchX + 7, kSwitchY + 10);
    runFrame();
    EXPECT_FALSE(showWalls);
    EXPECT_FALSE(toggle->on);
    const Frame off = readFrame();
    const PixelArea area = mapArea();
    int differing = 0;
    for (int y = area.y0; y < area.y1; ++y)
        for (int x = area.x0; x < area.x1; ++x) differing += before.at(x, y) != off.at(x, y);
    EXPECT_EQ(differing, 0) << "the map area differs from the view before the layer was switched on";

    // On again, and the second start location in the combo: its wall instead of the first one's.
    pushClick(kSwitchX + 7, kSwitchY + 10);
    runFrame();
    pushClick(kComboX + 10, kComboY + 10);
    runFrame();
    pushClick(kComboX + 10, kComboY + kComboHeight + kRowHeight + kRowHeight / 2);
    runFrame();
    ASSERT_EQ(theController->layerIndex, 1) << "the combo did not choose the second start location";
    runFrame();
    EXPECT_TRUE(showWalls);
    EXPECT_EQ(changedAround(before, readFrame(), map, *first), 0) << "start location 0's wall is still drawn";
    zoomAround(secondBox.x0, secondBox.y0);
    const Frame other = readFrame();
    saveFrame(other, "walls-second-start.png");
    EXPECT_EQ(wallMismatches(other, map, *second), 0) << "start location 1's wall: outlines, insides or gap";

    // The window as later tests expect it: the layer off, the first start location chosen.
    pushClick(kSwitchX + 7, kSwitchY + 10);
    runFrame();
    pushClick(kComboX + 10, kComboY + 10);
    runFrame();
    pushClick(kComboX + 10, kComboY + kComboHeight + kRowHeight / 2);
    runFrame();
    EXPECT_FALSE(showWalls);
    EXPECT_EQ(theController->layerIndex, 0);
}

}  // namespace
