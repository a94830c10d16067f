// The analysis gives the same result on one thread as on many: the steps
// that run side by side (the layers' path graphs, the walls) must not see
// each other's work. Every shared real map, compared to the last byte of its
// report with the grids.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/config_tables.h"
#include "grid/map_analysis.h"
#include "grid/parallel_tasks.h"
#include "pipeline/analyze_map.h"
#include "pipeline/quiet_output.h"
#include "report/map_json.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> sharedMaps() {
    std::vector<std::string> maps;
    std::error_code error;
    for (const char* dir : {TESSARY_MAPS_DIR, TESSARY_TRUTH_DIR})
        for (fs::recursive_directory_iterator it(dir, error), end; !error && it != end; it.increment(error))
            if (it->path().extension() == ".SC2Map") maps.push_back(it->path().string());
    return maps;
}

struct Outcome {
    std::string report;
    std::vector<int32_t> tables, nodeGrid;
};

Outcome analyse(const std::string& path, int threads) {
    setTaskThreads(threads);
    int loaded = -1;
    std::unique_ptr<MapAnalysis> map;
    {
        QuietOutput quiet;
        map = analyzeMapFile(path, loaded);
    }
    setTaskThreads(0);
    Outcome outcome;
    if (!map) return outcome;
    map->fileSafeName = map->baseName;  // a second analysis of one map gets a name of its own
    outcome.report = mapJsonText(mapJson(*map, path, {}, true));
    for (const auto& table : map->neighbourTable)
        outcome.tables.insert(outcome.tables.end(), table.begin(), table.end());
    outcome.nodeGrid = map->nodeGrid;
    return outcome;
}

TEST(AnalysisThreads, ManyThreadsGiveTheReportOfOne) {
    const std::vector<std::string> maps = sharedMaps();
    if (maps.empty()) GTEST_SKIP() << "no real maps in " << TESSARY_MAPS_DIR << " or " << TESSARY_TRUTH_DIR;
    initKnownNames();
    readConfiguration(TESSARY_RUNTIME_DIR);
    const std::string folder = testing::TempDir() + "tessary-threads-" + std::to_string(getpid());
    fs::create_directories(folder);
    ASSERT_EQ(chdir(folder.c_str()), 0);  // the loader's temporary files
    for (const std::string& path : maps) {
        const Outcome one = analyse(path, 1), many = analyse(path, 6);
        ASSERT_FALSE(one.report.empty()) << path;
        EXPECT_TRUE(one.report == many.report) << path << ": the reports differ";
        EXPECT_TRUE(one.tables == many.tables) << path << ": the neighbour tables differ";
        EXPECT_TRUE(one.nodeGrid == many.nodeGrid) << path << ": the node grids differ";
    }
}

}  // namespace
