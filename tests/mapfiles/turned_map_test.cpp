// The same rules in every direction: a built map and its copies turned by 90,
// 180 and 270 degrees and mirrored give grids that are exactly the turned and
// mirrored copies of each other (cliffs and outer corners, straight and
// diagonal ramps, painted cells, placed objects with turned footprints).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "config/config_tables.h"
#include "tests/mapfiles/mapfiles_test_support.h"

namespace {

constexpr int32_t kSize = 40;  ///< square and even, so that 2 x 2 terrain blocks turn onto blocks
constexpr float kPi = 3.14159265f;

/// One way of turning or mirroring the whole map.
struct Turn {
    const char* name;
    int quarters;  ///< counter-clockwise quarter turns, after the mirror
    bool mirror;   ///< mirrored left-right first
};

/// A map position (x, y) of a size x size map turned: mirror (x -> size - x),
/// then quarter turns ((x, y) -> (size - y, x)).
void turnPoint(const Turn& t, float& x, float& y, int32_t size = kSize) {
    if (t.mirror) x = (float)size - x;
    for (int q = 0; q < t.quarters; ++q) {
        const float nx = (float)size - y;
        y = x;
        x = nx;
    }
}
/// The same for a cell, which covers [x, x+1) x [y, y+1).
void turnCell(const Turn& t, int32_t& x, int32_t& y, int32_t size = kSize) {
    if (t.mirror) x = size - 1 - x;
    for (int q = 0; q < t.quarters; ++q) {
        const int32_t nx = size - 1 - y;
        y = x;
        x = nx;
    }
}

/// A ramp's walking direction turned; a mirror also swaps its two ends, so
/// that its high side stays to the left of the walk.
RampSpec turnRamp(const Turn& t, RampSpec ramp, int32_t size) {
    static const int32_t kStep[8][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}, {-1, 1}, {-1, -1}, {1, 1}, {1, -1}};
    int32_t cx = kStep[ramp.dir][0], cy = kStep[ramp.dir][1];
    if (t.mirror) {
        cy = -cy;  // the mirrored step, reversed with the swapped ends
        std::swap(ramp.leftX, ramp.rightX);
        std::swap(ramp.leftY, ramp.rightY);
    }
    for (int q = 0; q < t.quarters; ++q) {
        const int32_t n = -cy;
        cy = cx;
        cx = n;
    }
    for (int d = 0; d < 8; ++d)
        if (kStep[d][0] == cx && kStep[d][1] == cy) ramp.dir = d;
    turnPoint(t, ramp.leftX, ramp.leftY, size);
    turnPoint(t, ramp.rightX, ramp.rightY, size);
    return ramp;
}

/// File rotations are radians, 0 pointing along +y: a quarter turn adds a
/// quarter, a left-right mirror negates.
float turnRotation(const Turn& t, float radians) {
    if (t.mirror) radians = -radians;
    radians += (float)t.quarters * kPi / 2.0f;
    return std::fmod(radians + 4.0f * kPi, 2.0f * kPi);
}

/// Footprints of the test objects. "Hook" is an L without any symmetry; its
/// turned variants are the plain shape turned counter-clockwise (the suffix
/// names the clockwise turn that is the same). "Boot", just as lopsided and
/// with a cell apart, has no variants: its plain shape turns with it.
ConfigTables testFootprints() {
    ConfigTables user;
    auto& table = user.footprints;
    table["doodad"]["Hook"] = {0, 0, 1, 0, 2, 0, 0, 1};
    table["doodad"]["Hook__rot270cw"] = {0, 0, 0, 1, 0, 2, -1, 0};
    table["doodad"]["Hook__rot180cw"] = {0, 0, -1, 0, -2, 0, 0, -1};
    table["doodad"]["Hook__rot90cw"] = {0, 0, 0, -1, 0, -2, 1, 0};
    table["doodad"]["Boot"] = {0, 0, 1, 0, 0, 1, -2, 1};
    table["nobuild"]["Boot"] = {2, -1};
    table["doodad"]["Post"] = {-1, -1, -1, 0, 0, -1, 0, 0};
    table["nobuild"]["Plate"] = {-1, -1, -1, 0, -1, 1, 0, -1, 0, 0, 0, 1, 1, -1, 1, 0, 1, 1};
    table["destruct"]["Crate"] = {-1, -1, -1, 0, 0, -1, 0, 0};
    // A collapsible tower on a half cell: 2 x 2 under it, 6 x 6 where it falls.
    table["collapsible_source"]["Tower"] = {-1, -1, 0, -1, -1, 0, 0, 0};
    for (int32_t dy = -3; dy <= 2; ++dy)
        for (int32_t dx = -3; dx <= 2; ++dx) {
            table["collapsible_target"]["Tower"].push_back(dx);
            table["collapsible_target"]["Tower"].push_back(dy);
        }
    return user;
}

/// Cliffs with outer and inner corners, a spur, a higher bump and a level-0
/// pit; a cliff block whose centre's height settles its level; a straight and
/// a diagonal ramp; a painted cell; doodads on half and whole positions; a
/// destructible unit; collapsible towers; two painted pockets side by side and
/// a BlockPathing point on a corner of one of them.
MapSpec baseLayout(bool hooks) {
    MapSpec layout(kSize, kSize);
    layout.raise(8, 8, 18, 16, 2);
    layout.raise(12, 17, 14, 23, 2);
    layout.raise(10, 10, 12, 13, 3);
    layout.raise(26, 28, 29, 31, 0);
    layout.raise(24, 4, 34, 14, 2);
    layout.raise(27, 7, 30, 9, 1);
    layout.raise(36, 30, 40, 36, 2);
    layout.heightAt(35, 33) = 1000;  // on level 1, but nearer the upper corners' 1024
    layout.ramps.push_back({1, 12.0f, 8.0f, 16.0f, 8.0f});
    layout.ramps.push_back({7, 20.0f, 30.0f, 24.0f, 26.0f});
    layout.ramps.push_back({2, 24.0f, 6.0f, 24.0f, 10.0f});
    layout.paintAttribute("CellAttribute_Pnp", 30, 20);
    layout.paintAttribute("CellAttribute_Pnb", 5, 33);
    if (hooks) {
        for (int q = 0; q < 4; ++q)
            layout.doodads.push_back({"Hook", 5.5f + 8.0f * (float)q, 35.5f, (float)q * kPi / 2.0f, {}});
        layout.doodads.push_back({"Hook", 34.5f, 24.5f, std::nullopt, {}});
        // On a whole, a half and an in-between position, in three bands.
        layout.doodads.push_back({"Boot", 9.0f, 30.0f, 0.3f, {}});
        layout.doodads.push_back({"Boot", 30.5f, 18.5f, 2.0f, {}});
        layout.doodads.push_back({"Boot", 20.3f, 3.8f, 4.0f, {}});
    }
    layout.doodads.push_back({"Post", 21.0f, 18.0f, 0.7f, {}});
    layout.doodads.push_back({"Plate", 4.5f, 4.5f, 2.1f, {}});
    layout.doodads.push_back({"MarSaraCurtain", 36.5f, 3.5f, std::nullopt, {}});
    layout.units.push_back({"Crate", 6.0f, 20.0f, std::nullopt, std::nullopt});
    // A tower falling diagonally (north-east, file rotation 135 degrees) and,
    // where copies are only turned, one falling straight.
    layout.units.push_back({"Tower", 16.5f, 26.5f, 3.0f * kPi / 4.0f, std::nullopt});
    if (hooks) layout.units.push_back({"Tower", 33.5f, 22.5f, 0.0f, std::nullopt});
    for (int32_t y = 24; y <= 26; ++y)
        for (int32_t x = 1; x <= 5; ++x)
            if (y != 25 || (x != 2 && x != 4)) layout.paintAttribute("CellAttribute_Pnp", x, y);
    layout.points.push_back({"BlockPathing", 2.0f, 25.0f, std::nullopt});
    return layout;
}

MapSpec turnLayout(const Turn& t, MapSpec base) {
    const int32_t size = base.width;
    MapSpec turned = base;
    for (int32_t y = 0; y <= size; ++y)
        for (int32_t x = 0; x <= size; ++x) {
            float tx = (float)x, ty = (float)y;
            turnPoint(t, tx, ty, size);
            turned.level((int32_t)tx, (int32_t)ty) = base.level(x, y);
            if (!base.heights.empty()) turned.heightAt((int32_t)tx, (int32_t)ty) = base.heightAt(x, y);
        }
    turned.ramps.clear();
    for (const RampSpec& ramp : base.ramps) turned.ramps.push_back(turnRamp(t, ramp, size));
    for (auto& [file, cells] : turned.cellAttributes) {
        const std::vector<uint8_t>& from = base.cellAttributes.at(file);
        for (int32_t y = 0; y < size; ++y)
            for (int32_t x = 0; x < size; ++x) {
                int32_t tx = x, ty = y;
                turnCell(t, tx, ty, size);
                cells[(size_t)ty * (size_t)size + (size_t)tx] = from[(size_t)y * (size_t)size + (size_t)x];
            }
    }
    for (DoodadSpec& d : turned.doodads) {
        turnPoint(t, d.x, d.y, size);
        d.rotation = turnRotation(t, d.rotation.value_or(0.0f));
    }
    for (PointSpec& p : turned.points) turnPoint(t, p.x, p.y, size);
    for (UnitSpec& u : turned.units) {
        turnPoint(t, u.x, u.y, size);
        if (u.rotation) u.rotation = turnRotation(t, *u.rotation);
    }
    return turned;
}

/// Loads `base` (checked by `checkBase`) and each turned copy of it: every
/// cell of a copy must equal the base's cell it came from.
void expectTwinGrids(const MapSpec& base, const std::vector<Turn>& turns, const ConfigTables& user,
                     const std::function<void(const MapAnalysis&)>& checkBase) {
    const int32_t size = base.width;
    int result = 0;
    testing::internal::CaptureStderr();
    const auto reference = loadSpec(base, "turned0.SC2Map", result, &user);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(result, 0);
    checkBase(*reference);
    for (const Turn& t : turns) {
        testing::internal::CaptureStderr();
        const auto turned = loadSpec(turnLayout(t, base), std::string("turned-") + t.name + ".SC2Map", result, &user);
        testing::internal::GetCapturedStderr();
        ASSERT_EQ(result, 0) << t.name;
        int differing = 0;
        for (int32_t y = 0; y < size; ++y)
            for (int32_t x = 0; x < size; ++x) {
                int32_t tx = x, ty = y;
                turnCell(t, tx, ty, size);
                const std::string ours = cellFlagText(*reference, x, y), theirs = cellFlagText(*turned, tx, ty);
                if (ours != theirs && ++differing <= 8)
                    ADD_FAILURE() << t.name << ": cell (" << x << ", " << y << ") is " << ours << ", its copy (" << tx
                                  << ", " << ty << ") " << theirs;
            }
        EXPECT_EQ(differing, 0) << t.name << ": cells that differ from the turned copy";
        EXPECT_EQ(turned->destructibleCells.size(), reference->destructibleCells.size()) << t.name;
        EXPECT_EQ(turned->collapsibleCells.size(), reference->collapsibleCells.size()) << t.name;
    }
    userConfig = ConfigTables();
}

void expectTurnedCopies(bool hooks, const std::vector<Turn>& turns) {
    expectTwinGrids(baseLayout(hooks), turns, testFootprints(), [&](const MapAnalysis& reference) {
        // The objects did stamp: the crate, the towers, and the unturned hook's
        // variant (file rotation 0 is three quarter turns).
        ASSERT_FALSE(reference.destructibleCells.empty());
        ASSERT_EQ(reference.collapsibleCells.size(), hooks ? 80u : 40u);
        if (hooks) {
            EXPECT_EQ(cellFlagText(reference, 5, 33), "0000000");
            // The boots' cells apart: unturned at (9, 30), a quarter turn at (30.5, 18.5).
            EXPECT_EQ(cellFlagText(reference, 7, 31), "0000000");
            EXPECT_EQ(cellFlagText(reference, 29, 16), "0000000");
            EXPECT_NE(cellFlagText(reference, 28, 19), "0000000");
        }
        // The BlockPathing point fills the pocket it touches and the one beside it.
        EXPECT_EQ(cellFlagText(reference, 2, 25), "0000000");
        EXPECT_EQ(cellFlagText(reference, 4, 25), "0000000");
        // The settled block opens its upper side.
        EXPECT_EQ(cellFlagText(reference, 35, 32), "1111111");
        EXPECT_EQ(cellFlagText(reference, 34, 32), "0011000");
    });
}

TEST(TurnedMaps, TurnedCopiesGiveTurnedGrids) {
    expectTurnedCopies(true, {{"90", 1, false}, {"180", 2, false}, {"270", 3, false}});
}

// A left-right mirror turns an L into a shape no quarter turn gives, so the
// mirrored map holds the objects whose footprints are mirror images of themselves.
TEST(TurnedMaps, MirroredCopiesGiveMirroredGrids) {
    expectTurnedCopies(false, {{"mirror", 0, true}, {"mirror-90", 1, true}, {"mirror-180", 2, true},
                               {"mirror-270", 3, true}});
}


/// Points (x, y) with |x - cx| + |y - cy| <= r set to `value`: a plateau with
/// four diagonal cliffs.
void raiseDiamond(MapSpec& layout, int32_t cx, int32_t cy, int32_t r, uint8_t value) {
    for (int32_t y = cy - r; y <= cy + r; ++y)
        for (int32_t x = cx - r; x <= cx + r; ++x)
            if (std::abs(x - cx) + std::abs(y - cy) <= r) layout.level(x, y) = value;
}

/// Ramps in all eight directions and cliff corners in every orientation, on
/// cliff lines through 2 x 2 terrain blocks' middles and along their edges:
/// a plateau with a straight ramp on each side; a cross-shaped plateau (its
/// inner and outer corners face every way) with a two-level bump and a
/// one-point spur; a cross-shaped pit in a plateau; a diamond with a diagonal
/// ramp on each side, one of its tips on a block's middle; heights that settle
/// some blocks' levels.
MapSpec rampsAndCorners() {
    MapSpec layout(64, 64);
    layout.raise(6, 6, 22, 20, 2);
    layout.ramps.push_back({1, 10.0f, 6.0f, 14.0f, 6.0f});    // south side, walking east
    layout.ramps.push_back({0, 18.0f, 20.0f, 14.0f, 20.0f});  // north side, walking west
    layout.ramps.push_back({3, 6.0f, 16.0f, 6.0f, 12.0f});    // west side, walking south
    layout.ramps.push_back({2, 22.0f, 10.0f, 22.0f, 14.0f});  // east side, walking north
    layout.raise(35, 31, 49, 41, 2);
    layout.raise(39, 27, 45, 45, 2);
    layout.raise(41, 35, 43, 37, 3);
    layout.level(47, 42) = 2;
    layout.raise(5, 37, 27, 59, 2);
    layout.raise(11, 43, 21, 53, 1);
    layout.raise(8, 46, 24, 50, 1);
    layout.level(16, 48) = 0;
    raiseDiamond(layout, 46, 15, 9, 2);
    raiseDiamond(layout, 33, 55, 5, 3);
    layout.ramps.push_back({4, 52.0f, 16.0f, 48.0f, 20.0f});  // north-east side, walking north-west
    layout.ramps.push_back({5, 44.0f, 20.0f, 40.0f, 16.0f});  // north-west side, walking south-west
    layout.ramps.push_back({6, 44.0f, 8.0f, 48.0f, 12.0f});   // south-east side, walking north-east
    layout.ramps.push_back({7, 40.0f, 14.0f, 44.0f, 10.0f});  // south-west side, walking south-east
    // Heights where the cliffs' middle points lean to the higher or the lower side.
    layout.heightAt(7, 21) = 1000;
    layout.heightAt(35, 41) = 700;
    layout.heightAt(21, 43) = 1000;
    layout.heightAt(45, 23) = 1000;
    return layout;
}

/// The three turns and the four mirrors of a square map.
const std::vector<Turn> kEveryTurn = {{"90", 1, false},     {"180", 2, false},          {"270", 3, false},
                                      {"mirrorX", 0, true}, {"mirrorY", 2, true},       {"mirrorDiagonal", 3, true},
                                      {"mirrorAntiDiagonal", 1, true}};

TEST(TurnedMaps, RampsAndCornersGiveTwinGridsInEveryDirection) {
    expectTwinGrids(rampsAndCorners(), kEveryTurn, ConfigTables(), [](const MapAnalysis& reference) {
        // Each ramp cut its band: the middle of every band walks.
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{{12, 6}, {16, 19}, {6, 14}, {21, 12}})
            EXPECT_EQ(cellFlagText(reference, x, y).substr(0, 2), "11") << x << ", " << y;
        EXPECT_EQ(reference.rampBandCount, 8);
    });
}
// Every ramp alone on flat ground, in each direction, on even and odd corner
// points and one to four steps long, is cut alike in every turned and
// mirrored copy (parsed straight from the terrain file, no archive).
TEST(TurnedMaps, EveryRampIsCutAlikeInEveryDirection) {
    static const int32_t kStep[8][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}, {-1, 1}, {-1, -1}, {1, 1}, {1, -1}};
    const int32_t size = 32;
    int failures = 0;
    for (int dir = 0; dir < 8; ++dir)
        for (int px = 0; px < 2; ++px)
            for (int py = 0; py < 2; ++py)
                for (int len = 1; len <= 4; ++len) {
                    MapSpec base(size, size);
                    const float lx = 14.0f + px, ly = 14.0f + py;
                    base.ramps.push_back({dir, lx, ly, lx + len * kStep[dir][0], ly + len * kStep[dir][1]});
                    auto load = [&](const MapSpec& layout) {
                        auto map = analysisFor(layout);
                        const std::string xml = buildTerrainXml(layout);
                        map->parseTerrainXml(xml.c_str());
                        return map;
                    };
                    auto reference = load(base);
                    int cut = 0;  // cells the ramp made walkable but not buildable
                    for (int32_t y = 0; y < size; ++y)
                        for (int32_t x = 0; x < size; ++x) cut += !reference->flag(x, y, Buildable);
                    EXPECT_GT(cut, 0) << "dir " << dir << " length " << len;
                    for (const Turn& t : kEveryTurn) {
                        auto turned = load(turnLayout(t, base));
                        int differing = 0;
                        for (int32_t y = 0; y < size; ++y)
                            for (int32_t x = 0; x < size; ++x) {
                                int32_t tx = x, ty = y;
                                turnCell(t, tx, ty, size);
                                differing += cellFlagText(*reference, x, y) != cellFlagText(*turned, tx, ty);
                            }
                        if (differing && ++failures <= 8)
                            ADD_FAILURE() << "dir " << dir << " at (" << lx << ", " << ly << ") length " << len << " "
                                          << t.name << ": " << differing;
                    }
                }
}

}  // namespace
