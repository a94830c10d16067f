// PaintedPathingLayer: byte order per cell, the unbuildable paint, bad values and short files.
#include <gtest/gtest.h>

#include "log/log.h"
#include "tests/mapfiles/mapfiles_test_support.h"

namespace {

/// Triangle byte i (0..3) of map cell (cx, cy) in half h of its row.
size_t triangle(int32_t cx, int32_t cy, int half, int i) { return 16 + (size_t)cy * 2048 + (size_t)half * 1024 + (size_t)cx * 4 + i; }

std::vector<uint8_t> unpainted() {
    MapSpec layout;
    layout.paintCell(0, 0, 128);
    return buildPaintedPathing(layout);
}

std::unique_ptr<MapAnalysis> flatMap() {
    MapSpec layout(16, 16);
    layout.setPlayable(2, 2, 14, 14);
    return analysisFor(layout);
}

TEST(PaintedPathing, LaterBytesOfACellWin) {
    std::vector<uint8_t> bytes = unpainted();
    bytes[triangle(5, 5, 0, 1)] = 0;  // blocked, then opened again
    bytes[triangle(5, 5, 1, 2)] = 1;
    bytes[triangle(6, 5, 0, 3)] = 1;  // opened, then blocked
    bytes[triangle(6, 5, 1, 0)] = 0;
    bytes[triangle(7, 5, 0, 0)] = 0;  // blocked, then made unbuildable: stays blocked
    bytes[triangle(7, 5, 1, 3)] = 129;
    bytes[triangle(8, 5, 1, 1)] = 129;  // unbuildable only
    auto map = flatMap();
    map->cellFlags[MapAnalysis::cellTypeIndex(6, 3, map->gridWidth, CWalk)] = 0;  // map cell (8, 5), as a cliff would
    ASSERT_EQ(map->parsePaintedPathing(bytes.data(), bytes.size()), 0);
    EXPECT_EQ(cellFlagText(*map, 3, 3), "1111111");
    EXPECT_EQ(cellFlagText(*map, 4, 3), "0000000");
    EXPECT_EQ(cellFlagText(*map, 5, 3), "0000000");
    EXPECT_EQ(cellFlagText(*map, 6, 3), "1110100");  // ground and cliff-walk flags as they were
    EXPECT_EQ(cellFlagText(*map, 7, 3), "1111111");
}

TEST(PaintedPathing, BadValuesOutsideTheGridAreIgnoredInsideTheyStopTheRead) {
    std::vector<uint8_t> bytes = unpainted();
    bytes[triangle(0, 0, 0, 0)] = 2;      // left of and below the playable area
    bytes[triangle(20, 5, 1, 0)] = 77;    // right of it
    bytes[triangle(5, 200, 0, 0)] = 3;    // rows far above it
    {
        auto map = flatMap();
        testing::internal::CaptureStderr();
        EXPECT_EQ(map->parsePaintedPathing(bytes.data(), bytes.size()), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
    bytes[triangle(4, 4, 0, 0)] = 0;   // before the bad byte: applied
    bytes[triangle(9, 9, 0, 0)] = 2;
    bytes[triangle(10, 10, 0, 0)] = 0;  // after it: not applied
    auto map = flatMap();
    errorSink().kept.clear();
    testing::internal::CaptureStderr();
    EXPECT_EQ(map->parsePaintedPathing(bytes.data(), bytes.size()), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Unknown triangle type in PaintedPathingLayer.\n");
    ASSERT_EQ(errorSink().kept.size(), 1u);
    EXPECT_EQ(cellFlagText(*map, 2, 2), "0000000");
    EXPECT_EQ(cellFlagText(*map, 8, 8), "1111111");
}

TEST(PaintedPathing, FileSizeLimit) {
    std::vector<uint8_t> bytes = unpainted();
    bytes[triangle(4, 4, 0, 0)] = 0;
    ASSERT_EQ(bytes.size(), 524304u);
    {
        auto map = flatMap();
        EXPECT_EQ(map->parsePaintedPathing(bytes.data(), bytes.size()), 0);
        EXPECT_EQ(cellFlagText(*map, 2, 2), "0000000");
    }
    auto map = flatMap();
    const std::vector<uint8_t> before = map->cellFlags;
    testing::internal::CaptureStderr();
    EXPECT_EQ(map->parsePaintedPathing(bytes.data(), bytes.size() - 1), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Warning: PaintedPathingLayer is invalid.\n");
    EXPECT_EQ(map->cellFlags, before);
}

}  // namespace
