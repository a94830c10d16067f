// Each shared truth map analysed from its archive and from the game's grids
// (a game-grids file written by this test into its own temporary folder):
// the same bases, the same start-location tables but for distances within
// 2 %, regions over the same ground within 1 %, and both walls of every
// start location, found on the game's grids, valid on them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "config/config_tables.h"
#include "tools/truth/game_grids_comparison.h"
#include "tools/truth/truth_game_grids.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> truthFolders() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(TESSARY_TRUTH_DIR, ec))
        if (entry.is_directory(ec)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    if (names.empty()) names.push_back("");  // one case that skips with the reason
    return names;
}

class GameGridsAgainstArchive : public testing::TestWithParam<std::string> {};

TEST_P(GameGridsAgainstArchive, SameAnalysis) {
    if (GetParam().empty()) GTEST_SKIP() << "The shared truth maps (" << TESSARY_TRUTH_DIR << ") are absent; skipping.";
    static bool configured = false;
    if (!configured) {
        initKnownNames();
        readConfiguration(TESSARY_RUNTIME_SOURCE_DIR);
        configured = true;
    }
    const std::string folder = std::string(TESSARY_TRUTH_DIR) + "/" + GetParam();
    const std::string work = testing::TempDir() + "tessary-game-grids-" + std::to_string(getpid());
    fs::create_directories(work);
    ASSERT_EQ(chdir(work.c_str()), 0);  // the loaders' temporary files stay in the test's own folder

    TruthData truth;
    GameGrids grids;
    std::string error;
    ASSERT_EQ(readTruthFolder(folder, truth, error), 0) << error;
    ASSERT_EQ(truthGameGrids(folder, truth, grids, error), 0) << error;
    const std::string file = work + "/" + GetParam() + ".json";
    {
        std::ofstream out(file);
        out << gameGridsJson(grids).dump();
    }
    const GameGridsComparison c = compareGameGridsWithArchive(truth, file, error);
    ASSERT_TRUE(error.empty()) << error;
    std::printf("%s", gameGridsTable({{GetParam(), c}}).c_str());
    for (const std::string& note : c.notes) std::printf("%s\n", note.c_str());

    EXPECT_EQ(c.archiveBases, c.gridBases);
    EXPECT_LE(c.worstHallOffset, kHallTolerance);
    for (const std::string& line : c.tableProblems) ADD_FAILURE() << line;
    EXPECT_LE(c.regionPercent(), kRegionTolerance)
        << c.regionDisagree << " of " << c.regionCells << " region cells are not in the twin of their archive region";
    EXPECT_EQ(c.wallsFound, c.wallsExpected);
    for (const std::string& line : c.wallProblems) ADD_FAILURE() << "wall of " << line;
}

INSTANTIATE_TEST_SUITE_P(TruthMaps, GameGridsAgainstArchive, testing::ValuesIn(truthFolders()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param.empty() ? std::string("absent") : info.param;
                         });

}  // namespace
