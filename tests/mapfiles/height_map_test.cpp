// t3HeightMap: checks, levels up to 15, playable-only storage and terrainLevelAt;
// t3SyncHeightMap: the heights beside them, and its checks.
#include <gtest/gtest.h>

#include "tests/mapfiles/mapfiles_test_support.h"

namespace {

int parse(MapAnalysis& map, const std::vector<uint8_t>& bytes) { return map.parseHeightMap(bytes.data(), bytes.size()); }

// The playable rectangle 2..18 by 4..14 is 16 by 10 cells, and terrain points lie on the cell
// corners, so 17 by 11 points must be stored out of the 21 by 17 in the file.
TEST(HeightMap, StoresOnlyThePlayablePointsBottomRowFirst) {
    MapSpec layout(20, 16);
    layout.setPlayable(2, 4, 18, 14);
    // The pattern changes by 1 per column and by 2 per row, modulo 6, so a store that is off by
    // one column or one row gives different levels and fails below.
    for (int32_t y = 0; y <= 16; ++y)
        for (int32_t x = 0; x <= 20; ++x) layout.level(x, y) = (uint8_t)((x + 2 * y) % 6);
    auto map = analysisFor(layout, false);
    ASSERT_EQ(parse(*map, buildHeightMap(layout)), 0);
    ASSERT_EQ(map->heightLevels.size(), 17u * 11u);
    // Stored rows are 17 points long and start at the playable corner: index 0 is map point (2,
    // 4), and index 17 is (2, 5). The loop adds that offset back to compare with the whole-map
    // layout.
    for (int32_t y = 0; y < 11; ++y)
        for (int32_t x = 0; x < 17; ++x)
            ASSERT_EQ(map->heightLevels[(size_t)y * 17 + x], layout.level(x + 2, y + 4)) << x << "," << y;
    // terrainLevelAt picks the nearest terrain point of a map position.
    EXPECT_EQ(map->terrainLevelAt(MapPoint::fromMap(5.4f, 7.6f)), layout.level(5, 8));
    // The minimum corner of the playable rectangle is itself a valid point and maps to index 0.
    // The lookup above rounds each coordinate separately: 5.4 goes down to 5 and 7.6 goes up to 8.
    EXPECT_EQ(map->terrainLevelAt(MapPoint::fromMap(2.0f, 4.0f)), layout.level(2, 4));
}

// No playable area is set, so the whole 8 by 8 map is stored with 9 points per row. Level 15 is
// the highest one accepted; the next test shows 16 being refused.
TEST(HeightMap, AcceptsLevelsUpTo15) {
    MapSpec layout(8, 8);
    layout.level(3, 3) = 15;
    layout.level(4, 4) = 5;
    auto map = analysisFor(layout, false);
    ASSERT_EQ(parse(*map, buildHeightMap(layout)), 0);
    EXPECT_EQ(map->heightLevels[3 * 9 + 3], 15);
    EXPECT_EQ(map->heightLevels[4 * 9 + 4], 5);
}

TEST(HeightMap, RejectsDamagedFilesWithTheirMessage) {
    MapSpec layout(16, 16);
    layout.setPlayable(2, 2, 14, 14);
    const std::vector<uint8_t> good = buildHeightMap(layout);
    // Returns a changed copy, so that the good bytes stay usable for the other cases. The points
    // follow a 32-byte header, 6 bytes each, with the level in byte 4 of a point. For (5, 5) on
    // this map of 17 points per row that is 32 + 90 * 6 + 4 = 576.
    auto withLevel = [&](int32_t x, int32_t y, uint8_t level) {
        std::vector<uint8_t> b = good;
        b[32 + ((size_t)y * 17 + x) * 6 + 4] = level;
        return b;
    };
    MapSpec cellSized(16, 16);
    std::vector<uint8_t> dims = buildHeightMap(cellSized);
    dims[8] = 16;  // map size in cells instead of points
    dims[12] = 16;
    std::vector<uint8_t> magic = good;
    magic[1] = 'm';
    // Every case must fail for its own reason, because the message is compared as a whole. The
    // 31-byte file is one byte short of the header. The last case puts its bad level at (0, 16),
    // outside the playable 2..14, which shows that levels are checked even at points that are not
    // stored.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        {"31 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 31), "Warning: t3HeightMap is invalid.\n"},
        {"magic", magic, "Warning: Incorrect magic word for t3HeightMap.\n"},
        {"cell dimensions", dims, "Warning: Terrain dimensions 16x16 in t3HeightMap do not match 17x17 from MapInfo.\n"},
        {"one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1),
         "Warning: Unexpected end-of-file in t3HeightMap.\n"},
        {"level 16 inside", withLevel(5, 5, 16), "Warning: Unexpected value 16 in t3HeightMap\n"},
        {"level 200 outside the playable area", withLevel(0, 16, 200), "Warning: Unexpected value 200 in t3HeightMap\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto map = analysisFor(layout, false);
        testing::internal::CaptureStderr();
        EXPECT_EQ(parse(*map, c.bytes), -1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        // The bad level at (0, 16) sits in the last row of the file, after many good points, yet
        // none of those may be left behind.
        EXPECT_TRUE(map->heightLevels.empty());
    }
}

TEST(TerrainHeights, StoresThePlayablePointsLikeTheLevels) {
    MapSpec layout(20, 16);
    layout.setPlayable(2, 4, 18, 14);
    // 1000 * x + y gives each point its own height, and the largest, 20016 at (20, 16), still fits
    // in 16 bits. Any mix-up of points therefore shows in the comparison.
    for (int32_t y = 0; y <= 16; ++y)
        for (int32_t x = 0; x <= 20; ++x) layout.heightAt(x, y) = (uint16_t)(1000 * x + y);
    auto map = analysisFor(layout, false);
    const std::vector<uint8_t> bytes = buildTerrainHeights(layout);
    ASSERT_EQ(map->parseTerrainHeights(bytes.data(), bytes.size()), 0);
    // The same 17 by 11 layout as the levels, so one index addresses a point in both arrays.
    ASSERT_EQ(map->terrainHeights.size(), 17u * 11u);
    for (int32_t y = 0; y < 11; ++y)
        for (int32_t x = 0; x < 17; ++x)
            ASSERT_EQ(map->terrainHeights[(size_t)y * 17 + x], layout.heightAt(x + 2, y + 4)) << x << "," << y;
}

TEST(TerrainHeights, DamagedFilesAreReportedAndLeaveNoHeights) {
    MapSpec layout(16, 16);
    layout.heightAt(0, 0) = 0;
    const std::vector<uint8_t> good = buildTerrainHeights(layout);
    std::vector<uint8_t> magic = good;
    magic[0] = 'H';
    // Just the width is changed here, which is why the expected message reads 16x17 and not 16x16.
    std::vector<uint8_t> dims = good;
    dims[8] = 16;  // map size in cells instead of points
    // Unlike t3HeightMap, this reader gives a wrong magic word and a cut header the same message.
    // Missing data after the header is reported separately, as an unexpected end of file.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        {"header only in part", std::vector<uint8_t>(good.begin(), good.begin() + 63),
         "Warning: t3SyncHeightMap is invalid.\n"},
        {"magic", magic, "Warning: t3SyncHeightMap is invalid.\n"},
        {"cell dimensions", dims,
         "Warning: Terrain dimensions 16x17 in t3SyncHeightMap do not match 17x17 from MapInfo.\n"},
        {"one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1),
         "Warning: Unexpected end-of-file in t3SyncHeightMap.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto map = analysisFor(layout, false);
        map->terrainHeights.assign(17 * 17, 7);  // a damaged file also drops what was there
        testing::internal::CaptureStderr();
        EXPECT_EQ(map->parseTerrainHeights(c.bytes.data(), c.bytes.size()), -1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_TRUE(map->terrainHeights.empty());
    }
}

// A failed lookup ends the process with status 255 instead of returning a value, so each call runs
// in a child process through EXPECT_EXIT, which also matches the child's standard error.
TEST(HeightMapDeathTest, TerrainLevelAtRejectsCellPointsAndPointsOutsideThePlayableArea) {
    MapSpec layout(16, 16);
    layout.setPlayable(2, 2, 14, 14);
    auto map = analysisFor(layout);
    // A grid cell position carries no terrain point, so it is refused even though the cell lies
    // inside the playable area.
    EXPECT_EXIT(map->terrainLevelAt(MapPoint::fromGridCell(1, 1)), testing::ExitedWithCode(255),
                "Expected a terrain point.");
    // The message gives the position relative to the playable corner: map point (1, 5) less (2, 2)
    // is (-1, 3). The expected text is a regular expression, hence the escaped parentheses.
    EXPECT_EXIT(map->terrainLevelAt(MapPoint::fromMap(1.0f, 5.0f)), testing::ExitedWithCode(255),
                "Attempt to access data from unplayable terrain \\(-1, 3\\)");
}

}  // namespace
