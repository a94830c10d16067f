// The same rules in every direction: a built map and its copies turned by 90,
// 180 and 270 degrees and mirrored give grids that are exactly the turned and
// mirrored copies of each other (cliffs and outer corners, straight and
// diagonal ramps, painted cells, placed objects with turned footprints).
#include <gtest/gtest.h>

#include <cmath>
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

/// A map position (x, y) turned: mirror (x -> size - x), then quarter turns ((x, y) -> (size - y, x)).
void turnPoint(const Turn& t, float& x, float& y) {
    if (t.mirror) x = (float)kSize - x;
    for (int q = 0; q < t.quarters; ++q) {
        const float nx = (float)kSize - y;
        y = x;
        x = nx;
    }
}
/// The same for a cell, which covers [x, x+1) x [y, y+1).
void turnCell(const Turn& t, int32_t& x, int32_t& y) {
    if (t.mirror) x = kSize - 1 - x;
    for (int q = 0; q < t.quarters; ++q) {
        const int32_t nx = kSize - 1 - y;
        y = x;
        x = nx;
    }
}

/// A ramp's walking direction turned; a mirror also swaps its two ends, so
/// that its high side stays to the left of the walk.
RampSpec turnRamp(const Turn& t, RampSpec ramp) {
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
    turnPoint(t, ramp.leftX, ramp.leftY);
    turnPoint(t, ramp.rightX, ramp.rightY);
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
    return user;
}

/// Cliffs with outer and inner corners, a spur, a higher bump and a level-0
/// pit; a cliff block whose centre's height settles its level; a straight and
/// a diagonal ramp; a painted cell; doodads on half and whole positions; a
/// destructible unit; two painted pockets side by side and a BlockPathing
/// point on a corner of one of them.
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
    for (int32_t y = 24; y <= 26; ++y)
        for (int32_t x = 1; x <= 5; ++x)
            if (y != 25 || (x != 2 && x != 4)) layout.paintAttribute("CellAttribute_Pnp", x, y);
    layout.points.push_back({"BlockPathing", 2.0f, 25.0f, std::nullopt});
    return layout;
}

MapSpec turnLayout(const Turn& t, MapSpec base) {
    MapSpec turned = base;
    for (int32_t y = 0; y <= kSize; ++y)
        for (int32_t x = 0; x <= kSize; ++x) {
            float tx = (float)x, ty = (float)y;
            turnPoint(t, tx, ty);
            turned.level((int32_t)tx, (int32_t)ty) = base.level(x, y);
            turned.heightAt((int32_t)tx, (int32_t)ty) = base.heightAt(x, y);
        }
    turned.ramps.clear();
    for (const RampSpec& ramp : base.ramps) turned.ramps.push_back(turnRamp(t, ramp));
    for (auto& [file, cells] : turned.cellAttributes) {
        const std::vector<uint8_t>& from = base.cellAttributes.at(file);
        for (int32_t y = 0; y < kSize; ++y)
            for (int32_t x = 0; x < kSize; ++x) {
                int32_t tx = x, ty = y;
                turnCell(t, tx, ty);
                cells[(size_t)ty * kSize + (size_t)tx] = from[(size_t)y * kSize + (size_t)x];
            }
    }
    for (DoodadSpec& d : turned.doodads) {
        turnPoint(t, d.x, d.y);
        d.rotation = turnRotation(t, d.rotation.value_or(0.0f));
    }
    for (PointSpec& p : turned.points) turnPoint(t, p.x, p.y);
    for (UnitSpec& u : turned.units) {
        turnPoint(t, u.x, u.y);
        if (u.rotation) u.rotation = turnRotation(t, *u.rotation);
    }
    return turned;
}

void expectTurnedCopies(bool hooks, const std::vector<Turn>& turns) {
    const ConfigTables user = testFootprints();
    int result = 0;
    const MapSpec base = baseLayout(hooks);
    testing::internal::CaptureStderr();
    const auto reference = loadSpec(base, "turned0.SC2Map", result, &user);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(result, 0);
    // The objects did stamp: the crate, and the unturned hook's variant (file rotation 0 is three quarter turns).
    ASSERT_FALSE(reference->destructibleCells.empty());
    if (hooks) {
        EXPECT_EQ(cellFlagText(*reference, 5, 33), "0000000");
        // The boots' cells apart: unturned at (9, 30), a quarter turn at (30.5, 18.5).
        EXPECT_EQ(cellFlagText(*reference, 7, 31), "0000000");
        EXPECT_EQ(cellFlagText(*reference, 29, 16), "0000000");
        EXPECT_NE(cellFlagText(*reference, 28, 19), "0000000");
    }
    // The BlockPathing point fills the pocket it touches and the one beside it.
    EXPECT_EQ(cellFlagText(*reference, 2, 25), "0000000");
    EXPECT_EQ(cellFlagText(*reference, 4, 25), "0000000");
    // The settled block opens its upper side.
    EXPECT_EQ(cellFlagText(*reference, 35, 32), "1111111");
    EXPECT_EQ(cellFlagText(*reference, 34, 32), "0011000");
    for (const Turn& t : turns) {
        testing::internal::CaptureStderr();
        const auto turned = loadSpec(turnLayout(t, base), std::string("turned-") + t.name + ".SC2Map", result, &user);
        testing::internal::GetCapturedStderr();
        ASSERT_EQ(result, 0) << t.name;
        int differing = 0;
        for (int32_t y = 0; y < kSize; ++y)
            for (int32_t x = 0; x < kSize; ++x) {
                int32_t tx = x, ty = y;
                turnCell(t, tx, ty);
                const std::string ours = cellFlagText(*reference, x, y), theirs = cellFlagText(*turned, tx, ty);
                if (ours != theirs && ++differing <= 8)
                    ADD_FAILURE() << t.name << ": cell (" << x << ", " << y << ") is " << ours << ", its copy (" << tx
                                  << ", " << ty << ") " << theirs;
            }
        EXPECT_EQ(differing, 0) << t.name << ": cells that differ from the turned copy";
        EXPECT_EQ(turned->destructibleCells.size(), reference->destructibleCells.size()) << t.name;
    }
    userConfig = ConfigTables();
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

}  // namespace
