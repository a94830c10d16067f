// The window's parts that need no display: the cell readout's texts, the
// message strip's lines, and what opening a map says when it fails.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "app/load_messages.h"
#include "app/open_map.h"
#include "config/config_tables.h"
#include "grid/map_analysis.h"
#include "pipeline/analyze_map.h"
#include "render/cell_readout.h"
#include "tests/support/twin_maps.h"
#include "tests/gui/plateau_map.h"
#include "tests/structure/structure_maps.h"
#include "tests/support/map_builder.h"

namespace {

// The analysis driver looks up constants; give it the program's configuration.
class WindowParts : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        initKnownNames();
        // GoogleTest allows one capture per stream at a time, so this one is ended before
        // quietOpen starts its own.
        testing::internal::CaptureStderr();
        readConfiguration(TESSARY_RUNTIME_DIR);
        testing::internal::GetCapturedStderr();
    }
    // Opens `path` with the terminal output swallowed.
    static int quietOpen(const std::string& path) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        // openMap leaves its results in the globals currentAnalysis and lastLoadMessages, which
        // the tests read after this returns; 0 means the map was opened, -1 that it was not.
        int result = openMap(path);
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        return result;
    }
};

TEST_F(WindowParts, ReadoutNamesMapCellLevelWalkingBuildingOpennessAndGroundDistance) {
    const std::string path = tempMapPath("readout plateau.SC2Map");
    ASSERT_EQ(writeMap(path, plateauLayout("Readout Plateau")), 0);
    ASSERT_EQ(quietOpen(path), 0);
    MapAnalysis& map = *currentAnalysis;
    ASSERT_EQ(map.gridWidth, 56);
    ASSERT_EQ(map.startLocations.size(), 2u);
    const std::string low = map.startLocations[0].label, high = map.startLocations[1].label;

    // The grid is offset from the map by 4 cells each way here, so grid cell (6, 6) reads as map
    // cell (10, 10) and (46, 36) as (50, 40). Two diagonal steps are 2 x 1.414 = 2.83 cells, shown
    // as 2.8; with 0.7 s for them and 1.0 s for 4.0 cells, the walking speed is about 4 cells a
    // second. Start 5 is past the two start locations and reads as none chosen.
    struct Case {
        int gridX, gridY, start;
        const char* lines[3];
    } cases[] = {
        // Map cell (10, 10): two diagonal steps from the start at (12, 12).
        {6, 6, 0, {"x 10 y 10   cliff level 1   openness ", "ground walk yes   cliff walk yes   build yes", ": 2.8 cells, 0.7 s"}},
        // Map cell (50, 40) on the plateau: no ramp leads up from below.
        {46, 36, 0, {"x 50 y 40   cliff level 2   openness ", "ground walk yes", ": unreachable"}},
        {46, 36, 1, {"x 50 y 40", "ground walk yes", ": 4.0 cells, 1.0 s"}},  // seconds of the game's clock
        {46, 36, 5, {"x 50 y 40", "", "ground distance: no start location chosen"}},
    };
    // Each expected text may stand anywhere in its line, because the openness value and the
    // start's label around it are not fixed here.
    for (const Case& c : cases) {
        const std::array<std::string, 3> lines = describeCell(map, c.gridX, c.gridY, c.start);
        for (int k = 0; k < 3; ++k)
            EXPECT_NE(lines[k].find(c.lines[k]), std::string::npos)
                << "cell " << c.gridX << ", " << c.gridY << " from start " << c.start << ", line " << k << ": "
                << lines[k];
    }
    // rfind with position 0 can match only at the very beginning, so this is a starts-with test.
    EXPECT_EQ(describeCell(map, 6, 6, 0)[2].rfind("ground from " + low + ": ", 0), 0u) << "names the start";
    EXPECT_EQ(describeCell(map, 46, 36, 1)[2].rfind("ground from " + high + ": ", 0), 0u);
}

TEST_F(WindowParts, ReadoutNamesTheRegionAndOnAChokeLineTheChokeAndItsWidth) {
    // Two open areas joined by a corridor six cells wide (rows 14..19).
    const std::string path = tempMapPath("readout corridor.SC2Map");
    ASSERT_EQ(writeMap(path, twoAreasAndCorridor(6)), 0);
    ASSERT_EQ(quietOpen(path), 0);
    MapAnalysis& map = *currentAnalysis;
    ASSERT_EQ(map.chokes.size(), 1u);
    const Choke& choke = map.chokes[0];
    // Taken from the analysis rather than written down, so the test does not depend on where along
    // the corridor the line is put.
    const int32_t lineCell = choke.cells[choke.cells.size() / 2];
    // Cells are numbered row by row: in a grid 60 wide, cell 970 is x = 970 % 60 = 10, y = 970 /
    // 60 = 16.
    const int lineX = lineCell % map.gridWidth, lineY = lineCell / map.gridWidth;
    const int32_t west = map.regionOfCell[(size_t)(16 * map.gridWidth + 10)];
    const int32_t east = map.regionOfCell[(size_t)(16 * map.gridWidth + 50)];
    // A negative region means none; the cases below would then look for a number where the readout
    // prints a word.
    ASSERT_GE(west, 0);
    ASSERT_GE(east, 0);

    struct Case {
        int gridX, gridY;
        std::string ending;  ///< how the first line ends
    } cases[] = {
        {10, 16, "   region " + std::to_string(west)},
        {50, 16, "   region " + std::to_string(east)},
        {lineX, lineY, "   region " + std::to_string(map.regionOfCell[(size_t)lineCell]) + "   choke 0, width 6.0"},
        {30, 5, "   region none"},  // painted unpathable beside the corridor
    };
    for (const Case& c : cases) {
        const std::string line = describeCell(map, c.gridX, c.gridY, 0)[0];
        // Guards the substr below: on a shorter line the unsigned subtraction would wrap round and
        // substr would throw.
        ASSERT_GE(line.size(), c.ending.size()) << line;
        EXPECT_EQ(line.substr(line.size() - c.ending.size()), c.ending)
            << "cell " << c.gridX << ", " << c.gridY << ": " << line;
        EXPECT_EQ(line.find("choke") != std::string::npos, c.gridX == lineX && c.gridY == lineY) << line;
    }
}

TEST_F(WindowParts, ReadoutNamesTheTwinCellWhereTheMapHasTwins) {
    // The expected twins follow from a map 96 cells on a side: the half turn gives (95 - 30, 95 -
    // 20) = (65, 75), the diagonal mirror swaps to (20, 30), and the quarter turn gives (95 - 20,
    // 30) = (75, 30).
    struct Case {
        TwinTransform transform;
        const char* twin;  ///< of map cell (30, 20); nullptr: none named
    } cases[] = {{TwinTransform::HalfTurn, "twin x 65 y 75"},
                 {TwinTransform::MirrorDiagonal, "twin x 20 y 30"},
                 {TwinTransform::QuarterTurn, "twin x 75 y 30"},
                 {TwinTransform::NoTransform, nullptr}};
    for (const Case& c : cases) {
        MapSpec layout = twinLayout(c.transform == TwinTransform::NoTransform ? TwinTransform::HalfTurn : c.transform);
        // Dropping one point leaves a start location without a partner, so the otherwise
        // half-turned map is no longer taken to have twins.
        if (c.transform == TwinTransform::NoTransform) layout.points.pop_back();  // one start location
        const std::string path = tempMapPath("readout twins.SC2Map");
        ASSERT_EQ(writeMap(path, layout), 0);
        ASSERT_EQ(quietOpen(path), 0);
        const std::string line = describeCell(*currentAnalysis, 30, 20, 0)[1];
        if (c.twin)
            EXPECT_NE(line.find(std::string("   ") + c.twin), std::string::npos) << line;
        else
            EXPECT_EQ(line.find("twin"), std::string::npos) << line;
    }
}

TEST(MessageStrip, FailureThenCountsThenTheLatestLines) {
    LoadMessages none;
    none.start("a.SC2Map");
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(messageStripLines(none).empty());

    LoadMessages one;
    one.start("a.SC2Map");
    one.add(LogChannel::Warning, "Resource at 1.0, 2.0 is in an unpathable cell.\n");
    // One message gives a count in the singular and then the message itself, prefixed with its
    // channel and without the line break.
    EXPECT_EQ(messageStripLines(one), (std::vector<std::string>{
                                          "1 warning while loading a.SC2Map",
                                          "Warning: Resource at 1.0, 2.0 is in an unpathable cell."}));

    LoadMessages many;
    many.start("b.s2ma");
    many.failure = "Could not open b.s2ma: it is not a map archive, or it is damaged";
    many.add(LogChannel::Error, "first\n");
    many.add(LogChannel::Warning, "second\r\nthird\n\n");  // one message, two lines
    many.add(LogChannel::Error, "fourth");
    many.add(LogChannel::Warning, "fifth\n");
    // Counts go by message and the strip by line: two errors and two warnings make five lines, of
    // which the strip keeps the last three, and "third" still carries its message's channel.
    EXPECT_EQ(messageStripLines(many),
              (std::vector<std::string>{"Could not open b.s2ma: it is not a map archive, or it is damaged",
                                        "2 errors and 2 warnings while loading b.s2ma", "Warning: third",
                                        "Error: fourth", "Warning: fifth"}));

    many.start("c.SC2Map");
    EXPECT_TRUE(many.empty()) << "the next load starts afresh";
    EXPECT_TRUE(many.latestLines.empty());
}

TEST_F(WindowParts, MapsThatCannotBeOpenedSayWhy) {
    const std::string folder = tempMapDirectory();
    {
        std::ofstream damaged(folder + "damaged.SC2Map", std::ios::binary);
        // The signature is right but the rest is plain text, so only the first four bytes look
        // like an archive. The space after \x1a ends the hex escape, which would otherwise swallow
        // the b.
        damaged << "MPQ\x1a but nothing after the signature is what an archive holds";
    }
    mkdir((folder + "folder.SC2Map").c_str(), 0755);
    MapSpec noInfo = plateauLayout("Readout Plateau");
    noInfo.omitFiles.insert("MapInfo");
    ASSERT_EQ(writeMap(folder + "no info.SC2Map", noInfo), 0);
    MapSpec noHeights = plateauLayout("Readout Plateau");
    noHeights.omitFiles.insert("t3HeightMap");
    ASSERT_EQ(writeMap(folder + "no heights.s2ma", noHeights), 0);
    // Well-formed JSON with the expected format name, so the version is what is refused.
    std::ofstream(folder + "bot.json") << R"({"format": "sc2-game-grids", "version": 3})";

    struct Case {
        std::string path;
        const char* failure;
    } cases[] = {
        {folder + "gone.SC2Map", "Could not open gone.SC2Map: No such file or directory"},
        {folder + "folder.SC2Map", "Could not open folder.SC2Map: it is a folder"},
        {folder + "damaged.SC2Map", "Could not open damaged.SC2Map: it is not a map archive, or it is damaged"},
        {folder + "no info.SC2Map", "Could not open no info.SC2Map: the archive holds no readable MapInfo file"},
        {folder + "no heights.s2ma",
         "Could not open no heights.s2ma: the archive holds no readable height map (t3HeightMap)"},
        {folder + "bot.json", "Could not open bot.json: version is 3; only version 1 is read"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quietOpen(c.path), -1) << c.path;
        EXPECT_EQ(lastLoadMessages.failure, c.failure);
        EXPECT_EQ(messageStripLines(lastLoadMessages).front(), c.failure);
    }

    // A file that is no map leaves the current analysis alone.
    MapAnalysis* before = currentAnalysis.get();
    // notes.txt is not created here: the extension is what gets refused, whereas gone.SC2Map above
    // fails for not existing.
    EXPECT_EQ(quietOpen(folder + "notes.txt"), -1);
    EXPECT_EQ(lastLoadMessages.failure, "Could not open notes.txt: only \".SC2Map\" and \".s2ma\" files are maps, and \".json\" files of the game's grids");
    // Comparing addresses shows that the analysis was not even replaced by an equal one.
    EXPECT_EQ(currentAnalysis.get(), before);
}

TEST_F(WindowParts, LoadMessagesAreCollectedAndClearedByTheNextLoad) {
    MapSpec unplaced(32, 32);  // no start locations: the loader warns
    const std::string warned = tempMapPath("unplaced.SC2Map");
    ASSERT_EQ(writeMap(warned, unplaced), 0);
    ASSERT_EQ(quietOpen(warned), 0);
    EXPECT_TRUE(lastLoadMessages.failure.empty());
    EXPECT_GE(lastLoadMessages.warningCount, 1);
    // Stops the test here on an empty list, where back() would be undefined.
    ASSERT_FALSE(lastLoadMessages.latestLines.empty());
    EXPECT_EQ(lastLoadMessages.latestLines.back(),
              "Warning: No start locations have been placed, some outputs may have odd values.");

    MapSpec cleanLayout = plateauLayout("Readout Plateau");
    cleanLayout.setMapName("enUS", "Clean Plateau");  // a name used before would be warned about
    const std::string clean = tempMapPath("clean plateau.SC2Map");
    ASSERT_EQ(writeMap(clean, cleanLayout), 0);
    ASSERT_EQ(quietOpen(clean), 0);
    // The streamed text is evaluated only when the check fails, so back() is not called on the
    // empty strip of a load without messages.
    EXPECT_TRUE(lastLoadMessages.empty()) << messageStripLines(lastLoadMessages).back();
    EXPECT_EQ(lastLoadMessages.fileName, "clean plateau.SC2Map");
}

}  // namespace
