// Our walkable and buildable cells against the grids the game reported for
// real maps, and the town halls of every base against the game's placement
// rules. The comparison itself is checked on a small built map first.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "config/config_tables.h"
#include "pipeline/analyze_map.h"
#include "pipeline/quiet_output.h"
#include "tests/support/map_builder.h"
#include "tools/truth/causes.h"
#include "tools/truth/comparison.h"
#include "tools/truth/twin_truth.h"

namespace {

/// Agreement every single map must reach, and all maps together [percent].
constexpr double kMapFloor = 99.7;
constexpr double kAllMapsFloor = 99.97;

/// The loader keeps temporary files in the working folder: one per test process.
void configureOnce() {
    static bool done = false;
    if (done) return;
    initKnownNames();
    readConfiguration(TESSARY_RUNTIME_SOURCE_DIR);
    const std::string dir = testing::TempDir() + "tessary-truth-" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    if (chdir(dir.c_str()) != 0) ADD_FAILURE() << "cannot enter " << dir;
    done = true;
}

/// A text grid as the game's captures write it: a '#' line, then north first.
void writeGrid(const std::string& path, int w, int h, const std::function<bool(int, int)>& open) {
    std::ofstream out(path);
    out << "# 1-bit grid, first line = highest y (north), char c = x; W=" << w << " H=" << h << "\n";
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) out << (open(x, y) ? '1' : '0');
        out << "\n";
    }
}

/// A built 24 x 24 map, playable (2, 2)-(22, 22), with a truth folder that
/// agrees with it except where a test says otherwise.
struct BuiltTruth : testing::Test {
    std::string folder;
    MapSpec layout{24, 24};
    void SetUp() override {
        configureOnce();
        folder = tempMapDirectory() + "truth-" + testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        layout.setPlayable(2, 2, 22, 22);
        layout.addStartLocation(8.5f, 8.5f);
        layout.units.push_back({"MineralField", 14.0f, 8.5f, std::nullopt, std::nullopt});
    }
    void writeFolder(const std::function<bool(int, int)>& walk, const std::function<bool(int, int)>& build,
                     const char* capture = "revealed") {
        ASSERT_EQ(writeMap(folder + "/Built.SC2Map", layout), 0);
        writeGrid(folder + "/pathing.txt", 24, 24, walk);
        writeGrid(folder + "/placement.txt", 24, 24, build);
        std::ofstream json(folder + "/truth.json");
        json << R"({"map_name": "Built", "map_size": [24, 24],
                    "playable_area": {"x0": 2, "y0": 2, "x1": 22, "y1": 22},
                    "start_locations": [[8.5, 8.5]], "capture": ")"
             << capture << R"(",
                    "minerals": [{"type": "MineralField", "x": 14.0, "y": 8.5}], "geysers": [],
                    "other_neutral_units": [{"type": "DestructibleRock", "x": 18.0, "y": 18.0, "radius": 1.0}]})";
    }
    TruthComparison compare() {
        TruthData truth;
        std::string error;
        EXPECT_EQ(readTruthFolder(folder, truth, error), 0) << error;
        const QuietOutput quiet;
        EXPECT_EQ(analyzeMap(truth.mapFile), 0);
        return compareWithTruth(*currentAnalysis, truth);
    }
};

bool playable(int x, int y) { return x >= 2 && y >= 2 && x < 22 && y < 22; }

TEST_F(BuiltTruth, CountsWronglyOpenAndWronglyBlockedCellsOutsideTheLeftOutOnes) {
    layout.paintAttribute("CellAttribute_Pnp", 16, 4);  // blocked for us, open for the game
    writeFolder(
        [](int x, int y) {
            if (x == 5 && y == 15) return false;
            if (x == 18 && y == 18) return false;
            if (x == 14 && y == 8) return false;
            return playable(x, y);
        },
        [](int x, int y) { return playable(x, y) && !(x == 12 && y == 3); });
    const TruthComparison c = compare();
    EXPECT_EQ(c.walk.wronglyOpen, 1);
    EXPECT_EQ(c.walk.wronglyBlocked, 1);
    // The cells themselves, for the tool's --cells list: the painted cell is the blocked one.
    ASSERT_EQ(c.walkMismatches.size(), 2u);
    const auto painted = std::find_if(c.walkMismatches.begin(), c.walkMismatches.end(),
                                      [](const CellMismatch& m) { return m.x == 16 && m.y == 4; });
    ASSERT_NE(painted, c.walkMismatches.end());
    EXPECT_FALSE(painted->open);
    EXPECT_EQ(std::count_if(c.buildMismatches.begin(), c.buildMismatches.end(),
                            [](const CellMismatch& m) { return m.x == 12 && m.y == 3 && m.open; }),
              1);
    EXPECT_EQ((long)c.buildMismatches.size(), c.build.wronglyOpen + c.build.wronglyBlocked);
    EXPECT_EQ(c.build.wronglyOpen, 1) << "(12, 3) is unbuildable for the game";
    EXPECT_GT(c.build.wronglyBlocked, 0) << "the mineral field's town-hall halo and the painted cell";
    EXPECT_LT(c.walk.cells, 20 * 20);
    EXPECT_GT(c.walk.cells, 20 * 20 - 60);
    EXPECT_NEAR(c.walk.percent(), 100.0 * (c.walk.cells - 2) / c.walk.cells, 1e-9);
}

TEST_F(BuiltTruth, TownHallsNeedBuildableCellsAndTwoFreeCellsToResources) {
    writeFolder(playable, [](int x, int y) { return playable(x, y); });
    EXPECT_TRUE(compare().townHallProblems.empty());
    ASSERT_EQ(currentAnalysis->bases.size(), 1u);
    // The game says the hall's north-east corner cell is not buildable.
    const int cornerX = currentAnalysis->bases[0].location.cellX + 2, cornerY = currentAnalysis->bases[0].location.cellY + 2;
    writeFolder(playable, [&](int x, int y) { return playable(x, y) && !(x == cornerX && y == cornerY); });
    TruthComparison c = compare();
    ASSERT_EQ(c.townHallProblems.size(), 1u);
    EXPECT_NE(c.townHallProblems[0].find("1 unbuildable cells"), std::string::npos) << c.townHallProblems[0];
    // A mineral field two cells from the hall leaves one free cell.
    writeFolder(playable, playable);
    TruthData truth;
    std::string error;
    ASSERT_EQ(readTruthFolder(folder, truth, error), 0);
    truth.minerals.push_back({"MineralField", (float)cornerX + 3.0f, (float)cornerY + 0.5f, 0.0f});
    c = compareWithTruth(*currentAnalysis, truth);
    ASSERT_EQ(c.townHallProblems.size(), 1u);
    EXPECT_NE(c.townHallProblems[0].find("1 free cells"), std::string::npos) << c.townHallProblems[0];
}

TEST_F(BuiltTruth, BrokenFoldersAreReported) {
    TruthData truth;
    std::string error;
    EXPECT_EQ(readTruthFolder(folder, truth, error), -1);
    EXPECT_NE(error.find("no .SC2Map"), std::string::npos);
    writeFolder(playable, playable);
    writeGrid(folder + "/pathing.txt", 24, 23, playable);  // a row short
    EXPECT_EQ(readTruthFolder(folder, truth, error), -1);
    EXPECT_NE(error.find("pathing.txt"), std::string::npos);
    writeFolder(playable, playable);
    std::ofstream(folder + "/truth.json") << "{\"map_size\": [24";
    EXPECT_EQ(readTruthFolder(folder, truth, error), -1);
    EXPECT_NE(error.find("truth.json"), std::string::npos);
}

TEST(TruthMaps, OurGridAgreesWithTheGame) {
    if (!std::filesystem::is_directory(TESSARY_TRUTH_DIR))
        GTEST_SKIP() << "no truth maps in " TESSARY_TRUTH_DIR;
    configureOnce();
    std::vector<std::string> failures;
    const auto rows = checkTruthFolders(TESSARY_TRUTH_DIR, failures);
    std::printf("%s", truthTable(rows).c_str());
    EXPECT_TRUE(failures.empty()) << failures.front();
    ASSERT_FALSE(rows.empty());
    LayerAgreement walk, build;
    for (const auto& row : rows) {
        const TruthComparison& c = row.second;
        EXPECT_GE(c.walk.percent(), kMapFloor) << row.first << ": walking cells (see the table above)";
        EXPECT_GE(c.build.percent(), kMapFloor) << row.first << ": buildable cells";
        for (const std::string& problem : c.townHallProblems) ADD_FAILURE() << row.first << ": " << problem;
        // Every wall we report holds on the game's own grids.
        for (const std::string& problem : c.wallProblems) ADD_FAILURE() << row.first << ": wall of " << problem;
        EXPECT_GT(c.wallsChecked, 0) << row.first << ": no wall was found to hold against the game's grids";
        walk.add(c.walk);
        build.add(c.build);
    }
    EXPECT_GE(walk.percent(), kAllMapsFloor) << "walking cells over all maps";
    EXPECT_GE(build.percent(), kAllMapsFloor) << "buildable cells over all maps";
}

// Where the game's grid of a map equals its own turned or mirrored copy,
// ours must too. The few cells that still differ from their twins (the
// ceilings below) lie where the map's own data is not symmetric: doodads
// placed half a cell off their twins (HonorgroundsLE). No map may gain more.
// Where the game's grid differs from its copy in a few cells only, ours may
// differ in no more cells than the game's.
TEST(TruthMaps, SymmetricGameGridsGiveSymmetricGrids) {
    if (!std::filesystem::is_directory(TESSARY_TRUTH_DIR))
        GTEST_SKIP() << "no truth maps in " TESSARY_TRUTH_DIR;
    configureOnce();
    struct Ceiling {
        const char* map;
        long walk, build;
    };
    const Ceiling ceilings[] = {{"DefendersLandingLE", 0, 94}, {"HonorgroundsLE", 2, 4}};
    // Game grids that differ from their copy in at most this many walking cells count as nearly symmetric.
    constexpr long kNearlySymmetric = 4;
    std::vector<std::string> failures;
    size_t symmetricMaps = 0;
    checkTruthFolders(TESSARY_TRUTH_DIR, failures, [&](const TruthData& truth, const TruthComparison&) {
        long walkCeiling = 0, buildCeiling = 0;
        for (const Ceiling& c : ceilings)
            if (truth.folder == c.map) {
                walkCeiling = c.walk;
                buildCeiling = c.build;
            }
        for (const auto& [symmetry, count] : symmetryCounts(*currentAnalysis, truth)) {
            std::printf("%-22s %-31s walk game %ld ours %ld, build game %ld ours %ld\n", truth.folder.c_str(),
                        symmetryName(symmetry), count.gameWalk, count.oursWalk, count.gameBuild, count.oursBuild);
            if (count.gameWalk > kNearlySymmetric) continue;
            symmetricMaps += count.gameWalk == 0;
            EXPECT_LE(count.oursWalk, std::max(walkCeiling, count.gameWalk))
                << truth.folder << " " << symmetryName(symmetry) << ": walking cells";
            // (DefendersLandingLE's own placement grid is not symmetric: its ceiling is the game's count.)
            EXPECT_LE(count.oursBuild, std::max(buildCeiling, count.gameBuild))
                << truth.folder << " " << symmetryName(symmetry) << ": building";
        }
    });
    EXPECT_TRUE(failures.empty()) << failures.front();
    EXPECT_GE(symmetricMaps, 7u) << "seven of the maps have a game walk grid that is exactly symmetric";
}

// The twin check on the truth maps: where the game's walk grid is its own
// half-turned copy, the check turns the map about the same centre and lists
// no walk cell whose twin agrees in the game's grid (cells the comparison
// leaves out aside, as the truth check counts them).
TEST(TruthMaps, TwinCheckFindsNoWalkCellWhereTheGamesTwinsAgree) {
    if (!std::filesystem::is_directory(TESSARY_TRUTH_DIR))
        GTEST_SKIP() << "no truth maps in " TESSARY_TRUTH_DIR;
    configureOnce();
    std::vector<std::string> failures;
    std::string lines;
    size_t checked = 0;
    checkTruthFolders(TESSARY_TRUTH_DIR, failures, [&](const TruthData& truth, const TruthComparison&) {
        const MapAnalysis& map = *currentAnalysis;
        lines += twinCheckLine(map, truth);
        bool exact = false;
        for (const auto& [symmetry, count] : symmetryCounts(map, truth))
            exact = exact || (symmetry == Symmetry::Turn180 && count.gameWalk == 0);
        if (!exact) return;
        ++checked;
        EXPECT_EQ(map.twins.transform, TwinTransform::HalfTurn) << truth.folder;
        EXPECT_FLOAT_EQ(map.twins.centerX, 0.5f * (float)(truth.x0 + truth.x1)) << truth.folder;
        EXPECT_FLOAT_EQ(map.twins.centerY, 0.5f * (float)(truth.y0 + truth.y1)) << truth.folder;
        EXPECT_EQ(twinWalkCellsTheGameAgreesOn(map, truth), 0) << truth.folder;
    });
    std::printf("%s", lines.c_str());
    EXPECT_TRUE(failures.empty()) << failures.front();
    EXPECT_GE(checked, 7u) << "seven of the maps have a game walk grid that is exactly symmetric";
}

}  // namespace
