// The window under a real X display (tools/test.sh provides a virtual one):
// the start-up frame read back pixel by pixel, events pushed into SDL's
// queue, dropped maps, image export through the stand-in chooser, closing,
// and the start-up failures.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/application.h"
#include "app/image_export.h"
#include "grid/map_analysis.h"
#include "mapfiles/game_grids.h"
#include "pipeline/analyze_map.h"
#include "render/display_toggles.h"
#include "standin_chooser.h"
#include "tests/support/map_builder.h"
#include "ui/controller.h"
#include "window_driver.h"

// POSIX leaves the declaration of this variable to the program. It is handed to posix_spawn so
// that the started program gets this process's environment, DISPLAY included.
extern char** environ;

namespace {

// The cast is unchecked, so this relies on the tab bar being the first child of the controller's
// core. Putting another widget before it would break the tests that use this helper.
UV::Tab* tabBar() { return static_cast<UV::Tab*>(theController->core->children[0]); }

TEST(WindowTest, StartUpFrameShowsBackgroundPanelSeparatorIconsAndHint) {
    REQUIRE_DISPLAY();
    startWindow();  // its settings remember a 640 x 480 window
    EXPECT_EQ(application->windowWidth, 640);
    EXPECT_EQ(application->windowHeight, 480);
    EXPECT_EQ(application->shownAnalysis, nullptr);
    EXPECT_EQ(application->mapTexture, nullptr);
    EXPECT_EQ(UV::textRenderer, application);
    EXPECT_EQ(UV::rectRenderer, &application->rects);
    EXPECT_EQ(theController->core->fontManager, application);
    // The layout follows from the window's height: the list is 72 pixels shorter than the window,
    // 480 - 72 = 408, and the toolbar starts 96 above the bottom, 480 - 96 = 384. The resize test
    // checks the same distances at 700.
    EXPECT_EQ(theController->messageList->height, 408);
    EXPECT_EQ(theController->toolbar->y, 384);

    Frame f = readFrame();
    saveFrame(f, "startup.png");
    // An ASSERT, because the pixels read below make sense only in a frame of this size.
    ASSERT_EQ(f.pixels.size(), 640u * 480u);
    EXPECT_EQ(f.at(600, 300), 0xffa0a0a0u) << "grey window background";
    EXPECT_EQ(f.at(639, 479), 0xffa0a0a0u);
    EXPECT_EQ(f.at(250, 300), 0xff8a8a8au) << "panel";
    // Top, middle and bottom row, to show that the separator runs the full height. It is six
    // pixels wide, from x = 270 to 275: a dark edge on each side and the light stripe between
    // them.
    for (int y : {0, 200, 479}) {
        EXPECT_EQ(f.at(270, y), 0xff555555u) << "separator edge, y " << y;
        EXPECT_EQ(f.at(271, y), 0xfffafafau) << "separator stripe";
        EXPECT_EQ(f.at(274, y), 0xfffafafau);
        EXPECT_EQ(f.at(275, y), 0xff555555u);
        EXPECT_EQ(f.at(276, y), 0xffa0a0a0u);
    }
    EXPECT_EQ(f.at(2, 2), 0xff555555u) << "tab bar";
    EXPECT_EQ(f.at(30, 30), 0xff8a8a8au) << "the selected Layers tab";
    EXPECT_EQ(f.at(5, 470), 0xffefefefu) << "toolbar background";
    EXPECT_EQ(f.at(14, 398), 0xffd0d0d0u) << "idle image button";
    EXPECT_EQ(f.at(12, 398), 0xff555555u) << "its outline";
    // Counted from the button's corner at (12, 396), which is 12 pixels below the toolbar's top at
    // 384.
    EXPECT_EQ(f.at(12 + 6 + 30, 396 + 6 + 40), 0xffecb83cu) << "the open-folder icon";
    EXPECT_EQ(f.at(101 + 6 + 30, 396 + 6 + 44), 0xfffafafau) << "the save icon's label";
    // Samples the inside of a switch's box, 7 right and 10 down from the switch's corner. Dark
    // means checked and light grey means unchecked.
    EXPECT_EQ(f.at(16 + 7, 68 + 10), 0xff555555u) << "Height is checked";
    EXPECT_EQ(f.at(16 + 7, 164 + 10), 0xffd0d0d0u) << "Bases is not";
    // Counts white pixels in the hint's area instead of testing single ones, so the check does not
    // depend on the exact shape of the letters.
    EXPECT_GT(countPixels(f, 300, 10, 560, 34, 0xffffffffu), 100) << "the white hint text";

    EXPECT_EQ(tabBar()->selected, 0) << "Layers tab selected";
    // Unchecked casts again: the first page must hold a stack whose first two children are the
    // Height and Openness switches.
    UV::VStack* layers = static_cast<UV::VStack*>(tabBar()->pages[0]->children[0]);
    EXPECT_TRUE(static_cast<UV::Switch*>(layers->children[0])->on) << "Height";
    EXPECT_TRUE(static_cast<UV::Switch*>(layers->children[1])->on) << "Openness";
}

TEST(WindowTest, ClickingBlinkThenSiegeSwitchesTheOverlay) {
    REQUIRE_DISPLAY();
    startWindow();
    // Sets the starting state by hand, so that the outcome does not depend on what was clicked
    // before.
    overlayMode = 0;
    blinkSwitch->on = siegeSwitch->on = false;
    // Only queues the click, 6 pixels inside the switch's corner. Nothing changes until runFrame
    // takes it from the queue.
    pushClick(22, 218);  // "Blink Map" at (16, 212)
    runFrame();
    EXPECT_EQ(overlayMode, 1);
    EXPECT_TRUE(blinkSwitch->on);
    pushClick(22, 250);  // "Siege Map" at (16, 244)
    runFrame();
    // The two overlays share one mode, so choosing the second must also switch the first one off.
    EXPECT_EQ(overlayMode, 2);
    EXPECT_FALSE(blinkSwitch->on);
    EXPECT_TRUE(siegeSwitch->on);
    Frame f = readFrame();
    EXPECT_EQ(f.at(16 + 7, 244 + 10), 0xff555555u) << "Siege Map drawn checked";
    EXPECT_NE(f.at(16 + 7, 212 + 10), 0xff555555u) << "Blink Map drawn unchecked";
}

TEST(WindowTest, RightClicksAndKeysChangeNothing) {
    REQUIRE_DISPLAY();
    startWindow();
    // Remembers the state as it is and compares with it afterwards, so the test holds whichever
    // overlay or tab is active.
    int overlay = overlayMode;
    bool blink = blinkSwitch->on;
    int tab = tabBar()->selected;
    // The same spot where a left click turns on Blink Map, so the button alone makes the
    // difference.
    pushClick(22, 218, SDL_BUTTON_RIGHT);
    pushClick(100, 20, SDL_BUTTON_MIDDLE);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_q;
    // SDL copies the event into its queue, so a local variable is enough.
    SDL_PushEvent(&key);
    runFrame();
    EXPECT_EQ(overlayMode, overlay);
    EXPECT_EQ(blinkSwitch->on, blink);
    EXPECT_EQ(tabBar()->selected, tab);
    EXPECT_FALSE(quitRequested);
}

TEST(WindowTest, ResizeMovesTheToolbarAndSizesTheMessageList) {
    REQUIRE_DISPLAY();
    startWindow();
    // Sends the size as an event only; the real window follows further down. The checks up to
    // there concern the layout, which takes its numbers from the event.
    pushResize(1000, 700);
    runFrame();
    EXPECT_EQ(application->windowWidth, 1000);
    EXPECT_EQ(application->windowHeight, 700);
    EXPECT_EQ(theController->toolbar->y, 604);
    // The button keeps its distance of 12 pixels from the toolbar's top: 604 + 12 = 616.
    EXPECT_EQ(static_cast<UV::ImageButton*>(theController->toolbar->children[0])->bounds.y0, 616);
    EXPECT_EQ(theController->messageList->width, 240);
    EXPECT_EQ(theController->messageList->height, 628);
    EXPECT_EQ(application->rects.targetWidth, 1000);
    EXPECT_EQ(application->targetHeight, 700);
    // The pixels come from the real window, so it has to have the new size before the frame is
    // read.
    SDL_SetWindowSize(application->window, 1000, 700);
    Frame f = readFrame();
    ASSERT_EQ(f.width, 1000);
    EXPECT_EQ(f.at(5, 690), 0xffefefefu) << "toolbar at the new bottom";
    EXPECT_EQ(f.at(272, 690), 0xfffafafau) << "separator over the full height";

    // Takes both the layout and the window back to 640 x 480, and shows that shrinking moves the
    // toolbar as well.
    pushResize(640, 480);
    SDL_SetWindowSize(application->window, 640, 480);
    runFrame();
    EXPECT_EQ(theController->toolbar->y, 384);
}

TEST(WindowTest, DroppedMapIsAnalysedShownAndSavedThroughTheDialog) {
    REQUIRE_DISPLAY();
    startWindow();
    pushDrop("/tmp/notes.txt");
    runFrame();
    EXPECT_EQ(currentAnalysis, nullptr) << "a file that is not a map changes nothing";

    // A small map with two start locations, written to disk because a drop carries nothing but a
    // path. The blank in its file name must survive the way to the analysis.
    MapSpec layout(48, 40);
    layout.addStartLocation(8.5f, 8.5f);
    layout.addStartLocation(38.5f, 30.5f);
    layout.setMapName("enUS", "Window Test");
    std::string path = tempMapPath("window test.SC2Map");
    ASSERT_EQ(writeMap(path, layout), 0);
    pushDrop(path);
    runFrame();
    ASSERT_NE(currentAnalysis, nullptr) << "the drop did not reach analyzeMap";
    EXPECT_EQ(currentAnalysis->fileName, "window test.SC2Map");
    EXPECT_EQ(application->shownAnalysis, currentAnalysis.get());
    // The map view has four pixels for each grid point plus a fixed margin, 32 across and 240
    // down. The recorded size, the texture and the saved image are all compared with these two
    // numbers.
    int w = currentAnalysis->gridPointsWide * 4 + 32, h = currentAnalysis->gridPointsHigh * 4 + 240;
    EXPECT_GT(currentAnalysis->gridPointsWide, 0);
    EXPECT_EQ(application->mapTextureWidth, w);
    EXPECT_EQ(application->mapTextureHeight, h);
    // One entry for each start location. The index checked next starts at 1, the second location.
    EXPECT_EQ(theController->fromCombo->list->items.size(), 2u);
    EXPECT_EQ(theController->toIndex, 1);

    Frame f = readFrame();
    saveFrame(f, "dropped-map.png");
    ASSERT_NE(application->mapTexture, nullptr);
    int tw = 0, th = 0;
    // Asks SDL for the size of the texture itself, since the two members checked above only record
    // it.
    SDL_QueryTexture(application->mapTexture, nullptr, nullptr, &tw, &th);
    EXPECT_EQ(tw, w);
    EXPECT_EQ(th, h);
    const PixelArea placed = placedRect(application->placement, w, h);
    // The hint is looked for between x = 300 and 330. If the map covered that strip, its own white
    // pixels could be mistaken for the hint.
    ASSERT_GT(placed.x0, 330) << "this map leaves the hint's place free";
    EXPECT_NE(f.at((placed.x0 + placed.x1) / 2, placed.y0 + 5), 0xffa0a0a0u) << "the map texture is on the window";
    EXPECT_EQ(countPixels(f, 300, 10, 330, 34, 0xffffffffu), 0) << "no hint with a map shown";

    StandinChooser chooser;
    // The chosen name has no extension; the file is expected under the same name with .png added.
    std::string target = chooser.folder + "/exported";
    chooser.choose(target);
    saveImageAs(nullptr, nullptr);
    SDL_Surface* saved = IMG_Load((target + ".png").c_str());
    ASSERT_NE(saved, nullptr) << "no PNG at " << target << ".png";
    // The saved image has the full size of the map texture, however small the map is drawn on the
    // window.
    EXPECT_EQ(saved->w, w);
    EXPECT_EQ(saved->h, h);
    SDL_FreeSurface(saved);
    std::remove((target + ".png").c_str());

    testing::internal::CaptureStderr();
    // Calls savePng directly with a folder that does not exist. The failure must come back as -1
    // and as a warning that names the path, without ending the program.
    EXPECT_EQ(savePng("/nonexistent-folder/view.png"), -1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("Warning: ", 0), 0u) << err;
    EXPECT_NE(err.find("/nonexistent-folder/view.png"), std::string::npos);
}

TEST(WindowTest, DroppedGameGridsFileIsShownLikeAMap) {
    REQUIRE_DISPLAY();
    startWindow();
    // A 48 x 40 map of the game's grids: level 1, a raised level-2 block in
    // the east behind a cliff, two start locations.
    GameGrids grids;
    grids.mapName = "Grids Window";
    grids.width = 48;
    grids.height = 40;
    grids.x1 = 48;
    grids.y1 = 40;
    // All cells start open and at the lower height. The loop then raises columns 30 to 47 and
    // closes column 30 for walking and building, which makes it the cliff between the two levels.
    grids.pathing.assign(48 * 40, 1);
    grids.placement.assign(48 * 40, 1);
    grids.terrainHeight.assign(48 * 40, 191);
    for (int y = 0; y < 40; ++y)
        for (int x = 30; x < 48; ++x) {
            grids.terrainHeight[grids.cellIndex(x, y)] = 207;
            if (x == 30) grids.pathing[grids.cellIndex(x, y)] = grids.placement[grids.cellIndex(x, y)] = 0;
        }
    grids.startLocations = {{8.5f, 8.5f}, {38.5f, 30.5f}};
    const std::string path = tempMapPath("grids window.json");
    std::ofstream(path) << gameGridsJson(grids).dump();
    // Keeps what the analysis prints out of the test's output; the text is fetched below and
    // dropped.
    testing::internal::CaptureStdout();
    pushDrop(path);
    runFrame();
    testing::internal::GetCapturedStdout();
    ASSERT_NE(currentAnalysis, nullptr) << "the drop did not reach analyzeMap";
    EXPECT_EQ(currentAnalysis->fileName, "grids window.json");
    EXPECT_EQ(application->shownAnalysis, currentAnalysis.get());
    // The title uses the map name from inside the file, while fileName above comes from the path.
    EXPECT_STREQ(SDL_GetWindowTitle(application->window), "Tessary - Grids Window");
    EXPECT_EQ(theController->fromCombo->list->items.size(), 2u);
    runFrame();
    const Frame f = readFrame();
    saveFrame(f, "dropped-game-grids.png");
    const PixelArea placed = placedRect(application->placement, application->mapTextureWidth,
                                        application->mapTextureHeight);
    EXPECT_NE(f.at((placed.x0 + placed.x1) / 2, placed.y0 + 5), 0xffa0a0a0u) << "the map texture is on the window";
}

TEST(WindowTest, RealMapIsShown) {
    REQUIRE_DISPLAY();
    std::string path = std::string(TESSARY_MAPS_DIR) + "/Simple64.SC2Map";
    struct stat st;
    // The map is not made by the test, so its absence skips the test instead of failing it.
    if (stat(path.c_str(), &st) != 0) GTEST_SKIP() << "Real map not found: " << path;
    startWindow();
    pushDrop(path);
    runFrame();
    ASSERT_NE(currentAnalysis, nullptr);
    EXPECT_EQ(application->shownAnalysis, currentAnalysis.get());
    // Compared with the analysis and not with a fixed number, so nothing about the map's content
    // is assumed.
    EXPECT_EQ(theController->layerCombo->list->items.size(), currentAnalysis->startLocations.size());
    runFrame();
    Frame f = readFrame();
    saveFrame(f, "simple64.png");
    EXPECT_NE(application->mapTexture, nullptr);
}

TEST(WindowTest, QuitEndsTheLoopWithStatusZero) {
    REQUIRE_DISPLAY();
    startWindow();
    // The event must be in the queue before runMainLoop is called, because the call returns only
    // when the loop ends.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(runMainLoop(), 0);
    EXPECT_TRUE(quitRequested);
}

TEST(ProgramTest, ClosingTheProgramExitsWithStatusZero) {
    REQUIRE_DISPLAY();
    useTemporarySettingsFolder();  // the program writes its settings when it closes
    // The started program inherits the working directory, so it is changed here before the spawn.
    ASSERT_EQ(chdir(TESSARY_RUNTIME_DIR), 0);
    const char* program = TESSARY_PROGRAM;
    // The argument list must end with a null pointer. The cast is needed because posix_spawn takes
    // pointers to non-const characters.
    char* argv[] = {const_cast<char*>(program), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program, nullptr, nullptr, argv, environ), 0);
    // A SIGTERM that arrives before SDL has installed its handler would kill the program, and
    // WIFEXITED below would then be false.
    usleep(2000000);  // time to open the window and enter the loop
    // SDL turns SIGTERM into SDL_QUIT, the same event as closing the window.
    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The exit status has a meaning only if the program ended by itself, so this is checked first.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(StartupDeathTest, VideoSystemFailureIsReportedAndEndsTheProgram) {
    // In this style Google Test starts the test program afresh for the child instead of continuing
    // from a bare fork, which matters when libraries may have started threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in a child process, so the changed environment does not reach other tests.
    // The exit codes tell the outcomes apart: 3 if the folder could not be entered, 0 if startUp
    // came back although it should not, and 255 for the expected end. The text must appear on
    // standard error.
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "no-such-video-driver", 1);
            useTemporarySettingsFolder();
            if (chdir(TESSARY_RUNTIME_DIR) != 0) std::exit(3);
            startUp(".");
            std::exit(0);
        },
        testing::ExitedWithCode(255), "Could not start the video system: ");
}

TEST(StartupDeathTest, WithoutAnAcceleratedRendererTheSoftwareRendererIsUsed) {
    // SDL's "dummy" video driver offers windows but no accelerated renderer.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Here success is exit code 0 together with the message. Codes 3, 4 and 5 name the step that
    // failed: the folder, the query of the renderer, or a renderer that is not the software one. A
    // frame is run before leaving, to show that this renderer also draws.
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            useTemporarySettingsFolder();
            if (chdir(TESSARY_RUNTIME_DIR) != 0) std::exit(3);
            startUp(".");
            SDL_RendererInfo info;
            if (SDL_GetRendererInfo(application->renderer, &info) != 0) std::exit(4);
            if (!(info.flags & SDL_RENDERER_SOFTWARE)) std::exit(5);
            runFrame();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "using the software renderer");
}

TEST(StartupDeathTest, MapTextureFailureIsReportedAndEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Sets the shown analysis and the texture size by hand, so that drawFrame has to create the
    // texture without any map being loaded. 1 << 20 is 1048576, the number expected in the
    // message. Reaching the exit with 0 would mean that the failure was passed over, and the test
    // fails.
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            useTemporarySettingsFolder();
            if (chdir(TESSARY_RUNTIME_DIR) != 0) std::exit(3);
            startUp(".");
            static MapAnalysis impossible("", "huge", "huge.SC2Map");
            application->shownAnalysis = &impossible;
            application->mapTextureWidth = 1 << 20;  // far beyond any texture or memory
            application->mapTextureHeight = 1 << 20;
            drawFrame();
            std::exit(0);
        },
        testing::ExitedWithCode(255), "Could not create the 1048576 x 1048576 map texture");
}

}  // namespace
