// The terrain pass: cliff levels of each 2 x 2 block to the first cell flags.
#include <gtest/gtest.h>

#include "grid/terrain.h"
#include "tests/mapfiles/mapfiles_test_support.h"

namespace {

struct BlockCase {
    const char* name;
    uint8_t centre;
    uint8_t sw, se, nw, ne;             ///< corner levels
    const char* cells[4];               ///< expected flags of SW, SE, NW, NE
};

TEST(TerrainFlags, BlockRules) {
    const BlockCase cases[] = {
        {"flat", 1, 1, 1, 1, 1, {"1111111", "1111111", "1111111", "1111111"}},
        {"NE one lower", 2, 2, 2, 2, 1, {"1111111", "1111111", "1111111", "0011000"}},
        {"NE on level 0", 2, 2, 2, 2, 0, {"1111111", "1111111", "1111111", "0000000"}},
        {"SW two higher", 1, 3, 1, 1, 1, {"0000000", "0000000", "0000000", "1111111"}},
        {"SE one higher", 1, 1, 2, 1, 1, {"0011000", "0011000", "1111111", "0011000"}},
        {"NW two lower", 3, 3, 3, 1, 3, {"1111111", "1111111", "0000000", "1111111"}},
        {"centre 0", 0, 1, 1, 1, 1, {"0000000", "0000000", "0000000", "0000000"}},
        // The tip of an outer corner (NE) is walled though it is at the block's level ...
        {"outer corner NE", 2, 1, 1, 1, 2, {"0011000", "0011000", "0011000", "0011000"}},
        {"ridge SW-NE", 2, 2, 1, 1, 2, {"0011000", "0011000", "0011000", "0011000"}},
        // ... but not the corners along a straight edge, nor a tip whose opposite corner rises.
        {"south edge lower", 2, 1, 1, 2, 2, {"0011000", "0011000", "1111111", "1111111"}},
        {"tip with SW higher", 2, 3, 1, 1, 2, {"0011000", "0011000", "0011000", "1111111"}},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        MapSpec layout(4, 4);
        layout.level(1, 1) = c.centre;
        layout.level(0, 0) = c.sw;
        layout.level(2, 0) = c.se;
        layout.level(0, 2) = c.nw;
        layout.level(2, 2) = c.ne;
        auto map = analysisFor(layout);
        EXPECT_EQ(cellFlagText(*map, 0, 0), c.cells[0]);
        EXPECT_EQ(cellFlagText(*map, 1, 0), c.cells[1]);
        EXPECT_EQ(cellFlagText(*map, 0, 1), c.cells[2]);
        EXPECT_EQ(cellFlagText(*map, 1, 1), c.cells[3]);
    }
}

// With the terrain's heights, a block's centre stands on the level of the
// corner nearest to it in height when two corners share that level: the
// centre's own level in the height map can be off.
TEST(TerrainFlags, CentreLevelSettledByHeight) {
    struct HeightCase {
        const char* name;
        uint8_t centre, sw, se, nw, ne;        ///< levels
        uint16_t hCentre, hSw, hSe, hNw, hNe;  ///< heights
        const char* cells[4];                  ///< expected flags of SW, SE, NW, NE
        bool settles;                          ///< the heights change the block
    };
    const char* kOpen = "1111111";
    const char* kWall = "0011000";
    const char* kShut = "0000000";
    const HeightCase cases[] = {
        // A straight edge whose centre is on the lower level but as high as the upper side.
        {"raised to the upper side", 1, 2, 1, 2, 1, 2499, 2556, 2047, 2559, 2049, {kOpen, kWall, kOpen, kWall}, true},
        // A centre on level 0 at the height of the two upper corners.
        {"out of level 0", 0, 3, 3, 1, 0, 3121, 3069, 3070, 2185, 2002, {kOpen, kOpen, kShut, kShut}, true},
        // Lowered as well: the centre at the height of the middle level.
        {"lowered to the middle", 3, 1, 3, 2, 2, 2703, 2253, 3074, 2558, 2629, {kWall, kWall, kOpen, kWall}, true},
        // The level of a single corner, a tie and level 0 settle nothing.
        {"one corner's level", 1, 1, 1, 1, 2, 2486, 2048, 2120, 2121, 2557, {kOpen, kWall, kWall, kWall}, false},
        {"tie", 1, 2, 1, 2, 1, 1536, 2048, 1024, 2048, 1024, {kWall, kWall, kWall, kWall}, false},
        {"nearest on level 0", 2, 0, 0, 2, 2, 100, 0, 0, 1024, 1024, {kShut, kShut, kOpen, kOpen}, false},
    };
    for (const HeightCase& c : cases) {
        SCOPED_TRACE(c.name);
        MapSpec layout(4, 4);
        const int32_t corners[5][2] = {{1, 1}, {0, 0}, {2, 0}, {0, 2}, {2, 2}};
        const uint8_t levels[5] = {c.centre, c.sw, c.se, c.nw, c.ne};
        const uint16_t heights[5] = {c.hCentre, c.hSw, c.hSe, c.hNw, c.hNe};
        for (int p = 0; p < 5; ++p) {
            layout.level(corners[p][0], corners[p][1]) = levels[p];
            layout.heightAt(corners[p][0], corners[p][1]) = heights[p];
        }
        auto map = analysisFor(layout);
        for (int q = 0; q < 4; ++q) EXPECT_EQ(cellFlagText(*map, q & 1, q >> 1), c.cells[q]) << "cell " << q;
        // Without heights the block keeps its centre's level.
        MapSpec levelsOnly = layout;
        levelsOnly.heights.clear();
        auto plain = analysisFor(levelsOnly);
        bool same = true;
        for (int q = 0; q < 4; ++q) same = same && cellFlagText(*plain, q & 1, q >> 1) == c.cells[q];
        EXPECT_EQ(same, !c.settles);
    }
}

TEST(TerrainFlags, CornerOutsideThePlayableLatticeCountsAsTheCentreLevel) {
    MapSpec layout(4, 4);
    layout.setPlayable(0, 0, 3, 4);  // terrain points x 0..3: the corner (4, 0) lies outside
    layout.level(4, 0) = 3;          // would wall the SW cell (2, 0) if it were read
    auto map = analysisFor(layout);
    EXPECT_EQ(cellFlagText(*map, 2, 0), "1111111");
    EXPECT_EQ(cellFlagText(*map, 2, 1), "1111111");
}

TEST(TerrainFlags, OddMapSideLeavesTheLastColumnBlockedAndAnOffsetGridUsesAbsoluteBlocks) {
    MapSpec layout(5, 4);
    auto map = analysisFor(layout);
    for (int32_t y = 0; y < 4; ++y) {
        EXPECT_EQ(cellFlagText(*map, 3, y), "1111111");
        EXPECT_EQ(cellFlagText(*map, 4, y), "0000000");
    }
    // Playable from x = 1: grid column 0 is map column 1, the SE cell of block 0.
    MapSpec offset(8, 8);
    offset.setPlayable(1, 0, 8, 8);
    offset.level(2, 0) = 2;  // SE corner of block 0, higher: walls SW, SE, NE
    auto shifted = analysisFor(offset);
    EXPECT_EQ(cellFlagText(*shifted, 0, 0), "0011000");  // map cell (1, 0): SE
    EXPECT_EQ(cellFlagText(*shifted, 0, 1), "0011000");  // map cell (1, 1): NE
    EXPECT_EQ(cellFlagText(*shifted, 1, 0), "0011000");  // map cell (2, 0): SW of block 1, which shares the corner
    EXPECT_EQ(cellFlagText(*shifted, 2, 1), "1111111");  // map cell (3, 1): NE of block 1, diagonally opposite
}

}  // namespace
