// Ramps: corner points, straight and diagonal walks, and bad ramp elements.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "grid/terrain.h"
#include "tests/mapfiles/mapfiles_test_support.h"

namespace {

const char kMove[] = "1111100";  // opened for movement: walkable, not buildable
const char kWall[] = "0011000";
const char kOpen[] = "1111111";

std::string corner(float x, float y) {
    char buf[96];
    snprintf(buf, sizeof buf, "u(0, 1) r(1, 0) c=(%e, %e) w=2.000000e+00", (double)x, (double)y);
    return buf;
}

std::string applyRamp(MapAnalysis& map, const char* dir, const std::string* left, const std::string* right) {
    pugi::xml_document document;
    pugi::xml_node ramp = document.append_child("ramp");
    if (dir) ramp.append_attribute("dir") = dir;
    if (left) ramp.append_attribute("leftLo") = left->c_str();
    if (right) ramp.append_attribute("rightLo") = right->c_str();
    testing::internal::CaptureStderr();
    map.applyRamp(ramp);
    return testing::internal::GetCapturedStderr();
}

TEST(Ramps, ParseRampPointSnapsWithinATenth) {
    MapSpec layout(64, 64);
    auto map = analysisFor(layout, false);
    const struct {
        const char* text;
        float x, y;
    } cases[] = {
        {"u(1, 0) c=(6.395000e+01, 4.020000e+01) w=2", 64.0f, 40.2f},
        {"c=(4.005000e+01, 3.996000e+01)", 40.0f, 40.0f},
        {"c=(1.250000e+01, 7.000000e+00)", 12.5f, 7.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const MapPoint p = parseRampPoint(c.text);
        EXPECT_FLOAT_EQ(p.x, c.x);
        EXPECT_FLOAT_EQ(p.y, c.y);
        EXPECT_EQ(p.cellX, (int32_t)c.x);
    }
}

TEST(Ramps, StraightRampOpensAFourDeepBandAndWallsItsEnds) {
    MapSpec layout(16, 16);
    auto map = analysisFor(layout);
    const std::string l = corner(4, 6), r = corner(8, 6);
    EXPECT_EQ(applyRamp(*map, "1", &l, &r), "");  // step +x, side +y
    for (int32_t x = 4; x < 8; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(cellFlagText(*map, x, 7), kOpen);  // +S row fully open
        EXPECT_EQ(cellFlagText(*map, x, 6), kMove);
        EXPECT_EQ(cellFlagText(*map, x, 5), kMove);
        EXPECT_EQ(cellFlagText(*map, x, 4), kMove);
        EXPECT_EQ(cellFlagText(*map, x, 3), kOpen);  // untouched
    }
    EXPECT_EQ(cellFlagText(*map, 3, 6), kWall);  // L - C
    EXPECT_EQ(cellFlagText(*map, 3, 5), kWall);  // L - C - S
    EXPECT_EQ(cellFlagText(*map, 8, 6), kWall);  // R
    EXPECT_EQ(cellFlagText(*map, 8, 5), kWall);  // R - S
    EXPECT_EQ(cellFlagText(*map, 3, 7), kOpen);
}

TEST(Ramps, StraightRampOfLengthZeroOnlyWalls) {
    MapSpec layout(16, 16);
    auto map = analysisFor(layout);
    const std::string p = corner(6, 6);
    EXPECT_EQ(applyRamp(*map, "2", &p, &p), "");  // step +y, side -x, offset (-1, 0): L = (5, 6)
    EXPECT_EQ(cellFlagText(*map, 5, 5), kWall);   // L - C
    EXPECT_EQ(cellFlagText(*map, 6, 5), kWall);   // L - C - S
    EXPECT_EQ(cellFlagText(*map, 5, 6), kWall);   // L
    EXPECT_EQ(cellFlagText(*map, 6, 6), kWall);   // L - S
    int walled = 0;
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) walled += cellFlagText(*map, x, y) != kOpen;
    EXPECT_EQ(walled, 4);
}

TEST(Ramps, DiagonalRampOpensAStaircaseAndWallsBothEnds) {
    MapSpec layout(16, 16);
    auto map = analysisFor(layout);
    const std::string l = corner(6, 10), r = corner(10, 6);
    EXPECT_EQ(applyRamp(*map, "7", &l, &r), "");  // step (1,-1), side (1,1), half (1,0); L (6,10), R (10,6)
    for (auto cell : {std::pair<int, int>{7, 11}, {8, 11}, {4, 7}, {7, 9}, {9, 10}, {8, 8}, {11, 7}})
        EXPECT_EQ(cellFlagText(*map, cell.first, cell.second), kMove) << cell.first << "," << cell.second;
    // Of the first and last columns only P + S is walkable; P, P - S and P - 2S are walls,
    // as are the cells beyond both ends.
    for (auto cell : {std::pair<int, int>{6, 10}, {5, 9}, {4, 8}, {10, 6}, {9, 5}, {8, 4},
                      {5, 10}, {4, 9}, {4, 10}, {5, 11}, {10, 5}, {9, 4}, {10, 4}, {11, 5}})
        EXPECT_EQ(cellFlagText(*map, cell.first, cell.second), kWall) << cell.first << "," << cell.second;
    EXPECT_EQ(cellFlagText(*map, 12, 12), kOpen);
}

// Every direction of the table is a quarter or half turn of direction 1
// (straight) or 7 (diagonal), whose cells the tests above spell out: each
// ramp, turned about the map's centre, must cut exactly the turned cells.
TEST(Ramps, EveryDirectionIsATurnOfTheSpelledOutOnes) {
    constexpr int kSize = 16;
    struct Turn {
        int quarters;  ///< counter-clockwise quarter turns
        int dir, baseDir;
    };
    const Turn turns[] = {{2, 0, 1}, {0, 1, 1}, {1, 2, 1}, {3, 3, 1}, {2, 4, 7}, {3, 5, 7}, {1, 6, 7}, {0, 7, 7}};
    // A point (x, y) or a cell's lower-left corner, turned counter-clockwise about (8, 8).
    auto turnPoint = [&](float& x, float& y, int quarters) {
        for (int q = 0; q < quarters; ++q) {
            const float nx = kSize - y, ny = x;
            x = nx;
            y = ny;
        }
    };
    auto turnCell = [&](int& x, int& y, int quarters) {
        for (int q = 0; q < quarters; ++q) {
            const int nx = kSize - 1 - y, ny = x;
            x = nx;
            y = ny;
        }
    };
    for (const Turn& t : turns) {
        SCOPED_TRACE("dir " + std::to_string(t.dir));
        const float baseLeft[2] = {t.baseDir == 1 ? 4.0f : 6.0f, t.baseDir == 1 ? 6.0f : 10.0f};
        const float baseRight[2] = {t.baseDir == 1 ? 8.0f : 10.0f, t.baseDir == 1 ? 6.0f : 6.0f};
        MapSpec layout(kSize, kSize);
        auto base = analysisFor(layout);
        const std::string bl = corner(baseLeft[0], baseLeft[1]), br = corner(baseRight[0], baseRight[1]);
        ASSERT_EQ(applyRamp(*base, std::to_string(t.baseDir).c_str(), &bl, &br), "");

        float lx = baseLeft[0], ly = baseLeft[1], rx = baseRight[0], ry = baseRight[1];
        turnPoint(lx, ly, t.quarters);
        turnPoint(rx, ry, t.quarters);
        auto turned = analysisFor(layout);
        const std::string tl = corner(lx, ly), tr = corner(rx, ry);
        ASSERT_EQ(applyRamp(*turned, std::to_string(t.dir).c_str(), &tl, &tr), "");
        int cut = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                int tx = x, ty = y;
                turnCell(tx, ty, t.quarters);
                EXPECT_EQ(cellFlagText(*turned, tx, ty), cellFlagText(*base, x, y)) << "cell " << x << "," << y;
                cut += cellFlagText(*base, x, y) != kOpen;
            }
        }
        EXPECT_GT(cut, 10);
    }
}

TEST(Ramps, DiagonalRampMissingItsEndIsSkippedWithAWarning) {
    MapSpec layout(16, 16);
    auto map = analysisFor(layout);
    const std::string l = corner(6, 10), r = corner(10, 7);  // not on the diagonal
    EXPECT_EQ(applyRamp(*map, "7", &l, &r), "Warning: Ramp algorithm failed.\n");
    EXPECT_EQ(cellFlagText(*map, 7, 11), kMove);  // opened before the walk gave up stays opened
    EXPECT_EQ(cellFlagText(*map, 4, 10), kWall);  // the start walls stand
}

TEST(Ramps, BadRampElementsAreSkippedWithAWarning) {
    MapSpec layout(16, 16);
    const std::string l = corner(4, 6), r = corner(8, 6), garbage = "u(0, 1) w=2", huge = "c=(1e30, 5)";
    const struct {
        const char* name;
        const char* dir;
        const std::string* left;
        const std::string* right;
        const char* message;
    } cases[] = {
        {"dir 9", "9", &l, &r, "Warning: Unexpected ramp data, ignoring.\n"},
        {"dir -1", "-1", &l, &r, "Warning: Unexpected ramp data, ignoring.\n"},
        {"no rightLo", "1", &l, nullptr, "Warning: Unexpected ramp definition, ignoring.\n"},
        {"no dir", nullptr, &l, &r, "Warning: Unexpected ramp definition, ignoring.\n"},
        {"corner without c=(", "1", &garbage, &r, "Warning: Unexpected ramp data, ignoring.\n"},
        {"corner out of range", "5", &l, &huge, "Warning: Unexpected ramp data, ignoring.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto map = analysisFor(layout);
        const std::vector<uint8_t> before = map->cellFlags;
        EXPECT_EQ(applyRamp(*map, c.dir, c.left, c.right), c.message);
        EXPECT_EQ(map->cellFlags, before);
    }
}

}  // namespace
