// The twin check on built maps: every transform named on maps that are its
// copies, every planted asymmetry found with its twin's position and nothing
// else, maps without twins; and the ground no start location reaches.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "analysis/twin_transforms.h"
#include "config/config_tables.h"
#include "pipeline/analyze_map.h"
#include "tests/support/twin_maps.h"

namespace {

/// Writes the layout and analyses it with the delivered configuration (in a
/// folder of this process: the loader keeps temporary files in the working folder).
const MapAnalysis& analyse(const MapSpec& layout, const std::string& file) {
    // The static initialiser runs on the first call and keeps its result, so the configuration is
    // read once however many maps a test analyses. The chdir moves the whole process; if it
    // failed, the stored false is reported again by the check below on each later call.
    static const bool configured = [] {
        initKnownNames();
        readConfiguration(TESSARY_RUNTIME_DIR);
        return chdir(tempMapDirectory().c_str()) == 0;
    }();
    EXPECT_TRUE(configured);
    const std::string path = tempMapPath(file);
    EXPECT_EQ(writeMap(path, layout), 0);
    // The captures keep the analysis output out of the test log. Both are ended again after the
    // analysis, since GoogleTest allows one capture per stream at a time. The checks are EXPECT,
    // not ASSERT, because ASSERT cannot be used in a function that returns a value.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(analyzeMap(path), 0);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    // This refers to the object behind the global currentAnalysis, not to a copy, so the callers
    // finish their checks before they analyse the next map.
    return *currentAnalysis;
}

// Puts the whole result in one line for failure messages, so a wrong count or position shows which
// groups were really found. GoogleTest evaluates the streamed text only when a check fails.
std::string describe(const TwinCheck& check) {
    std::string text = std::string(twinTransformName(check.transform)) + ":";
    for (const TwinGroup& g : check.groups)
        text += std::string(" ") + twinKindName(g.kind) + " (" + std::to_string(g.x) + ", " + std::to_string(g.y) +
                ") twin (" + std::to_string(g.twinX) + ", " + std::to_string(g.twinY) + ") " +
                std::to_string(g.cells) + " cells;";
    return text;
}

// A group without its cell count; tests that care about the cells check them on their own.
struct Expected {
    TwinKind kind;
    float x, y, twinX, twinY;
};

// Compares in order, so callers must list the groups as the check reports them. The ASSERT on the
// size guards the indexing below, but it leaves just this function: the calling test goes on after
// a mismatch.
void expectGroups(const TwinCheck& check, const std::vector<Expected>& expected) {
    ASSERT_EQ(check.groups.size(), expected.size()) << describe(check);
    for (size_t i = 0; i < expected.size(); ++i) {
        const TwinGroup& g = check.groups[i];
        const Expected& e = expected[i];
        EXPECT_EQ(g.kind, e.kind) << describe(check);
        EXPECT_FLOAT_EQ(g.x, e.x) << describe(check);
        EXPECT_FLOAT_EQ(g.y, e.y) << describe(check);
        EXPECT_FLOAT_EQ(g.twinX, e.twinX) << describe(check);
        EXPECT_FLOAT_EQ(g.twinY, e.twinY) << describe(check);
    }
}

// The centre is expected at (48, 48) for all six transforms, as each is tried on a layout built
// for it.
TEST(TwinCheck, EveryTransformIsNamedOnItsCopies) {
    for (TwinTransform t : {TwinTransform::HalfTurn, TwinTransform::MirrorX, TwinTransform::MirrorY,
                            TwinTransform::MirrorDiagonal, TwinTransform::MirrorAntiDiagonal,
                            TwinTransform::QuarterTurn}) {
        SCOPED_TRACE(twinTransformName(t));
        const MapAnalysis& map = analyse(twinLayout(t), std::string("twins-") + twinTransformName(t) + ".SC2Map");
        const TwinCheck& check = map.twins;
        EXPECT_EQ(check.transform, t);
        EXPECT_FLOAT_EQ(check.centerX, 48.0f);
        EXPECT_FLOAT_EQ(check.centerY, 48.0f);
        // Where the axes swap, mineral fields cannot lie where their twins
        // should: their cells disagree, yet the fields are twins.
        if (TwinMapping::of(map, t).swapsAxes())
            EXPECT_GT(check.agreement, 99.5);
        else
            EXPECT_DOUBLE_EQ(check.agreement, 100.0);
        // No groups may be reported, even where the agreement stays below 100 because the axes
        // swap.
        expectGroups(check, {});
    }
}

TEST(TwinCheck, PlantedAsymmetriesOfAHalfTurnedMapAreEachFoundWithTheirTwins) {
    // The half turn is about (64, 48), so a twin lies at (128 - x, 96 - y): the field at (13,
    // 47.5) belongs to (115, 48.5). The moved doodad at (50, 60) should have its twin at (78, 36),
    // but it is found one cell further, at (79, 36).
    const TwinCheck& check = analyse(plantedAsymmetries(), "planted.SC2Map").twins;
    EXPECT_EQ(check.transform, TwinTransform::HalfTurn);
    EXPECT_GT(check.agreement, 99.0);
    // Objects in the order of the map file: units before doodads.
    expectGroups(check, {{TwinKind::ResourceAmount, 13.0f, 47.5f, 115.0f, 48.5f},
                         {TwinKind::ObjectMissing, 64.0f, 72.0f, 64.0f, 24.0f},
                         {TwinKind::ObjectMoved, 50.0f, 60.0f, 79.0f, 36.0f}});
    EXPECT_EQ(check.walkCells, 0);
    EXPECT_EQ(check.buildCells, 0);
    // The difference in amount counts as a resource; the missing and the moved object both count
    // as objects.
    EXPECT_EQ(check.resources, 1);
    EXPECT_EQ(check.objects, 2);
    // Repeated here because the size check in expectGroups does not end this test, and the lines
    // below index three groups.
    ASSERT_EQ(check.groups.size(), 3u);
    EXPECT_EQ(check.groups[0].cells, 2) << "the field's 2 x 1 cells";
    EXPECT_EQ(check.groups[1].cells, 16) << "the rock's 4 x 4 cells";
    EXPECT_EQ(check.groups[2].cells, 4) << "the doodad's 2 x 2 cells";
}

TEST(TwinCheck, OneMorePaintedCellOnAMirroredMapIsFoundWithItsTwin) {
    // One transform that keeps the axes and one that swaps them.
    for (TwinTransform t : {TwinTransform::MirrorX, TwinTransform::MirrorDiagonal}) {
        SCOPED_TRACE(twinTransformName(t));
        MapSpec layout = twinLayout(t);
        layout.paintAttribute("CellAttribute_Pnp", 10, 60);
        int32_t tx = 10, ty = 60;
        // Turns tx and ty in place into the twin's cell. That cell stays unpainted, which makes
        // the asymmetry.
        twinLayoutCell(t, tx, ty);
        const TwinCheck& check = analyse(layout, std::string("painted-") + twinTransformName(t) + ".SC2Map").twins;
        EXPECT_EQ(check.transform, t);
        // Groups are placed at cell centres, hence the halves: cell (10, 60) is reported at (10.5,
        // 60.5).
        expectGroups(check, {{TwinKind::Walk, 10.5f, 60.5f, (float)tx + 0.5f, (float)ty + 0.5f}});
        EXPECT_EQ(check.walkCells, 1);
        EXPECT_EQ(check.buildCells, 0) << "the painted cell keeps buildings off too, but its walking says it";
    }
}

TEST(TwinCheck, MapsWithoutTwinsSayNone) {
    struct Case {
        const char* what;
        std::function<void(MapSpec&)> change;
        // Tells the two ways to end without a transform apart: true expects a measured agreement
        // that is too low, false expects none at all.
        bool agreementKnown;
    };
    const Case cases[] = {
        {"no transform carries the start locations",
         [](MapSpec& layout) {
             // Shifting the start locations on one side alone breaks their symmetry while the
             // ground stays as it was.
             for (PointSpec& p : layout.points)
                 if (p.type == "StartLoc" && p.x > 48.0f) p.x -= 6.0f;
         },
         false},
        {"the start locations are twins, the ground is not",
         [](MapSpec& layout) { layout.raise(50, 50, 90, 90, 0); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapSpec layout = twinLayout(TwinTransform::HalfTurn);
        c.change(layout);
        const TwinCheck& check = analyse(layout, "untwinned.SC2Map").twins;
        EXPECT_EQ(check.transform, TwinTransform::NoTransform);
        EXPECT_TRUE(check.groups.empty());
        // A rejected transform still leaves its score, here under 95; -1 marks that no score
        // exists.
        if (c.agreementKnown) {
            EXPECT_GT(check.agreement, 0.0);
            EXPECT_LT(check.agreement, 95.0);
        } else {
            EXPECT_EQ(check.agreement, -1.0);
        }
    }
}

// A 4 x 4 pocket (cells 20..23) in a ring of painted cells whose one gap
// (24, 21) is left open, or closed by what the case puts there.
TEST(UnreachableGround, GroundCutOffByPaintOrCliffsCountsNotGroundBehindRocksOrFields) {
    struct Case {
        const char* what;
        std::function<void(MapSpec&)> change;
        // Expected counts of cut-off cells; -1 means they are counted from the map further down,
        // as the plateau's walkable area is not a fixed number here.
        int32_t walk, build;
    };
    // The pocket has 4 x 4 = 16 cells, all of them buildable until a case paints some. A mineral
    // field of 2 x 1 cells centred on (25, 21.5) covers (24, 21) and (25, 21), so it fills the
    // gap.
    const Case cases[] = {
        {"the gap left open", [](MapSpec&) {}, 0, 0},
        {"the gap painted", [](MapSpec& l) { l.paintAttribute("CellAttribute_Pnp", 24, 21); }, 16, 16},
        {"the gap painted, four pocket cells unbuildable",
         [](MapSpec& l) {
             // The gap is closed as before, then the row y = 23 is made unbuildable: 16 cells stay
             // walkable and 16 - 4 = 12 buildable.
             l.paintAttribute("CellAttribute_Pnp", 24, 21);
             for (int32_t x = 20; x < 24; ++x) l.paintAttribute("CellAttribute_Pnb", x, 23);
         },
         16, 12},
        {"a rock in the gap",
         [](MapSpec& l) { l.units.push_back({"DestructibleRockEx14x4", 26.0f, 22.0f, std::nullopt, std::nullopt}); },
         0, 0},
        {"a mineral field in the gap",
         [](MapSpec& l) { l.units.push_back({"MineralField", 25.0f, 21.5f, std::nullopt, std::nullopt}); }, 0, 0},
        {"a plateau without a ramp elsewhere", [](MapSpec& l) { l.raise(30, 4, 36, 10, 2); }, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapSpec layout(48, 48);
        layout.addStartLocation(8.5f, 8.5f);
        layout.addStartLocation(39.5f, 39.5f);
        // The border of the square 19..24 has 20 cells; 19 are painted and (24, 21) is left as the
        // gap.
        for (int32_t y = 19; y <= 24; ++y)
            for (int32_t x = 19; x <= 24; ++x)
                if ((x == 19 || x == 24 || y == 19 || y == 24) && !(x == 24 && y == 21))
                    layout.paintAttribute("CellAttribute_Pnp", x, y);
        c.change(layout);
        const MapAnalysis& map = analyse(layout, "pocket.SC2Map");
        const UnreachableGround& ground = map.unreachable;
        if (c.walk >= 0) {
            EXPECT_EQ(ground.walkCells, c.walk);
            EXPECT_EQ(ground.buildCells, c.build);
            continue;
        }
        // The plateau's walkable cells are all cut off, and nothing else.
        int32_t plateau = 0, buildable = 0;
        for (int32_t y = 0; y < map.gridHeight; ++y)
            for (int32_t x = 0; x < map.gridWidth; ++x) {
                // The raised area is half-open, x 30..35 and y 4..9. The walkable flag leaves out
                // those of its cells that cannot be walked on, such as cliff edges.
                const bool on = x >= 30 && x < 36 && y >= 4 && y < 10 && map.flag(x, y, GroundNoDestructibles);
                plateau += on;
                buildable += on && map.flag(x, y, Buildable);
                // Checked cell by cell, so equal totals cannot hide cells marked in the wrong
                // place. The pocket is open in this case and must stay unmarked.
                EXPECT_EQ(ground.cell[(size_t)y * (size_t)map.gridWidth + (size_t)x] != 0, on) << x << ", " << y;
            }
        // Without this, a plateau with no walkable cell would pass the comparisons below as 0 = 0.
        EXPECT_GT(plateau, 0);
        EXPECT_EQ(ground.walkCells, plateau);
        EXPECT_EQ(ground.buildCells, buildable);
    }
}

}  // namespace
