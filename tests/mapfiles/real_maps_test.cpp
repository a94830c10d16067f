// Loading the real maps kept beside the project: sizes, name, objects and ramps.
#include <gtest/gtest.h>
#include <StormLib.h>

#include <fstream>

#include "config/config_tables.h"
#include "grid/terrain.h"
#include "mapfiles/map_archive.h"
#include "tests/mapfiles/mapfiles_test_support.h"

namespace {

// Loads whole maps through loadMapFiles and compares their sizes, names and object counts with
// recorded facts, one map for each parameter. It then builds the same map's terrain a second time
// without the ramps, and the ground flags of the two analyses show which cells only the full load
// opens. A map whose file is absent is skipped and does not fail.
struct RealMap {
    const char* baseName;
    int32_t mapWidth, mapHeight, gridWidth, gridHeight;
    const char* mapName;
    size_t resources, watchTowers;
    int32_t rampX, rampY;  ///< a grid cell on the staircase of the first (diagonal) ramp
};

class RealMaps : public testing::TestWithParam<RealMap> {};

TEST_P(RealMaps, LoadWithTheirFacts) {
    const RealMap& m = GetParam();
    const std::string directory = std::string(TESSARY_MAPS_DIR) + "/";
    const std::string fileName = std::string(m.baseName) + ".SC2Map";
    if (!std::ifstream(directory + fileName).good()) GTEST_SKIP() << "real map " << directory + fileName << " is absent";

    ensureBuiltinConfig();
    // Has to follow ensureBuiltinConfig, which would empty the user level this fills.
    readFootprintsFile(TESSARY_RUNTIME_SOURCE_DIR, userConfig);
    MapAnalysis map(directory, m.baseName, fileName);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int result = loadMapFiles(map);
    testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(result, 0);
    // Only text containing "Warning: " fails the test; anything else on stderr is let through.
    EXPECT_EQ(err.find("Warning: "), std::string::npos) << err;
    EXPECT_EQ(map.mapWidth, m.mapWidth);
    EXPECT_EQ(map.mapHeight, m.mapHeight);
    EXPECT_EQ(map.gridWidth, m.gridWidth);
    EXPECT_EQ(map.gridHeight, m.gridHeight);
    EXPECT_EQ(map.mapName, m.mapName);
    EXPECT_EQ(map.startLocations.size(), 2u);
    EXPECT_EQ(map.resources.size(), m.resources);
    EXPECT_EQ(map.watchTowers.size(), m.watchTowers);

    // The same terrain without the ramps: the ramp cell is a closed cliff there.
    MapAnalysis bare(directory, m.baseName, fileName);
    HANDLE archive = nullptr;
    ASSERT_TRUE(SFileOpenArchive((directory + fileName).c_str(), 0, MPQ_OPEN_READ_ONLY, &archive));
    ASSERT_EQ(bare.readMapInfo(archive), 0);
    ASSERT_EQ(bare.readHeightMap(archive), 0);
    SFileCloseArchive(archive);
    // Builds the flags from the height map alone; no ramp is applied to this analysis.
    buildTerrainFlags(bare);
    EXPECT_FALSE(bare.flag(m.rampX, m.rampY, Ground));
    EXPECT_TRUE(map.flag(m.rampX, m.rampY, Ground));
    // Counts cells open to ground units in the full load but closed in the bare terrain.
    int opened = 0;
    for (int32_t y = 0; y < map.gridHeight; ++y)
        for (int32_t x = 0; x < map.gridWidth; ++x) opened += map.flag(x, y, Ground) && !bare.flag(x, y, Ground);
    EXPECT_GT(opened, 0);
    // Drops the footprints read above, so that they do not carry over into later tests of the
    // process.
    userConfig = ConfigTables();
}

// The numbers follow the fields of RealMap: Simple64 is 88 by 96 with a 64 by 64 grid, 40
// resources, no watch tower and its ramp cell at 30, 12.
INSTANTIATE_TEST_SUITE_P(Maps, RealMaps,
                         testing::Values(RealMap{"Simple64", 88, 96, 64, 64, "Simple Test Map 64x64", 40, 0, 30, 12},
                                         RealMap{"PylonAIE", 248, 248, 132, 136, "Pylon AIE", 138, 2, 24, 8}),
                         [](const testing::TestParamInfo<RealMap>& info) { return std::string(info.param.baseName); });

}  // namespace
