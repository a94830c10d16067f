// Moving about a map in the real window under an X display: the fitted
// view, wheel zoom around the mouse, right- and middle-button panning,
// Home and F, the cell readout, the message strip, the title, the keys, and
// that zooming and panning reuse the drawn map while a toggle redraws it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/application.h"
#include "app/image_export.h"
#include "app/load_messages.h"
#include "app/open_map.h"
#include "grid/map_analysis.h"
#include "render/display_toggles.h"
#include "plateau_map.h"
#include "standin_chooser.h"
#include "tests/support/map_builder.h"
#include "ui/controller.h"
#include "window_driver.h"

namespace {

// Feeds synthetic mouse, key, resize and drop events to the real window, runs frames, and compares
// placement values and pixels read back from the screen. Events take effect in runFrame, so a test
// pushes them, runs a frame and only then looks. The window and the application's globals outlive
// a single test, so tests restore the size, view or toggles they changed. Reuse of the drawn map
// is proved by painting a mark into its texture and looking for it later. Literal coordinates rely
// on a window of 640 by 480.
const uint32_t kGrey = 0xffa0a0a0u;  // the window's background

// The plateau map (plateau_map.h), written once per test process.
std::string plateauMap() {
    static std::string path;
    if (path.empty()) {
        const MapSpec layout = plateauLayout("Navigation Plateau");
        path = tempMapPath("navigation plateau.SC2Map");
        if (writeMap(path, layout) != 0) ADD_FAILURE() << "could not write " << path;
    }
    return path;
}

// Opens a map as the command line or a drop does, then draws it.
void showMap(const std::string& path) {
    testing::internal::CaptureStdout();
    openMap(path);
    testing::internal::GetCapturedStdout();
    runFrame();
}

// The window pixel over the centre of grid cell (i, j) of the shown map.
void windowPointOfCell(int i, int j, int& x, int& y) {
    const ViewPlacement& view = application->placement;
    const float textureX = 16.0f + 4.0f * (float)i + 2.0f;
    const float textureY = 160.0f + 4.0f * (float)(application->shownAnalysis->gridHeight - j) + 2.0f;
    x = (int)std::floor(view.left + textureX * view.scale);
    y = (int)std::floor(view.top + textureY * view.scale);
}

// The map texture as "Save Image..." writes it, in ARGB.
struct SavedView {
    SDL_Surface* surface = nullptr;
    SavedView() {
        const std::string path = std::string(TESSARY_ARTIFACTS_DIR) + "/navigation-saved.png";
        mkdir(TESSARY_ARTIFACTS_DIR, 0755);
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and can't be
        // used in a constructor. Callers see a failed load as a null surface.
        EXPECT_EQ(savePng(path.c_str()), 0);
        SDL_Surface* loaded = IMG_Load(path.c_str());
        // One fixed pixel format lets at() read whole 32-bit values that compare directly with
        // window pixels.
        if (loaded) surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
    }
    ~SavedView() { SDL_FreeSurface(surface); }
    uint32_t at(int x, int y) const {
        // The pitch is in bytes and may exceed the row's width, so the row is found by byte and
        // the column by 32-bit pixel. Alpha is forced to opaque to match the colours tests compare
        // with. Coordinates are not range-checked.
        return ((const uint32_t*)((const uint8_t*)surface->pixels + (size_t)y * surface->pitch))[x] | 0xff000000u;
    }
};

// Puts a magenta square into the map texture's top-left corner: it stays
// until the map view is drawn into the texture again.
void markTexture() {
    SDL_Renderer* renderer = application->renderer;
    SDL_SetRenderTarget(renderer, application->mapTexture);
    SDL_SetRenderDrawColor(renderer, 255, 0, 255, 255);
    SDL_Rect mark{0, 0, 8, 8};
    SDL_RenderFillRect(renderer, &mark);
    // A null target sends later drawing back to the window instead of the map texture.
    SDL_SetRenderTarget(renderer, nullptr);
}

TEST(Navigation, FittedRealMapFillsTheAreaOnOneAxisAndIsCentred) {
    REQUIRE_DISPLAY();
    const std::string map = std::string(TESSARY_MAPS_DIR) + "/PylonAIE.SC2Map";
    struct stat st;
    // Skips instead of failing when the map isn't there, as this test depends on a file it doesn't
    // make itself.
    if (stat(map.c_str(), &st) != 0) GTEST_SKIP() << "shared map " << map << " is absent";
    startWindow();
    for (int size : {0, 1}) {
        const int w = size ? 1000 : 640, h = size ? 700 : 480;
        SDL_SetWindowSize(application->window, w, h);
        // The event is pushed by hand so that the new size is handled in the next frame without
        // waiting for the window system.
        pushResize(w, h);
        // Opened at the first size only, so the second round checks that an already shown map is
        // fitted anew after a resize.
        if (size == 0) showMap(map);
        runFrame();
        ASSERT_NE(application->shownAnalysis, nullptr);
        const PixelArea area = mapArea();
        const PixelArea placed = placedRect(application->placement, application->mapTextureWidth,
                                            application->mapTextureHeight);
        const bool fillsWidth = placed.x0 == area.x0 && placed.x1 == area.x1;
        const bool fillsHeight = placed.y0 == area.y0 && placed.y1 == area.y1;
        EXPECT_TRUE(fillsWidth || fillsHeight) << "window " << w << " x " << h;
        // The left and right gaps may differ by one pixel, because an odd remainder can't be
        // halved: 51 spare pixels split into 25 and 26.
        EXPECT_LE(std::abs((placed.x0 - area.x0) - (area.x1 - placed.x1)), 1) << "centred across";
        EXPECT_LE(std::abs((placed.y0 - area.y0) - (area.y1 - placed.y1)), 1) << "centred up and down";

        const Frame f = readFrame();
        saveFrame(f, size ? "fitted-pylon-1000.png" : "fitted-pylon-640.png");
        const int midX = (placed.x0 + placed.x1) / 2, midY = (placed.y0 + placed.y1) / 2;
        // The texture's margin is black; the window around it grey.
        EXPECT_NE(f.at(midX, area.y0), kGrey) << "the map reaches the area's top";
        EXPECT_NE(f.at(midX, area.y1 - 1), kGrey) << "and its bottom";
        EXPECT_NE(f.at(placed.x0 + 1, midY), kGrey);
        EXPECT_NE(f.at(placed.x1 - 2, midY), kGrey);
        // Looks beside the map only where it leaves at least two pixels free; a map that fills the
        // width has no grey there.
        if (placed.x0 - 2 >= area.x0) {
            EXPECT_EQ(f.at(placed.x0 - 2, midY), kGrey) << "nothing beside the map";
            EXPECT_EQ(f.at(placed.x1 + 1, midY), kGrey);
        }
    }
    // Later tests use 640 and 480 as literals, so the window goes back to that size.
    SDL_SetWindowSize(application->window, 640, 480);
    pushResize(640, 480);
    runFrame();
}

TEST(Navigation, WheelZoomsAroundTheMouseAndReusesTheDrawnMap) {
    REQUIRE_DISPLAY();
    startWindow();
    showMap(plateauMap());
    const ViewPlacement fitted = application->placement;
    ASSERT_GE(fitted.scale, 1.0f) << "this map is shown with sharp cells, so pixels compare exactly";
    int mouseX = 0, mouseY = 0;
    windowPointOfCell(20, 20, mouseX, mouseY);
    pushMotion(mouseX, mouseY);
    runFrame();
    const Frame before = readFrame();
    // Marked after the first frame was read and before the zoom, so the mark survives only if
    // zooming leaves the texture alone.
    markTexture();

    pushWheel(2);
    runFrame();
    // Each wheel step multiplies the scale by 1.25, so two steps give 1.5625 times the fitted
    // scale.
    EXPECT_FLOAT_EQ(application->placement.scale, fitted.scale * 1.25f * 1.25f);
    const Frame after = readFrame();
    saveFrame(after, "zoomed-plateau.png");
    EXPECT_EQ(after.at(mouseX, mouseY), before.at(mouseX, mouseY)) << "the point under the mouse stays";

    // Every window pixel shows the texture pixel the placement puts there.
    SavedView saved;
    ASSERT_NE(saved.surface, nullptr);
    EXPECT_EQ(saved.at(2, 2), 0xffff00ffu) << "zooming drew the map view again instead of reusing it";
    const PixelArea area = mapArea();
    int checked = 0, wrong = 0;
    // The steps of 17 and 13 sample the area sparsely and fall on varying offsets within the
    // cells, while 3 pixels at the borders are left out.
    for (int y = area.y0 + 3; y < area.y1 - 3; y += 17)
        for (int x = area.x0 + 3; x < area.x1 - 3; x += 13) {
            float tx = 0, ty = 0;
            // Half a pixel is added to map the centre of the window pixel, which keeps the result
            // away from the edge between two texture pixels.
            windowToTexture(application->placement, (float)x + 0.5f, (float)y + 0.5f, tx, ty);
            const int cx = (int)std::floor(tx), cy = (int)std::floor(ty);
            // Skips points outside the texture and on its outermost pixels, so that the search one
            // pixel around each point stays inside the surface.
            if (cx < 1 || cy < 1 || cx >= saved.surface->w - 1 || cy >= saved.surface->h - 1) continue;
            // Rounding of the drawn rectangle may shift sampling by one texture pixel.
            bool match = false;
            for (int dy = -1; dy <= 1 && !match; ++dy)
                for (int dx = -1; dx <= 1 && !match; ++dx) match = after.at(x, y) == saved.at(cx + dx, cy + dy);
            ++checked;
            wrong += !match;
        }
    // Without a minimum of compared points, a view that shows no map at all would pass with zero
    // wrong ones.
    EXPECT_GT(checked, 100);
    EXPECT_EQ(wrong, 0) << "window pixels that show no texture pixel near where the placement puts them";

    pushWheel(-10);
    runFrame();
    EXPECT_FLOAT_EQ(application->placement.scale, fitted.scale) << "zooming out stops at the fitted view";
    EXPECT_FLOAT_EQ(application->placement.left, fitted.left);
    pushWheel(40);
    runFrame();
    // The texture holds 4 pixels per cell, so a scale of 4 makes 16 on screen. Forty steps would
    // go far beyond that without the limit.
    EXPECT_FLOAT_EQ(application->placement.scale, 4.0f) << "zooming in stops at 16 pixels per cell";
    // Fits the view again, so the next test doesn't start zoomed in.
    pushKey(SDLK_HOME);
    runFrame();
}

TEST(Navigation, RightOrMiddleDragMovesTheViewAndATogglesRedrawsTheMap) {
    REQUIRE_DISPLAY();
    startWindow();
    showMap(plateauMap());
    for (Uint8 button : {(Uint8)SDL_BUTTON_RIGHT, (Uint8)SDL_BUTTON_MIDDLE}) {
        int x = 0, y = 0;
        windowPointOfCell(28, 20, x, y);
        pushMotion(x, y);
        // Zooms in first, so that the map is larger than the area and has room to be dragged.
        pushWheel(3);
        runFrame();
        markTexture();
        const ViewPlacement zoomed = application->placement;
        const Frame before = readFrame();
        pushButton(SDL_MOUSEBUTTONDOWN, x, y, button);
        // The drag comes in two moves, which must add up to 40 left and 30 up in total; applying
        // only the last step would give 20 and 20.
        pushMotion(x - 20, y - 10);
        pushMotion(x - 40, y - 30);
        pushButton(SDL_MOUSEBUTTONUP, x - 40, y - 30, button);
        pushMotion(x - 80, y - 60);  // released: no more panning
        runFrame();
        EXPECT_FLOAT_EQ(application->placement.left, zoomed.left - 40.0f) << "button " << (int)button;
        EXPECT_FLOAT_EQ(application->placement.top, zoomed.top - 30.0f);
        const Frame after = readFrame();
        const PixelArea area = mapArea();
        // Where the map reaches beyond the area, a renderer may crop the
        // texture to whole texture pixels, so the content can land up to one
        // texture pixel (about two window pixels here) from the exact shift.
        int compared = 0, moved = 0;
        // Starts far enough in that the shifted point stays inside the area: 42 - 30 - 2 leaves 10
        // pixels at the top, and 52 - 40 - 2 leaves 10 at the left.
        for (int py = area.y0 + 42; py < area.y1 - 2; py += 11)
            for (int px = area.x0 + 52; px < area.x1 - 2; px += 7) {
                bool found = false;
                // Accepts a match up to two pixels away in each direction, a block of 5 by 5
                // around the expected place.
                for (int dy = -2; dy <= 2 && !found; ++dy)
                    for (int dx = -2; dx <= 2 && !found; ++dx)
                        found = after.at(px - 40 + dx, py - 30 + dy) == before.at(px, py);
                ++compared;
                // Counts the points for which no match was found, despite the name.
                moved += !found;
            }
        EXPECT_GT(compared, 500);
        EXPECT_EQ(moved, 0) << "points whose content is not 40, 30 pixels up and left after the drag";
        SavedView saved;
        EXPECT_EQ(saved.at(2, 2), 0xffff00ffu) << "panning drew the map view again";

        // Each round tests one of the two keys, and both leave the view fitted for the next round.
        pushKey(button == SDL_BUTTON_RIGHT ? SDLK_HOME : SDLK_f);  // Home and F fit again
        runFrame();
        // The expected placement is computed anew from the current area and texture size, not
        // taken from an earlier frame.
        const ViewPlacement refit = fitView(mapArea(), application->mapTextureWidth, application->mapTextureHeight);
        EXPECT_FLOAT_EQ(application->placement.scale, refit.scale);
        EXPECT_FLOAT_EQ(application->placement.left, refit.left);
        EXPECT_FLOAT_EQ(application->placement.top, refit.top);
    }

    // A display toggle is what draws the map view again.
    showBases = !showBases;
    runFrame();
    SavedView redrawn;
    EXPECT_EQ(redrawn.at(2, 2), 0xff000000u) << "the toggle did not redraw the map view";
    // Undoes the changed toggle, which is global and would alter the pixels of later tests.
    resetDisplayToggles();
}

TEST(Navigation, ReadoutFollowsTheMouseOverCellsAndEmptiesWhenItLeaves) {
    REQUIRE_DISPLAY();
    startWindow();
    showMap(plateauMap());
    const int stripTop = application->windowHeight - readoutStripHeight();
    ASSERT_GT(readoutStripHeight(), 40);
    struct Cell {
        int i, j;
        const char* first;
        const char* last;
    } cells[] = {{6, 6, "x 10 y 10   cliff level 1", ": 2.8 cells, 0.7 s"},  // 2.8 / 3.9375 s
                 {46, 36, "x 50 y 40   cliff level 2", ": unreachable"}};
    Frame frames[2];
    for (int k = 0; k < 2; ++k) {
        // Both cells lie 4 columns and 4 rows from the map coordinates in their texts: grid cell
        // (6, 6) reads as x 10 y 10. The travel time divides by 3.9375 cells per second: 2.8 /
        // 3.9375 = 0.71, shown as 0.7 s.
        int x = 0, y = 0;
        windowPointOfCell(cells[k].i, cells[k].j, x, y);
        pushMotion(x, y);
        runFrame();
        const std::array<std::string, 3>& lines = currentReadout();
        // The first line must begin with the expected text, while the last line need only contain
        // its part.
        EXPECT_EQ(lines[0].rfind(cells[k].first, 0), 0u) << lines[0];
        EXPECT_NE(lines[2].find(cells[k].last), std::string::npos) << lines[2];
        frames[k] = readFrame();
        EXPECT_GT(countPixels(frames[k], kMapAreaLeft, stripTop, 640, 480, 0xff000000u), 100) << "black text";
    }
    saveFrame(frames[1], "readout-plateau.png");
    int differing = 0;
    // Compares the strips pixel by pixel, because two readouts with correct strings could still be
    // drawn only once.
    for (int y = stripTop; y < 480; ++y)
        for (int x = kMapAreaLeft; x < 640; ++x) differing += frames[0].at(x, y) != frames[1].at(x, y);
    EXPECT_GT(differing, 50) << "the strip shows the same text over both cells";

    pushWindowEvent(SDL_WINDOWEVENT_LEAVE);
    runFrame();
    EXPECT_TRUE(currentReadout()[0].empty());
    const Frame left = readFrame();
    // Exactly zero black pixels, so the old text must be wiped from the window and not merely
    // emptied in memory.
    EXPECT_EQ(countPixels(left, kMapAreaLeft, stripTop, 640, 480, 0xff000000u), 0) << "text left in the strip";
}

TEST(Navigation, DamagedMapShowsWhyInTheWindowAndTheNextLoadClearsIt) {
    REQUIRE_DISPLAY();
    startWindow();
    const std::string damaged = tempMapDirectory() + "damaged.SC2Map";
    {
        std::ofstream out(damaged, std::ios::binary);
        // The file begins like an MPQ archive but holds none, so opening it gets past a check of
        // the first bytes and must fail later.
        out << "MPQ\x1a and then no archive at all";
    }
    testing::internal::CaptureStderr();
    showMap(damaged);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Could not open damaged.SC2Map"), std::string::npos) << "the terminal hears it too";
    // The map shown by an earlier test must be gone as well, and the title falls back to the plain
    // program name.
    EXPECT_EQ(application->shownAnalysis, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(application->window), "Tessary");
    ASSERT_FALSE(lastLoadMessages.failure.empty());
    const Frame f = readFrame();
    saveFrame(f, "damaged-map.png");
    const int strip = messageStripHeight();
    ASSERT_GT(strip, 10);
    EXPECT_EQ(f.at(630, 2), 0xff8c2b2bu) << "the failure strip";
    EXPECT_GT(countPixels(f, kMapAreaLeft, 0, 640, strip, 0xffffffffu), 100) << "its white text";
    // Counts white pixels in a band just below the strip, where the empty view has its hint.
    EXPECT_GT(countPixels(f, 300, strip + 8, 560, strip + 34, 0xffffffffu), 100) << "the hint below it";

    // The program goes on: the next map opens, with its name in the title.
    MapSpec next(40, 40);
    next.addStartLocation(10.5f, 10.5f);
    next.addStartLocation(30.5f, 30.5f);
    next.setMapName("enUS", "After The Damage");  // a name no earlier load used, which would be warned about
    const std::string nextPath = tempMapPath("after.SC2Map");
    ASSERT_EQ(writeMap(nextPath, next), 0);
    pushDrop(nextPath);
    // The drop is handled inside runFrame, so the loader's progress lines appear there and are
    // captured around it.
    testing::internal::CaptureStdout();
    runFrame();
    testing::internal::GetCapturedStdout();
    runFrame();
    ASSERT_NE(application->shownAnalysis, nullptr);
    // The streamed text is evaluated only if the check fails, so back() is not called on an empty
    // list of lines.
    EXPECT_TRUE(lastLoadMessages.empty()) << messageStripLines(lastLoadMessages).back();
    EXPECT_EQ(messageStripHeight(), 0);
    EXPECT_STREQ(SDL_GetWindowTitle(application->window), "Tessary - After The Damage");
    const Frame cleared = readFrame();
    EXPECT_NE(cleared.at(630, 2), 0xff8c2b2bu);
}

TEST(Navigation, KeysOpenSaveAndReload) {
    REQUIRE_DISPLAY();
    startWindow();
    StandinChooser chooser;
    chooser.choose(plateauMap());
    // Removes any analysis left by an earlier test, so that finding one afterwards proves the key
    // worked.
    currentAnalysis.reset();
    pushKey(SDLK_o, KMOD_LCTRL);
    testing::internal::CaptureStdout();
    runFrame();
    testing::internal::GetCapturedStdout();
    ASSERT_NE(currentAnalysis, nullptr) << "Ctrl+O did not open the chosen map";
    EXPECT_EQ(currentAnalysis->fileName, "navigation plateau.SC2Map");

    const std::string image = chooser.folder + "/keys";
    chooser.choose(image);
    // Uses the right Ctrl key where opening used the left one, so both are covered.
    pushKey(SDLK_s, KMOD_RCTRL);
    runFrame();
    // The chosen name has no extension; the file is found only if ".png" was appended on the way.
    SDL_Surface* saved = IMG_Load((image + ".png").c_str());
    ASSERT_NE(saved, nullptr) << "Ctrl+S saved nothing";
    EXPECT_EQ(saved->w, application->mapTextureWidth) << "the whole map view at its own size";
    EXPECT_EQ(saved->h, application->mapTextureHeight);
    SDL_FreeSurface(saved);
    std::remove((image + ".png").c_str());

    const uint64_t generation = application->configGeneration;
    pushKey(SDLK_F5);
    testing::internal::CaptureStderr();  // a reload meets every entry again and says so
    runFrame();
    testing::internal::GetCapturedStderr();
    // The counter must rise by exactly one, so a key press that reloads twice fails too.
    EXPECT_EQ(application->configGeneration, generation + 1) << "F5 reloads the configuration";
    pushKey(SDLK_q);  // without Ctrl nothing happens
    runFrame();
    EXPECT_FALSE(quitRequested);
}

TEST(NavigationDeathTest, CtrlQEndsTheProgramWithStatusZero) {
    REQUIRE_DISPLAY();
    // In this style the child process starts the test program afresh instead of going on from a
    // fork, so it builds its own window and shares no display connection with the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code carries both conditions: 0 only if the main loop returned 0 and the quit
    // request was set, otherwise 7. Ending the loop for another reason therefore fails the test.
    EXPECT_EXIT(
        {
            startWindow();
            pushKey(SDLK_q, KMOD_LCTRL);
            std::exit(runMainLoop() == 0 && quitRequested ? 0 : 7);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace

// Maps damaged inside a sound archive, dropped on the window one after the
// other: the program goes on, a map that cannot be loaded leaves nothing of
// itself on screen, one that loads in part is shown with its warnings, and a
// good map after them all works.
TEST(Navigation, DamagedMapsDroppedOneAfterTheOtherLeaveTheWindowWorking) {
    REQUIRE_DISPLAY();
    startWindow();
    // Makes a fresh undamaged layout on each call, so damage done in one case can't carry over to
    // the next.
    auto good = [] {
        MapSpec layout(40, 40);
        layout.addStartLocation(10.5f, 10.5f);
        layout.addStartLocation(30.5f, 30.5f);
        return layout;
    };
    struct Damaged {
        const char* name;
        // A plain function pointer, so the lambdas in the table can't capture anything and change
        // only the layout they are given.
        void (*damage)(MapSpec&);
        bool shown;              ///< loads in part and is shown
        const char* message;     ///< expected in the strip
    };
    const Damaged cases[] = {
        {"no MapInfo", [](MapSpec& m) { m.omitFiles.insert("MapInfo"); }, false, "Could not open"},
        {"height map cut short", [](MapSpec& m) { m.rawFiles["t3HeightMap"] = {'H', 'M', 'A', 'P', 0, 0, 0}; },
         false, "Could not open"},
        {"Objects nested without end",
         [](MapSpec& m) {
             std::string bomb = "<PlacedObjects Version=\"27\">";
             // Each round opens an element whose closing tag stands inside a CDATA section, where
             // it is mere text. Nothing is closed, so a parser meets elements nested 100000 deep.
             for (int i = 0; i < 100000; ++i) bomb += "<a><![CDATA[</a>]]>";
             m.rawFiles["Objects"] = std::vector<uint8_t>(bomb.begin(), bomb.end());
         },
         true, "Could not parse Objects"},
        {"painted layer of the wrong size", [](MapSpec& m) { m.rawFiles["CellAttribute_Pnp"] = {0, 1, 2}; }, true,
         "CellAttribute_Pnp has 3 bytes"},
    };
    int n = 0;
    for (const Damaged& c : cases) {
        SCOPED_TRACE(c.name);
        MapSpec layout = good();
        // The counter gives each case its own map name, since a repeated name would add a warning
        // to the strip.
        layout.setMapName("enUS", std::string("Damaged ") + std::to_string(++n));
        // Applied after the good layout is complete, so each map has just the one defect of its
        // case.
        c.damage(layout);
        const std::string path = tempMapPath("damaged-" + std::to_string(n) + ".SC2Map");
        ASSERT_EQ(writeMap(path, layout), 0);
        pushDrop(path);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        runFrame();
        runFrame();
        testing::internal::GetCapturedStderr();
        testing::internal::GetCapturedStdout();
        // The same check covers both kinds: an unusable map leaves none shown, not even the one
        // from the case before, and a partly loaded one is shown.
        EXPECT_EQ(application->shownAnalysis != nullptr, c.shown);
        bool found = lastLoadMessages.failure.find(c.message) != std::string::npos;
        // The expected text may be the failure or one of the warning lines, depending on whether
        // the map was still shown.
        for (const std::string& line : lastLoadMessages.latestLines) found = found || line.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << "the strip should say " << c.message;
        const Frame f = readFrame();
        EXPECT_GT(messageStripHeight(), 10);
        if (!c.shown) {
            // Nothing of a map below the strips: the map area is the plain background.
            const uint32_t background = f.at(kMapAreaLeft + 40, messageStripHeight() + 60);
            // Each pixel of the region must equal one sampled background pixel. Its height runs
            // from the strip plus 40 down to 400, which gives the 360 less the strip in the
            // expected count; the 40 pixels skipped hold the hint.
            EXPECT_EQ(countPixels(f, kMapAreaLeft, messageStripHeight() + 40, 640, 400, background),
                      (640 - kMapAreaLeft) * (360 - messageStripHeight()))
                << "a half-drawn analysis";
        }
    }
    // Ends with a whole map, so that state left over from the damaged ones would show up as a
    // message, a missing map or a wrong title.
    MapSpec layout = good();
    layout.setMapName("enUS", "Whole Again");
    const std::string path = tempMapPath("whole-again.SC2Map");
    ASSERT_EQ(writeMap(path, layout), 0);
    showMap(path);
    runFrame();
    ASSERT_NE(application->shownAnalysis, nullptr);
    EXPECT_TRUE(lastLoadMessages.empty());
    EXPECT_STREQ(SDL_GetWindowTitle(application->window), "Tessary - Whole Again");
}
