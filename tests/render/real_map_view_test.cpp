// The map view's shortcuts on the shared real maps: the Influence layer's
// per-cell cost against influenceCost on PylonAIE, and the cached blink and
// siege maps against the literal scoring on Simple64.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "analysis/analysis_steps.h"
#include "app/analyze_map.h"
#include "config/config_tables.h"
#include "literal_crossing_score.h"
#include "paths/shortest_paths.h"
#include "render/influence_layer.h"
#include "render/overlay_map.h"

namespace {

MapAnalysis* analyseShared(const char* file) {
    static bool configured = false;
    if (!configured) {
        initKnownNames();
        initStepCost();
        readConfiguration(TESSARY_RUNTIME_DIR);
        configured = true;
    }
    const std::string path = std::string(TESSARY_MAPS_DIR) + "/" + file;
    if (!std::filesystem::exists(path)) return nullptr;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int loaded = analyzeMap(path);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return loaded == 0 ? currentAnalysis.get() : nullptr;
}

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

TEST(RealMapView, BlinkAndSiegeMapsEqualTheLiteralScoresOnSimple64) {
    MapAnalysis* map = analyseShared("Simple64.SC2Map");
    if (map == nullptr) GTEST_SKIP() << "Simple64.SC2Map is absent from " << TESSARY_MAPS_DIR;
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

}  // namespace
