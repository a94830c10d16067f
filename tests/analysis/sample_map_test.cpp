// The sample map of make-sample-map through the whole pipeline: the analysis
// must find the layout that the tool builds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "analysis/base_measures.h"
#include "analysis/base_paths.h"
#include "config/config_tables.h"
#include "grid/map_analysis.h"
#include "pipeline/analyze_map.h"
#include "tests/analysis/bounded_search_check.h"

namespace {

/// A folder of this test process: ctest runs every test in its own process,
/// in parallel, and the map loader keeps its temporary files in the working folder.
std::string processFolder() {
    static const std::string folder = [] {
        const std::string dir = testing::TempDir() + "tessary-sample-" + std::to_string(getpid()) + "/";
        std::filesystem::create_directories(dir);
        return dir;
    }();
    return folder;
}

void configureOnce() {
    static bool done = false;
    if (done) return;
    initKnownNames();
    readConfiguration(TESSARY_RUNTIME_DIR);
    if (chdir(processFolder().c_str()) != 0) ADD_FAILURE() << "cannot enter " << processFolder();
    done = true;
}

class SampleMap : public testing::Test {
protected:
    static void SetUpTestSuite() {
        configureOnce();
        const std::string command = std::string("\"") + MAKE_SAMPLE_MAP + "\" " + path() + " > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        testing::internal::CaptureStderr();
        loaded = analyzeMap(path());
        testing::internal::GetCapturedStderr();
    }
    static std::string path() { return processFolder() + "sample.SC2Map"; }
    static int loaded;

    MapAnalysis& map() { return *currentAnalysis; }
    const Base& base(int32_t index) { return map().bases.at((size_t)index); }
};
int SampleMap::loaded = -1;

float distance(const MapPoint& a, float x, float y) { return std::hypot(a.x - x, a.y - y); }

}  // namespace

TEST_F(SampleMap, StartLocationsAndTheirBases) {
    ASSERT_EQ(loaded, 0);
    ASSERT_EQ(map().startLocations.size(), 4u);
    EXPECT_EQ(map().bases.size(), 13u);  // main, natural and third per player, and the rich base

    struct Expect {
        const char* label;
        float mainX, mainY, naturalX, naturalY, thirdX, thirdY, chokeX, chokeY;
    };
    // Mirror images of the south-west quarter (map 144 x 136).
    const Expect expected[] = {
        {"8 o'clock", 20.5f, 20.5f, 20.5f, 51.5f, 52.5f, 23.5f, 34.5f, 41.5f},
        {"4 o'clock", 123.5f, 20.5f, 123.5f, 51.5f, 91.5f, 23.5f, 109.5f, 41.5f},
        {"10 o'clock", 20.5f, 115.5f, 20.5f, 84.5f, 52.5f, 112.5f, 34.5f, 94.5f},
        {"2 o'clock", 123.5f, 115.5f, 123.5f, 84.5f, 91.5f, 112.5f, 109.5f, 94.5f},
    };
    for (size_t s = 0; s < 4; ++s) {
        const StartLocation& start = map().startLocations[s];
        const Expect& e = expected[s];
        EXPECT_STREQ(start.label, e.label);
        ASSERT_GE(start.mainBase, 0) << e.label;
        ASSERT_GE(start.naturalBase, 0) << e.label;
        ASSERT_GE(start.thirdBase, 0) << e.label;
        EXPECT_LT(distance(base(start.mainBase).location, e.mainX, e.mainY), 0.01f) << e.label;
        EXPECT_LT(distance(base(start.naturalBase).location, e.naturalX, e.naturalY), 0.01f) << e.label;
        EXPECT_LT(distance(base(start.thirdBase).location, e.thirdX, e.thirdY), 0.01f) << e.label;
        // The choke is the top of the ramp, within a cell or two.
        EXPECT_LT(distance(start.mainChoke, e.chokeX, e.chokeY), 2.5f) << e.label;
        EXPECT_GT(base(start.mainBase).influence[s], base(start.naturalBase).influence[s]);
        EXPECT_GT(base(start.naturalBase).influence[s], base(start.thirdBase).influence[s]);
    }
}

TEST_F(SampleMap, ResourcesRichBaseAndGeyserTiming) {
    ASSERT_EQ(loaded, 0);
    // 4 x 24 mineral fields at 1800 and 4 rich ones at 1500, 4 x 6 geysers at
    // 2250 and a rich one at 2500.
    EXPECT_FLOAT_EQ(map().totalMinerals, 96.0f * 1800.0f + 4.0f * 1500.0f);
    EXPECT_FLOAT_EQ(map().totalGas, 24.0f * 2250.0f + 2500.0f);

    int richBases = 0;
    for (const Base& b : map().bases) {
        bool rich = false;
        for (int32_t r : b.baseResources) rich = rich || map().resources[(size_t)r].kind == RichMinerals;
        if (!rich) continue;
        ++richBases;
        EXPECT_EQ(b.baseResources.size(), 5u);
        EXPECT_LT(distance(b.location, 72.5f, 69.5f), 0.01f);
        ASSERT_EQ(b.geyserTiming.size(), 1u);
        EXPECT_EQ(b.geyserTiming.begin()->second, 1291);  // 7 cells west, level with the town hall
    }
    EXPECT_EQ(richBases, 1);

    // The south-west main: one geyser 7 below (1291), one 7 right and 5 below (1338).
    const Base& main = base(map().startLocations[0].mainBase);
    std::multiset<int32_t> timings;
    for (const auto& entry : main.geyserTiming) timings.insert(entry.second);
    EXPECT_EQ(timings, (std::multiset<int32_t>{1291, 1338}));
}

TEST_F(SampleMap, ObstaclesAndPaths) {
    ASSERT_EQ(loaded, 0);
    EXPECT_EQ(map().watchTowers.size(), 1u);
    EXPECT_EQ(map().destructibleCells.size(), 2u * 36u);
    EXPECT_FALSE(map().collapsibleCells.empty());

    // Ground paths leave every main by its ramp; cliff walkers go straight down.
    PathData paths;
    computePath(paths, map(), 0, 0, 1, 0);
    EXPECT_LT(paths.groundPathLength, kUnreachableLimit);
    EXPECT_GT(paths.groundPathLength, paths.cwalkPathLength);
    EXPECT_GE(paths.cwalkPathLength, paths.airPathLength);
    computePath(paths, map(), 2, 0, 2, 1);
    EXPECT_LT(paths.groundPathLength, 45.0f);
    EXPECT_EQ(paths.fromLabel, "10 o'clock");
    EXPECT_EQ(paths.toKindText, "nat");
}

TEST_F(SampleMap, BaseToBaseSearchesGiveTheLengthsOfWholeFields) {
    ASSERT_EQ(loaded, 0);
    // First with whatever fields the analysis cached (a search for the rest),
    // then with every field cached by distancesBetweenBases.
    BoundedSearch search;
    bool searched = false;
    for (int round = 0; round < 2; ++round) {
        for (size_t a = 0; a < map().bases.size(); ++a) {
            std::vector<const Base*> later;
            for (size_t b = a + 1; b < map().bases.size(); ++b) later.push_back(&map().bases[b]);
            const PathNode* source = map().nodeAt(map().bases[a].location, Ground);
            searched = searched || (source != nullptr && !source->fieldReady && !later.empty());
            const std::vector<BaseDistances> lengths = distancesToBases(map(), map().bases[a], later, search);
            ASSERT_EQ(lengths.size(), later.size());
            for (size_t b = a + 1; b < map().bases.size(); ++b) {
                SCOPED_TRACE("round " + std::to_string(round) + ", bases " + std::to_string(a) + "-" + std::to_string(b));
                const BaseDistances whole = distancesBetweenBases(map(), map().bases[a], map().bases[b]);
                EXPECT_EQ(lengths[b - a - 1].ground, whole.ground);
                EXPECT_EQ(lengths[b - a - 1].cliff, whole.cliff);
                EXPECT_EQ(lengths[b - a - 1].air, whole.air);
            }
        }
    }
    EXPECT_TRUE(searched) << "every field was cached: the search was never tried";
}

TEST_F(SampleMap, ClusteringSearchMatchesWholeFields) {
    ASSERT_EQ(loaded, 0);
    expectBoundedSearchMatchesFields(map(), GroundNoResources, 25.0f, 997);
}

TEST(RealMap, ClusteringSearchMatchesWholeFieldsOnPylon) {
    const std::string path = std::string(TESSARY_MAPS_DIR) + "/PylonAIE.SC2Map";
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
    } else {
        GTEST_SKIP() << "Real map " << path << " is absent.";
    }
    configureOnce();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int loaded = analyzeMap(path);
    testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(loaded, 0);
    expectBoundedSearchMatchesFields(*currentAnalysis, GroundNoResources, 25.0f, 499);
}
