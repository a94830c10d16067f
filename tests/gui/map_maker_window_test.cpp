// What map makers see in the real window, read back pixel by pixel: travel
// times on the game's clock and resource totals of the game's amounts, and a
// map that is analysed again by itself when its file is saved, with the view
// kept.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "app/application.h"
#include "app/first_start.h"
#include "app/load_messages.h"
#include "app/map_watch.h"
#include "app/open_map.h"
#include "app/recent_maps.h"
#include "app/settings_file.h"
#include "grid/map_analysis.h"
#include "render/display_toggles.h"
#include "tests/support/two_player_map.h"
#include "ui/controller.h"
#include "window_driver.h"

namespace {

/// The message strip's background while it holds no failure.
constexpr uint32_t kStripBackground = 0xff4a4a4au;

std::string formatted(const char* format, double a, double b) {
    char text[128];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

/// The path block's ground line for a length, its time a worker's on the
/// game's clock at Faster (3.9375 cells per second).
std::string groundLine(float length) {
    return formatted("Ground: %.1f (Probe: %.1fs)", length, length / 3.9375f);
}

/// Opens `path` with the loader's progress lines kept off the test's output.
int openQuietly(const std::string& path) {
    testing::internal::CaptureStdout();
    const int opened = openMap(path);
    testing::internal::GetCapturedStdout();
    return opened;
}

/// Runs frames until `done` holds or `seconds` have passed; whether it held.
template <typename Condition>
bool runFramesUntil(Condition done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    testing::internal::CaptureStdout();
    bool held = false;
    while (!(held = done()) && std::chrono::steady_clock::now() < deadline) {
        runFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    testing::internal::GetCapturedStdout();
    return held;
}

/// The two-player map with one field of its first main holding an amount of its own.
MapSpec clockMap(const char* name) {
    TwoPlayerOptions options;
    options.name = name;
    options.secondNaturalMinerals = "MineralField750";
    MapSpec layout = twoPlayerMap(options);
    // As wide as the whole map, so that the summary's texts end left of the path block's.
    layout.setPlayable(0, 8, 128, 88);
    for (UnitSpec& unit : layout.units)
        if (unit.type == "MineralField") {
            unit.resources = "1000";
            break;
        }
    return layout;
}

TEST(MapMakerWindow, TravelTimesAreOnTheGamesClockAndTotalsOfTheGamesAmounts) {
    REQUIRE_DISPLAY();
    startWindow();
    resetDisplayToggles();
    showPathing = true;
    const std::string path = tempMapPath("clock window.SC2Map");
    ASSERT_EQ(writeMap(path, clockMap("Clock Test")), 0);
    ASSERT_EQ(openQuietly(path), 0);
    runFrame();
    const Frame view = readMapTexture();
    saveFrame(view, "clock-and-amounts.png");

    // 23 fields of 1800 and one of its own 1000 for the first player; 16 of
    // 1800 and 8 MineralField750 of 900 for the second; 12 geysers of 2250.
    EXPECT_TRUE(containsImage(view, renderedText(2, "78400 M   27000 G   "))) << "the summary's total resources";
    EXPECT_FALSE(containsImage(view, renderedText(2, "65500 M   30000 G   "))) << "the amounts of the older game";

    const PathData& paths = application->paths;
    ASSERT_GT(paths.groundPathLength, 10.0f);
    ASSERT_LT(paths.groundPathLength, 1000.0f) << "the two mains are joined by ground";
    EXPECT_TRUE(containsImage(view, renderedText(2, groundLine(paths.groundPathLength)))) << groundLine(paths.groundPathLength);
    const std::string air = formatted("Air: %.1f (Overlord: %.1fs)", paths.airPathLength, paths.airPathLength / 0.8204f);
    const std::string cliff = formatted("Cliff: %.1f (Reaper: %.1fs)", paths.cwalkPathLength, paths.cwalkPathLength / 5.25f);
    EXPECT_TRUE(containsImage(view, renderedText(2, air))) << air;
    EXPECT_TRUE(containsImage(view, renderedText(2, cliff))) << cliff;
    const std::string normalClock =
        formatted("Ground: %.1f (Probe: %.1fs)", paths.groundPathLength, paths.groundPathLength / 2.8125f);
    EXPECT_FALSE(containsImage(view, renderedText(2, normalClock))) << "seconds at the game's Normal speed";
    resetDisplayToggles();
}

TEST(MapMakerWindow, ASavedMapIsAnalysedAgainWithTheViewKept) {
    REQUIRE_DISPLAY();
    startWindow();
    resetDisplayToggles();
    const std::string path = tempMapPath("reload window.SC2Map");
    const MapSpec before = clockMap("Reload Test");
    ASSERT_EQ(writeMap(path, before), 0);
    ASSERT_EQ(openQuietly(path), 0);
    runFrame();

    // A view of the user's own: closer in and moved, other layers, the path
    // back from the second main and the second start location's influence.
    const PixelArea area = mapArea();
    pushMotion((area.x0 + area.x1) / 2, (area.y0 + area.y1) / 2);
    pushWheel(2);
    pushButton(SDL_MOUSEBUTTONDOWN, 500, 300, SDL_BUTTON_RIGHT);
    pushMotion(460, 280);
    pushButton(SDL_MOUSEBUTTONUP, 460, 280, SDL_BUTTON_RIGHT);
    runFrame();
    for (const char* caption : {"Regions", "Openness"}) {
        UV::Switch* toggle = layersSwitch(caption);
        ASSERT_NE(toggle, nullptr) << caption;
        pushClick((toggle->bounds.x0 + toggle->bounds.x1) / 2, (toggle->bounds.y0 + toggle->bounds.y1) / 2);
        runFrame();
    }
    ASSERT_TRUE(showRegions && !showOpenness);
    showPathing = true;  // on the Path tab
    theController->fromCombo->select(1);
    theController->toCombo->select(0);
    theController->layerCombo->select(1);
    runFrame();
    const ViewPlacement placement = application->placement;
    ASSERT_GT(placement.scale, placement.fittedScale) << "the view was not zoomed";
    const DisplayToggles toggles = currentDisplayToggles();
    const uint64_t shownSerial = currentAnalysis->serial;
    const float groundBefore = application->paths.groundPathLength;
    ASSERT_LT(groundBefore, 1000.0f);
    EXPECT_TRUE(containsImage(readMapTexture(), renderedText(2, groundLine(groundBefore))));

    // Saved again with the first main's ramp gone: no ground path between the mains.
    MapSpec after = before;
    after.ramps.erase(after.ramps.begin());
    ASSERT_EQ(writeMap(path, after), 0);
    const bool reloaded = runFramesUntil([&] { return currentAnalysis->serial != shownSerial; }, 2.0);
    ASSERT_TRUE(reloaded) << "the saved map was not analysed again within two seconds";
    runFrame();
    EXPECT_EQ(application->shownAnalysis, currentAnalysis.get());
    const float groundAfter = application->paths.groundPathLength;
    EXPECT_GT(groundAfter, 8999999.0f) << "the first main still has a way down";
    const Frame view = readMapTexture();
    EXPECT_TRUE(containsImage(view, renderedText(2, groundLine(groundAfter)))) << groundLine(groundAfter);
    EXPECT_FALSE(containsImage(view, renderedText(2, groundLine(groundBefore)))) << "the old figure is still shown";
    const Frame window = readFrame();
    saveFrame(window, "reloaded.png");
    EXPECT_TRUE(containsImage(window, renderedText(2, "Reloaded reload window.SC2Map", kStripBackground)))
        << "the message strip does not say so";

    // The view as the user left it.
    EXPECT_EQ(application->placement.scale, placement.scale);
    EXPECT_EQ(application->placement.left, placement.left);
    EXPECT_EQ(application->placement.top, placement.top);
    EXPECT_TRUE(sameDisplayToggles(currentDisplayToggles(), toggles));
    EXPECT_EQ(theController->fromIndex, 1);
    EXPECT_EQ(theController->toIndex, 0);
    EXPECT_EQ(theController->layerIndex, 1);
    EXPECT_EQ(theController->fromCombo->list->selected, 1);
    EXPECT_EQ(application->paths.fromLabel, std::string(currentAnalysis->startLocations[1].label));

    // Half written (not an archive yet): the shown map stays, and the strip says why.
    const uint64_t goodSerial = currentAnalysis->serial;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "MPQ\x1a half written";
    ASSERT_TRUE(runFramesUntil([] { return !lastLoadMessages.failure.empty(); }, 2.0)) << "no reload was tried";
    EXPECT_EQ(currentAnalysis->serial, goodSerial);
    EXPECT_EQ(application->shownAnalysis, currentAnalysis.get());
    EXPECT_EQ(lastLoadMessages.failure.rfind("Could not reload reload window.SC2Map: ", 0), 0u) << lastLoadMessages.failure;
    EXPECT_EQ(application->placement.scale, placement.scale);
    // Written whole: the next change is read.
    ASSERT_EQ(writeMap(path, before), 0);
    ASSERT_TRUE(runFramesUntil([&] { return currentAnalysis->serial != goodSerial; }, 2.0))
        << "the file was not tried again after its next change";
    EXPECT_TRUE(lastLoadMessages.failure.empty());
    EXPECT_EQ(lastLoadMessages.note, "Reloaded reload window.SC2Map");
    EXPECT_LT(application->paths.groundPathLength, 1000.0f);
    resetDisplayToggles();
}

/// The window's grey behind the empty view's texts.
constexpr uint32_t kWindowGrey = 0xffa0a0a0u;

/// Forgets every map opened before and takes the shown one off the window.
void forgetMaps() {
    rememberedSettings.recentMaps.clear();
    rememberedSettings.lastMapFolder.clear();
    hideShownMap();
    stopWatchingMapFile();
    lastLoadMessages.start("");
    layoutChanged();
}

TEST(MapMakerWindow, AFirstStartOpensTheSampleMapAndSaysSo) {
    REQUIRE_DISPLAY();
    startWindow();
    const std::string sample = tempMapPath("samples-sample.SC2Map");
    ASSERT_EQ(writeMap(sample, clockMap("Sample For Starters")), 0);
    const std::string other = tempMapPath("named at start.SC2Map");
    ASSERT_EQ(writeMap(other, clockMap("Named At Start")), 0);
    const struct {
        const char* what;
        std::string named;
        std::vector<std::string> samples;
        bool openedBefore;
        const char* shown;  ///< file name of the map shown, nullptr for none
    } cases[] = {
        {"first start", "", {"/nonexistent/samples/sample.SC2Map", sample}, false, "samples-sample.SC2Map"},
        {"first start without the sample", "", {"/nonexistent/samples/sample.SC2Map"}, false, nullptr},
        {"a map opened before", "", {sample}, true, nullptr},
        {"a map named", other, {sample}, false, "named at start.SC2Map"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        forgetMaps();
        if (c.openedBefore) rememberedSettings.recentMaps = {other};
        testing::internal::CaptureStdout();
        openStartMap(c.named, c.samples);
        testing::internal::GetCapturedStdout();
        runFrame();
        if (!c.shown) {
            EXPECT_EQ(application->shownAnalysis, nullptr);
            continue;
        }
        ASSERT_NE(application->shownAnalysis, nullptr);
        EXPECT_EQ(application->shownAnalysis->fileName, c.shown);
        const bool sayso = c.named.empty();
        const Frame window = readFrame();
        EXPECT_EQ(containsImage(window, renderedText(2, "First start: the sample map,", kStripBackground)), sayso)
            << "the message strip's first line";
        if (sayso) saveFrame(window, "first-start.png");
    }
    forgetMaps();
}

TEST(MapMakerWindow, TheEmptyViewListsTheLastMapsAndAClickOpensOne) {
    REQUIRE_DISPLAY();
    startWindow();
    forgetMaps();
    const std::string older = tempMapPath("older map.SC2Map"), latest = tempMapPath("latest map.SC2Map");
    ASSERT_EQ(writeMap(older, clockMap("Older")), 0);
    ASSERT_EQ(writeMap(latest, clockMap("Latest")), 0);
    rememberedSettings.recentMaps = {latest, older};
    runFrame();
    const std::vector<RecentMapRow> rows = recentMapRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].path, latest) << "the latest first";
    EXPECT_EQ(rows[1].area.y0, rows[0].area.y1);
    // Over the older map's row: it lights up.
    const int x = (rows[1].area.x0 + rows[1].area.x1) / 2, y = (rows[1].area.y0 + rows[1].area.y1) / 2;
    pushMotion(x, y);
    runFrame();
    const Frame empty = readFrame();
    saveFrame(empty, "recent-maps.png");
    EXPECT_TRUE(containsImage(empty, renderedText(2, "latest map.SC2Map", kWindowGrey)));
    EXPECT_TRUE(containsImage(empty, renderedText(0, tempMapDirectory().substr(0, tempMapDirectory().size() - 1),
                                                  kWindowGrey)))
        << "the folder beside the name";
    EXPECT_GT(countPixels(empty, rows[1].area.x0, rows[1].area.y0, rows[1].area.x1, rows[1].area.y1, 0xffb8b8b8u), 100)
        << "the row under the pointer is not lit";
    EXPECT_LT(countPixels(empty, rows[0].area.x0, rows[0].area.y0, rows[0].area.x1, rows[0].area.y1, 0xffb8b8b8u), 20)
        << "a row not under the pointer is lit (a few text edges may share the colour)";

    testing::internal::CaptureStdout();
    pushClick(x, y);
    runFrame();
    testing::internal::GetCapturedStdout();
    ASSERT_NE(application->shownAnalysis, nullptr) << "the click opened nothing";
    EXPECT_EQ(application->shownAnalysis->fileName, "older map.SC2Map");
    EXPECT_EQ(rememberedSettings.recentMaps, (std::vector<std::string>{older, latest})) << "now the latest";
    EXPECT_TRUE(recentMapRows().empty()) << "no list while a map is shown";
    forgetMaps();
}

}  // namespace
