// The map view's shortcuts on the shared real maps: the Influence layer's
// per-cell cost against influenceCost on PylonAIE, and the blink and siege
// maps against the literal scoring on every shared and truth map.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "analysis/analysis_steps.h"
#include "config/config_tables.h"
#include "literal_crossing_score.h"
#include "paths/shortest_paths.h"
#include "pipeline/analyze_map.h"
#include "render/influence_layer.h"
#include "render/overlay_map.h"

namespace {

MapAnalysis* analysePath(const std::string& path) {
    static bool configured = false;
    if (!configured) {
        initKnownNames();
        initStepCost();
        readConfiguration(TESSARY_RUNTIME_DIR);
        configured = true;
    }
    if (!std::filesystem::exists(path)) return nullptr;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int loaded = analyzeMap(path);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return loaded == 0 ? currentAnalysis.get() : nullptr;
}

MapAnalysis* analyseShared(const char* file) { return analysePath(std::string(TESSARY_MAPS_DIR) + "/" + file); }

TEST(RealMapView, InfluenceLayerCostIsInfluenceCostOnPylonAIE) {
    MapAnalysis* map = analyseShared("PylonAIE.SC2Map");
    if (map == nullptr) GTEST_SKIP() << "PylonAIE.SC2Map is absent from " << TESSARY_MAPS_DIR;
    ASSERT_EQ(map->startLocations.size(), 2u);
    for (const StartLocation& start : map->startLocations) {
        InfluenceProbe probe(*map, start);
        for (int x = 0; x < map->gridWidth; ++x)
            for (int y = 0; y < map->gridHeight; ++y) {
                MapPoint q = MapPoint::fromGridCell(x, y);
                ASSERT_EQ(probe.costAt(x, y), influenceCost(*map, start, nullptr, &q)) << x << "," << y;
            }
    }
}

// The maps as one list: a folder and a map file in it.
struct MapFile {
    const char* folder;
    const char* file;
};
std::string mapPath(const MapFile& map) { return std::string(map.folder) + "/" + map.file; }
void PrintTo(const MapFile& map, std::ostream* out) { *out << map.file; }

class RealMapOverlay : public testing::TestWithParam<MapFile> {};

// Every cell of both maps, value for value, against the walks written out literally.
TEST_P(RealMapOverlay, BlinkAndSiegeMapsEqualTheLiteralScores) {
    MapAnalysis* map = analysePath(mapPath(GetParam()));
    if (map == nullptr) GTEST_SKIP() << mapPath(GetParam()) << " is absent or unreadable";
    for (int mode : {1, 2}) {
        buildOverlayMap(*map, mode);
        int marked = 0;
        for (int x = 0; x < map->gridWidth; ++x)
            for (int y = 0; y < map->gridHeight; ++y) {
                float expected = literal::referenceScore(*map, x, y, mode == 1 ? 0 : 10, mode == 1 ? 8 : 13);
                marked += expected != 0.0f;
                ASSERT_EQ(overlayMap[(size_t)y * map->gridWidth + x], expected) << "mode " << mode << " " << x << "," << y;
            }
        EXPECT_GT(marked, 0) << "mode " << mode;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Maps, RealMapOverlay,
    testing::Values(MapFile{TESSARY_MAPS_DIR, "Simple64.SC2Map"}, MapFile{TESSARY_MAPS_DIR, "PylonAIE.SC2Map"},
                    MapFile{TESSARY_TRUTH_DIR "/AcropolisLE", "AcropolisLE.SC2Map"},
                    MapFile{TESSARY_TRUTH_DIR "/DefendersLandingLE", "DefendersLandingLE.SC2Map"},
                    MapFile{TESSARY_TRUTH_DIR "/EternalEmpire506", "EternalEmpire506.SC2Map"},
                    MapFile{TESSARY_TRUTH_DIR "/HonorgroundsLE", "HonorgroundsLE.SC2Map"},
                    MapFile{TESSARY_TRUTH_DIR "/InterloperLE", "InterloperLE.SC2Map"},
                    MapFile{TESSARY_TRUTH_DIR "/KingsCoveLE", "KingsCoveLE.SC2Map"},
                    MapFile{TESSARY_TRUTH_DIR "/ParaSiteLE", "ParaSiteLE.SC2Map"},
                    MapFile{TESSARY_TRUTH_DIR "/SequencerLE", "SequencerLE.SC2Map"},
                    MapFile{TESSARY_TRUTH_DIR "/WorldofSleepersLE", "WorldofSleepersLE.SC2Map"}),
    [](const testing::TestParamInfo<MapFile>& info) {
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

}  // namespace
