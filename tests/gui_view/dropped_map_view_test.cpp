// PylonAIE dropped on the real window: the frame loop analyses and draws it,
// a few layer switches are clicked, and the saved image is the whole map view.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "app/application.h"
#include "app/image_export.h"
#include "grid/map_analysis.h"
#include "render/display_toggles.h"
#include "tests/gui/window_driver.h"
#include "ui/controller.h"
#include "ui/uv/button.h"
#include "ui/uv/container.h"
#include "ui/uv/core.h"
#include "ui/uv/tab.h"

namespace {

// Finds the switch by its caption and clicks the middle of its current bounds, so the test does
// not depend on where the switches stand. The frame run after the click handles it before the
// function returns.
void clickLayerSwitch(const std::string& caption) {
    auto* tab = static_cast<UV::Tab*>(theController->core->children[0]);
    auto* layers = static_cast<UV::VStack*>(tab->pages[0]->children[0]);
    // Children that are not switches give a null pointer in the cast and are passed over.
    for (UV::Widget* child : layers->children)
        if (auto* sw = dynamic_cast<UV::Switch*>(child); sw && sw->text == caption) {
            UV::Rect r;
            sw->getBounds(r);
            pushClick((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2);
            runFrame();
            return;
        }
    // Reached only when no caption matched. It records a failure but does not stop the calling
    // test.
    ADD_FAILURE() << "no switch " << caption;
}

TEST(DroppedMapView, PylonAIEIsDrawnAndSavedWithTheChosenLayers) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "No X display (DISPLAY is unset); run under xvfb-run.";
    const std::string map = std::string(TESSARY_MAPS_DIR) + "/PylonAIE.SC2Map";
    if (!std::filesystem::exists(map)) GTEST_SKIP() << "shared map " << map << " is absent";

    // Must come before startUp, so that the window opens without the user's own settings.
    useTemporarySettingsFolder();
    ASSERT_EQ(chdir(TESSARY_RUNTIME_DIR), 0);
    startUp(".");
    runFrame();
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    // SDL expects the name of a dropped file to be released with SDL_free, so the copy comes from
    // SDL's own allocator.
    drop.drop.file = SDL_strdup(map.c_str());  // freed by the frame loop
    SDL_PushEvent(&drop);
    runFrame();  // the drop is analysed
    runFrame();  // and drawn
    ASSERT_NE(currentAnalysis, nullptr);
    ASSERT_EQ(application->shownAnalysis, currentAnalysis.get());
    const int points = currentAnalysis->gridPointsWide, pointsHigh = currentAnalysis->gridPointsHigh;

    // Each click flips a switch once: Bases goes on, the siege overlay is chosen, and Openness
    // goes from on to off.
    clickLayerSwitch("Bases");
    clickLayerSwitch("Siege Map");
    clickLayerSwitch("Openness");
    runFrame();
    EXPECT_TRUE(showBases);
    EXPECT_EQ(overlayMode, 2);
    EXPECT_FALSE(showOpenness);

    const std::string image = std::string(TESSARY_TEST_WORK_DIR) + "/dropped-pylon.png";
    // Removes the image of an earlier run, which could otherwise be loaded although nothing was
    // saved now.
    std::filesystem::remove(image);
    saveImage(image);
    SDL_Surface* saved = IMG_Load(image.c_str());
    ASSERT_NE(saved, nullptr) << IMG_GetError();
    EXPECT_EQ(saved->w, points * 4 + 32);
    EXPECT_EQ(saved->h, pointsHigh * 4 + 240);
    // In this format a pixel is one 32-bit number, 0xAARRGGBB, whatever layout the PNG was loaded
    // with.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(saved, SDL_PIXELFORMAT_ARGB8888, 0);
    std::set<uint32_t> colours;
    // Rows are stepped by pitch, in bytes, because a row may be longer than its pixels.
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            colours.insert(((const uint32_t*)((const uint8_t*)argb->pixels + (size_t)y * argb->pitch))[x]);
    EXPECT_GT(colours.size(), 4u) << "the saved view is blank";
    // The siege overlay shows in its colour somewhere in the grid.
    const Color& siege = currentAnalysis->namedColor("siege");
    // Builds the opaque pixel value from the colour's parts. The cast drops fractions: 0.5 gives
    // 127.5 and so 127, or 0x7F. The match is exact, so a different rounding in the drawing would
    // make this check fail.
    const uint32_t siegeArgb = 0xFF000000u | (uint32_t)(int)(siege.r * 255) << 16 |
                               ((uint32_t)(int)(siege.g * 255) & 255) << 8 | ((uint32_t)(int)(siege.b * 255) & 255);
    EXPECT_EQ(colours.count(siegeArgb), 1u);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(saved);
    // The clicks changed global switches, which are set back for the tests that follow.
    resetDisplayToggles();
}

}  // namespace
