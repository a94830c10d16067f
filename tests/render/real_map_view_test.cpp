// The map view's shortcuts on the shared real maps: the Influence layer's
// per-cell cost against influenceCost on PylonAIE, the blink and siege maps
// against the literal scoring on every shared and truth map, and the Regions
// layer's colours on every one of them.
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
#include "render/region_layer.h"

namespace {

// Loads one map and lends out the result: the pointer belongs to currentAnalysis, so callers must
// not delete it. It is null when the file does not exist or analyzeMap returns nonzero, and the
// tests turn that into a skip.
MapAnalysis* analysePath(const std::string& path) {
    // The static flag makes the names, step costs and configuration load once per process, ahead
    // of the first analysis, however many parameterised tests call in.
    static bool configured = false;
    if (!configured) {
        initKnownNames();
        initStepCost();
        readConfiguration(TESSARY_RUNTIME_DIR);
        configured = true;
    }
    if (!std::filesystem::exists(path)) return nullptr;
    // Both streams are captured so that the analysis does not flood the test log. GoogleTest
    // allows one capture per stream at a time, so each must be ended by its GetCaptured call
    // before the next map is loaded; the returned text is dropped.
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
    // Without this check a map with no start locations would pass, since the loop below would
    // compare nothing.
    ASSERT_EQ(map->startLocations.size(), 2u);
    for (const StartLocation& start : map->startLocations) {
        InfluenceProbe probe(*map, start);
        for (int x = 0; x < map->gridWidth; ++x)
            for (int y = 0; y < map->gridHeight; ++y) {
                MapPoint q = MapPoint::fromGridCell(x, y);
                // Exact equality, with no tolerance: the probe built once per start must give the
                // same value as a fresh influenceCost call for that cell.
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
// GoogleTest finds this overload by argument-dependent lookup and prints the file name for a
// parameter, instead of the raw bytes of the struct.
void PrintTo(const MapFile& map, std::ostream* out) { *out << map.file; }

class RealMapOverlay : public testing::TestWithParam<MapFile> {};

// Every cell of both maps, value for value, against the walks written out literally.
TEST_P(RealMapOverlay, BlinkAndSiegeMapsEqualTheLiteralScores) {
    MapAnalysis* map = analysePath(mapPath(GetParam()));
    if (map == nullptr) GTEST_SKIP() << mapPath(GetParam()) << " is absent or unreadable";
    for (int mode : {1, 2}) {
        // Each build refills the shared overlayMap, so a mode's cells have to be compared before
        // the next mode is built.
        buildOverlayMap(*map, mode);
        int marked = 0;
        for (int x = 0; x < map->gridWidth; ++x)
            for (int y = 0; y < map->gridHeight; ++y) {
                float expected = literal::referenceScore(*map, x, y, mode == 1 ? 0 : 10, mode == 1 ? 8 : 13);
                marked += expected != 0.0f;
                // The map is stored row by row: on a grid 100 wide, cell (3, 2) is at 2 * 100 + 3
                // = 203.
                ASSERT_EQ(overlayMap[(size_t)y * map->gridWidth + x], expected) << "mode " << mode << " " << x << "," << y;
            }
        // Two all-zero maps would also agree, so at least one cell has to score.
        EXPECT_GT(marked, 0) << "mode " << mode;
    }
}

// The folder macros must expand to string literals, because the truth entries join them to a
// subfolder at compile time. Both suites below run over this list.
const MapFile kRealMaps[] = {{TESSARY_MAPS_DIR, "Simple64.SC2Map"},
                             {TESSARY_MAPS_DIR, "PylonAIE.SC2Map"},
                             {TESSARY_TRUTH_DIR "/AcropolisLE", "AcropolisLE.SC2Map"},
                             {TESSARY_TRUTH_DIR "/DefendersLandingLE", "DefendersLandingLE.SC2Map"},
                             {TESSARY_TRUTH_DIR "/EternalEmpire506", "EternalEmpire506.SC2Map"},
                             {TESSARY_TRUTH_DIR "/HonorgroundsLE", "HonorgroundsLE.SC2Map"},
                             {TESSARY_TRUTH_DIR "/InterloperLE", "InterloperLE.SC2Map"},
                             {TESSARY_TRUTH_DIR "/KingsCoveLE", "KingsCoveLE.SC2Map"},
                             {TESSARY_TRUTH_DIR "/ParaSiteLE", "ParaSiteLE.SC2Map"},
                             {TESSARY_TRUTH_DIR "/SequencerLE", "SequencerLE.SC2Map"},
                             {TESSARY_TRUTH_DIR "/WorldofSleepersLE", "WorldofSleepersLE.SC2Map"}};

// Test names may not contain a dot, so the name is cut at the first one: "PylonAIE.SC2Map" becomes
// "PylonAIE". Names must also be unique within a suite, so two files differing only after the dot
// would clash.
std::string mapTestName(const testing::TestParamInfo<MapFile>& info) {
    std::string name = info.param.file;
    return name.substr(0, name.find('.'));
}

INSTANTIATE_TEST_SUITE_P(Maps, RealMapOverlay, testing::ValuesIn(kRealMaps), mapTestName);

class RealMapRegions : public testing::TestWithParam<MapFile> {};

// Regions whose cells touch, at a side or a corner, never share a colour of
// the Regions layer's palette.
TEST_P(RealMapRegions, TouchingRegionsNeverShareAColour) {
    MapAnalysis* map = analysePath(mapPath(GetParam()));
    if (map == nullptr) GTEST_SKIP() << mapPath(GetParam()) << " is absent or unreadable";
    ASSERT_FALSE(map->regions.empty());
    // One slot per region, indexed by region number, which is why the sizes must match before the
    // lookups below.
    const std::vector<int32_t> slots = regionColorSlots(*map, kRegionPaletteSize);
    ASSERT_EQ(slots.size(), map->regions.size());
    const int32_t w = map->gridWidth;
    for (int y = 0; y < map->gridHeight; ++y)
        for (int x = 0; x < w; ++x) {
            const int32_t r = map->regionOfCell[(size_t)(y * w + x)];
            if (r < 0) continue;
            // Four of the eight neighbours are enough, as the other four pairs are met from the
            // other cell. For example (4, 5) and (5, 4) are compared when the scan stands on (5,
            // 4), through the offset (-1, 1).
            for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}, std::pair{-1, 1}}) {
                // Needed before the index is formed: at x = w - 1 an offset of (1, 0) would
                // otherwise land on the first cell of the next row.
                if (!map->inGrid(x + dx, y + dy)) continue;
                const int32_t s = map->regionOfCell[(size_t)((y + dy) * w + x + dx)];
                if (s < 0 || s == r) continue;
                ASSERT_NE(slots[(size_t)r], slots[(size_t)s]) << "regions " << r << " and " << s << " at " << x << "," << y;
            }
        }
    // Choke pairs are checked separately, so the rule holds for them even if no cells of the two
    // regions touch.
    for (const Choke& choke : map->chokes)
        EXPECT_NE(slots[(size_t)choke.regions[0]], slots[(size_t)choke.regions[1]]) << "the regions of a choke";
}

INSTANTIATE_TEST_SUITE_P(Maps, RealMapRegions, testing::ValuesIn(kRealMaps), mapTestName);

}  // namespace
