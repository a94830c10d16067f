// MapInfo: header versions, size limits, the walked strings and the playable rectangle.
#include <gtest/gtest.h>

#include "tests/mapfiles/mapfiles_test_support.h"

namespace {

int parse(MapAnalysis& map, const std::vector<uint8_t>& bytes) { return map.parseMapInfo(bytes.data(), bytes.size()); }

// The same sizes and origin must come out whichever header version wrote the file.
TEST(MapInfo, ReadsSizesAndOriginForBothHeaderVersions) {
    for (uint32_t version : {23u, 24u, 39u}) {
        SCOPED_TRACE(version);
        MapSpec layout(88, 96);
        layout.mapInfoVersion = version;
        layout.setPlayable(12, 10, 76, 86);
        MapAnalysis map("", "m", "m.SC2Map");
        ASSERT_EQ(parse(map, buildMapInfo(layout)), 0);
        EXPECT_EQ(map.mapWidth, 88);
        EXPECT_EQ(map.mapHeight, 96);
        EXPECT_EQ(map.mapPointsWide, 89);
        EXPECT_EQ(map.mapPointsHigh, 97);
        // Grid sizes are the playable rectangle's sides: 76 - 12 = 64 and 86 - 10 = 76. Each
        // points count is one more than its cell count.
        EXPECT_EQ(map.gridWidth, 64);
        EXPECT_EQ(map.gridHeight, 76);
        EXPECT_EQ(map.gridPointsWide, 65);
        EXPECT_EQ(map.gridPointsHigh, 77);
        EXPECT_EQ(playableLeft, 12);
        EXPECT_EQ(playableBottom, 10);
        EXPECT_EQ(playableLeftF, 12.0f);
        EXPECT_EQ(pixelsPerCell, 8);
        // The origin is a terrain point, so it has whole-map coordinates (12, 10) and playable
        // coordinates (0, 0), but its cell fields hold the "no cell" values.
        const MapPoint& o = map.playableMinPoint;
        EXPECT_EQ(o.x, 12.0f);
        EXPECT_EQ(o.y, 10.0f);
        EXPECT_EQ(o.pointX, 12);
        EXPECT_EQ(o.playPointX, 0);
        EXPECT_EQ(o.playPointY, 0);
        EXPECT_EQ(o.cellX, kNoCell);
        EXPECT_EQ(o.playCellY, kNoPlayCell);
    }
}

// 256 is the largest side accepted; the reject cases below try 257. With no playable area set, the
// rectangle covers the whole map, so its edges may equal the map size.
TEST(MapInfo, AcceptsTheLargestMapAndAWholeMapPlayableArea) {
    MapSpec layout(256, 256);
    MapAnalysis map("", "m", "m.SC2Map");
    ASSERT_EQ(parse(map, buildMapInfo(layout)), 0);
    EXPECT_EQ(map.gridWidth, 256);
    EXPECT_EQ(map.gridHeight, 256);
}

// One damaged file and everything that the reader must print for it.
struct Reject {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* message;
};

// Builds the damaged files from a valid 64 by 64 one, or from layouts that break a single rule.
// The size cases exceed the limit by one in one direction and keep the other side at 10, so each
// bound is tested by itself.
std::vector<Reject> rejects() {
    std::vector<Reject> cases;
    MapSpec layout(64, 64);
    std::vector<uint8_t> good = buildMapInfo(layout);

    cases.push_back({"23 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 23), "Warning: MapInfo is invalid.\n"});
    std::vector<uint8_t> magic = good;
    magic[0] = 'X';
    cases.push_back({"magic", magic, "Warning: Incorrect magic word for MapInfo.\n"});
    MapSpec wide(257, 10);
    cases.push_back({"width 257", buildMapInfo(wide),
                     "Warning: Unexpected format for MapInfo, map size appears to be (257, 10).\n"});
    MapSpec high(10, 257);
    cases.push_back({"height 257", buildMapInfo(high),
                     "Warning: Unexpected format for MapInfo, map size appears to be (10, 257).\n"});
    // Cut inside the tile set name, and just short of the rectangle's last byte.
    const size_t rect = good.size() - 32 - 16;
    // The rectangle takes 16 bytes and is followed by 32 more, so rect is the offset of its first
    // byte. Five bytes before it is still inside the strings that have to be walked to find it.
    cases.push_back({"ends in strings", std::vector<uint8_t>(good.begin(), good.begin() + rect - 5),
                     "Warning: Unexpected end-of-file in MapInfo.\n"});
    cases.push_back({"15 rectangle bytes", std::vector<uint8_t>(good.begin(), good.begin() + rect + 15),
                     "Warning: Unexpected end-of-file in MapInfo.\n"});
    MapSpec flipped(64, 64);
    flipped.setPlayable(40, 0, 20, 64);
    cases.push_back({"left > right", buildMapInfo(flipped),
                     "Warning: Unexpected format for MapInfo--likely an unknown, new version.\n"});
    // The top edge is one past the map height of 64. An edge equal to the height is valid.
    MapSpec over(64, 64);
    over.setPlayable(0, 0, 64, 65);
    cases.push_back({"top > height", buildMapInfo(over),
                     "Warning: Unexpected format for MapInfo--likely an unknown, new version.\n"});
    return cases;
}

// A good file is parsed first and the damaged one into the same map. The old values, 40 wide and
// 27 - 3 = 24 playable rows, must survive, along with the global playable origin. A reader that
// stored values before finishing its checks would fail here.
TEST(MapInfo, RejectsDamagedFilesWithTheirMessageAndChangesNothing) {
    MapSpec first(40, 30);
    first.setPlayable(2, 3, 38, 27);
    for (const Reject& c : rejects()) {
        SCOPED_TRACE(c.name);
        MapAnalysis map("", "m", "m.SC2Map");
        ASSERT_EQ(parse(map, buildMapInfo(first)), 0);
        testing::internal::CaptureStderr();
        EXPECT_EQ(parse(map, c.bytes), -1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_EQ(map.mapWidth, 40);
        EXPECT_EQ(map.gridHeight, 24);
        EXPECT_EQ(playableLeft, 2);
        EXPECT_EQ(playableBottom, 3);
    }
}

// Tries every length from 0 to one byte short of the whole file. The 32 bytes after the rectangle
// are not needed, so a cut there is accepted: n == rectangleEnd already returns 0.
TEST(MapInfo, EveryTruncationBeforeTheRectangleEndIsRejected) {
    const std::vector<uint8_t> good = buildMapInfo(MapSpec(64, 64));
    const size_t rectangleEnd = good.size() - 32;
    for (size_t n = 0; n < good.size(); ++n) {
        SCOPED_TRACE(n);
        MapAnalysis map("", "m", "m.SC2Map");
        testing::internal::CaptureStderr();
        const int result = parse(map, std::vector<uint8_t>(good.begin(), good.begin() + n));
        // The text is dropped because it depends on where the cut falls, but the capture must
        // still be ended: googletest allows one standard error capture at a time.
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, n < rectangleEnd ? -1 : 0);
    }
}

}  // namespace
