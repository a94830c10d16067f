// A real ladder map loaded with the delivered footprints: resources block
// ground, and the two mains are joined by a ground path.
#include <gtest/gtest.h>

#include <fstream>

#include "grid/map_analysis.h"
#include "mapfiles/map_archive.h"
#include "paths/shortest_paths.h"

namespace {

TEST(RealMap, PylonFootprintsBlockResourcesAndMainsAreJoinedByGround) {
    const std::string dir = TESSARY_MAPS_DIR;
    if (!std::ifstream(dir + "/PylonAIE.SC2Map")) GTEST_SKIP() << "PylonAIE.SC2Map not found in " << dir;
    loadBuiltinDefaults(builtinConfig);
    readFootprintsFile(TESSARY_SOURCE_DIR "/runtime", userConfig);

    MapAnalysis map(dir + "/", "PylonAIE", "PylonAIE.SC2Map");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int loaded = loadMapFiles(map);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(loaded, 0);
    ASSERT_EQ(map.cellFlags.size(), (size_t)map.gridWidth * map.gridHeight * kPathTypeCount);
    map.countOpenCells();
    buildPathGraphs(map);

    int minerals = 0, geysers = 0;
    for (const Resource& r : map.resources) {
        ASSERT_TRUE(map.inGrid(r.location));
        EXPECT_FALSE(map.flag(r.location.playCellX, r.location.playCellY, Ground)) << r.location.x << "," << r.location.y;
        EXPECT_FALSE(map.flag(r.location.playCellX, r.location.playCellY, BuildableMain));
        EXPECT_TRUE(map.flag(r.location.playCellX, r.location.playCellY, GroundNoResources))
            << r.location.x << "," << r.location.y;
        (r.kind == Minerals || r.kind == RichMinerals ? minerals : geysers)++;
    }
    EXPECT_GT(minerals, 50);
    EXPECT_GT(geysers, 10);
    EXPECT_GT(map.openCellCount[GroundNoResources], map.openCellCount[Ground]);
    // Rocks block Ground but not GroundNoDestructibles; plates and towers block building.
    EXPECT_FALSE(map.destructibleCells.empty());
    for (const MapPoint& p : map.destructibleCells) {
        EXPECT_FALSE(map.flag(p.playCellX, p.playCellY, Ground));
    }
    EXPECT_GT(map.openCellCount[GroundNoDestructibles], map.openCellCount[Ground]);
    EXPECT_LT(map.openCellCount[Buildable], map.openCellCount[Ground]);

    ASSERT_EQ(map.startLocations.size(), 2u);
    // The resource halos leave exactly the 5 x 5 town hall of each start location buildable
    // and keep it from moving one cell towards its minerals.
    for (const StartLocation& s : map.startLocations) {
        const int cx = s.location.playCellX, cy = s.location.playCellY;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                EXPECT_TRUE(map.flag(cx + dx, cy + dy, BuildableMain)) << "town hall cell " << dx << "," << dy;
        int blockedRims = 0;
        for (int i = -2; i <= 2; ++i) {
            blockedRims += !map.flag(cx - 3, cy + i, BuildableMain) || !map.flag(cx + 3, cy + i, BuildableMain) ||
                           !map.flag(cx + i, cy - 3, BuildableMain) || !map.flag(cx + i, cy + 3, BuildableMain);
        }
        EXPECT_GT(blockedRims, 0);
    }
    float d = pointDistance(map, map.startLocations[0].location, map.startLocations[1].location, Ground);
    EXPECT_GT(d, 100.0f);
    EXPECT_LT(d, 300.0f);
    std::remove("Objects.tmp");
}

}  // namespace

namespace {

// Fields of distances only (the bucket search) hold the very floats of the
// exact fields, on every layer of a real map, from sources spread over it.
TEST(RealMap, DistanceOnlyFieldsEqualExactFieldsBitForBit) {
    const std::string dir = TESSARY_MAPS_DIR;
    if (!std::ifstream(dir + "/PylonAIE.SC2Map")) GTEST_SKIP() << "PylonAIE.SC2Map not found in " << dir;
    loadBuiltinDefaults(builtinConfig);
    readFootprintsFile(TESSARY_SOURCE_DIR "/runtime", userConfig);
    MapAnalysis exact(dir + "/", "PylonAIE", "PylonAIE.SC2Map"), quick(dir + "/", "PylonAIE", "PylonAIE.SC2Map");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    ASSERT_EQ(loadMapFiles(exact), 0);
    ASSERT_EQ(loadMapFiles(quick), 0);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    buildPathGraphs(exact);
    buildPathGraphs(quick);
    size_t compared = 0;
    for (int t = 0; t < kPathTypeCount; ++t) {
        std::vector<PathNode>& nodes = exact.layerNodes[t];
        for (size_t s = 0; s < nodes.size(); s += nodes.size() / 12 + 1) {
            const PathField& field = fieldFrom(exact, nodes[s], (PathType)t);
            const std::vector<float>& distance = distancesFrom(quick, quick.layerNodes[t][s], (PathType)t);
            ASSERT_EQ(quick.pathFields[t].back().predecessor.size(), 0u) << "a field of distances only";
            ASSERT_EQ(distance.size(), field.distance.size());
            for (size_t n = 0; n < distance.size(); ++n)
                ASSERT_EQ(distance[n], field.distance[n]) << "layer " << t << ", source " << s << ", node " << n;
            compared += distance.size();
            // Asked for predecessors afterwards, the same source gets the exact field.
            const PathField& upgraded = fieldFrom(quick, quick.layerNodes[t][s], (PathType)t);
            ASSERT_EQ(upgraded.predecessor, field.predecessor);
        }
    }
    EXPECT_GT(compared, 100000u);
}

}  // namespace
