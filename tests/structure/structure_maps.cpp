// The structure tests' built maps.
#include "tests/structure/structure_maps.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "config/config_tables.h"
#include "pipeline/analyze_map.h"
#include "tests/support/two_player_map.h"

// The ramp runs from x 20 to x 24 at y 21, one row north of the cliff at 20.
// TwoPlateausJoinedByARamp expects it to cover cells x 20..23 in rows 19..21, so moving either
// number breaks that test.
MapSpec plateauWithRamp() {
    MapSpec layout(48, 48, 1);
    layout.raise(0, 0, 48, 20, 2);
    layout.ramps.push_back({1, 20.0f, 21.0f, 24.0f, 21.0f});
    return layout;
}

MapSpec twoAreasAndCorridor(int32_t width) {
    MapSpec layout(64, 32, 1);
    // Width 4 leaves rows 14..17 open. Width 0 would separate the areas, and from width 18 on no
    // painted row remains north of the corridor.
    for (int32_t x = 24; x < 40; ++x)
        for (int32_t y = 0; y < 32; ++y)
            if (y < 14 || y >= 14 + width) layout.paintAttribute("CellAttribute_Pnp", x, y);
    return layout;
}

MapSpec mainWithRamp(int32_t width) {
    MapSpec layout(48, 48, 1);
    layout.raise(0, 0, 48, 20, 2);
    // Ramp ends are points, not cells: width 4 runs from 20 to 24 and covers cells x 20..23.
    layout.ramps.push_back({1, 20.0f, 22.0f, 20.0f + (float)width, 22.0f});
    layout.addStartLocation(12.5f, 8.5f);
    layout.addStartLocation(36.5f, 40.5f);
    return layout;
}

MapSpec twoPlayerWithNaturalPockets(int32_t gap) {
    MapSpec layout = twoPlayerMap();
    auto wall = [&](int32_t x, int32_t y) {
        // Each cell is painted with its half-turned twin, so both players get the same pocket.
        // Cell 0 turns into cell width - 1, hence the - 1.
        layout.paintAttribute("CellAttribute_Pnp", x, y);
        layout.paintAttribute("CellAttribute_Pnp", layout.width - 1 - x, layout.height - 1 - y);
    };
    // The pocket's east wall runs y 42..75 (its north wall at y 76 when the gap needs the room).
    const int32_t top = std::max(66, 52 + gap);
    // With gap 8 the rows 52..59 stay open and top is 66; with gap 15 the opening is 52..66 and
    // top moves to 67. As top is at least 52 + gap, the corner at (40, top) is painted whatever
    // the gap.
    for (int32_t y = 42; y <= top; ++y)
        if (y < 52 || y >= 52 + gap) wall(40, y);
    for (int32_t x = 8; x <= 40; ++x) wall(x, top);
    return layout;
}

MapSpec twoPlayerWithNaturalBackDoors(int32_t gap, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    MapSpec layout = twoPlayerWithNaturalPockets(gap);
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x) {
            // Mask 0 clears what the pocket walls painted, so this has to follow
            // twoPlayerWithNaturalPockets. Both corners of the rectangle are included.
            layout.paintAttribute("CellAttribute_Pnp", x, y, 0);
            layout.paintAttribute("CellAttribute_Pnp", layout.width - 1 - x, layout.height - 1 - y, 0);
        }
    return layout;
}

MapSpec twoPlayerWithCrampedNaturals(int32_t gap) {
    MapSpec layout = twoPlayerWithNaturalPockets(gap);
    // The rows reach from eight south of the gap to six north of it: 44..72 for gap 15. A
    // footprint three cells wide cannot fit in columns 40..41 alone.
    for (int32_t y = 44; y <= 52 + gap + 5; ++y)
        for (int32_t x = 32; x <= 48; ++x)
            if (x < 40 || x > 41) {
                layout.paintAttribute("CellAttribute_Pnb", x, y);
                layout.paintAttribute("CellAttribute_Pnb", layout.width - 1 - x, layout.height - 1 - y);
            }
    return layout;
}

MapSpec twoPlayerWithPocketBases(bool exit) {
    MapSpec layout = twoPlayerMap();
    auto paint = [&](int32_t x, int32_t y, uint8_t mask) {
        layout.paintAttribute("CellAttribute_Pnp", x, y, mask);
        layout.paintAttribute("CellAttribute_Pnp", layout.width - 1 - x, layout.height - 1 - y, mask);
    };
    for (int32_t x = 40; x <= 63; ++x) paint(x, 35, 0xff);
    for (int32_t y = 8; y <= 35; ++y) paint(63, y, 0xff);
    // Opens cells of the east wall painted just above, so it must come after that loop.
    if (exit)
        for (int32_t y = 10; y <= 12; ++y) paint(63, y, 0);
    // Walking south along the east cliff, the low ground east: rows 29 down to 22.
    layout.ramps.push_back({3, 41.0f, 30.0f, 41.0f, 22.0f});
    // The twin ramp subtracts from width and height without the - 1 used for cells, because its
    // ends are points: x 41 becomes width - 41. Its first number differs from the other ramp's
    // too.
    layout.ramps.push_back({2, (float)layout.width - 41.0f, (float)layout.height - 30.0f, (float)layout.width - 41.0f,
                            (float)layout.height - 22.0f});
    return layout;
}

MapSpec specksAndIsland() {
    MapSpec layout(64, 64, 1);
    layout.raise(4, 4, 20, 20, 2);
    layout.raise(30, 4, 46, 20, 2);
    layout.ramps.push_back({1, 10.0f, 21.0f, 14.0f, 21.0f});
    layout.ramps.push_back({1, 36.0f, 21.0f, 40.0f, 21.0f});
    // The plateaus' ground (rows up to 19) but for the cells kept and the ramps' own.
    for (int32_t y = 0; y <= 19; ++y) {
        // Spares (11, 18) and, in row 19, the four cells x 10..13 at the ramp's top; without those
        // the kept cell would have no way down.
        for (int32_t x = 0; x <= 21; ++x)
            if ((x != 11 || y != 18) && (y != 19 || x < 10 || x > 13)) layout.paintAttribute("CellAttribute_Pnp", x, y);
        // Spares 8 x 5 = 40 cells and the ramp's x 36..39 in row 19.
        for (int32_t x = 28; x <= 47; ++x)
            if ((x < 34 || x > 41 || y < 14 || y > 18) && (y != 19 || x < 36 || x > 39))
                layout.paintAttribute("CellAttribute_Pnp", x, y);
    }
    // Only the border of the 8 x 7 rectangle is painted, which leaves 6 x 5 = 30 cells inside with
    // no way out.
    for (int32_t y = 39; y <= 45; ++y)
        for (int32_t x = 9; x <= 16; ++x)
            if (x == 9 || x == 16 || y == 39 || y == 45) layout.paintAttribute("CellAttribute_Pnp", x, y);
    layout.addStartLocation(52.5f, 52.5f);
    layout.addStartLocation(56.5f, 30.5f);
    return layout;
}

MapSpec mineralLineByCliff(int32_t column) {
    MapSpec layout(64, 48, 1);
    layout.raise(0, 0, 8, 48, 2);
    layout.addStartLocation(26.5f, 24.5f);
    layout.addStartLocation(54.5f, 40.5f);
    // A whole x and a half y centre a field on two cells in one row: i = 0 takes row 16, i = 7 row
    // 30, and the odd rows between stay open.
    for (int32_t i = 0; i < 8; ++i)
        layout.units.push_back({"MineralField", (float)column, 16.5f + 2.0f * (float)i, std::nullopt, std::nullopt});
    // Walls close the pocket at both ends of the column: workers get in between the fields.
    for (int32_t x = 8; x <= column; ++x) {
        layout.paintAttribute("CellAttribute_Pnp", x, 15);
        layout.paintAttribute("CellAttribute_Pnp", x, 31);
    }
    layout.units.push_back({"VespeneGeyser", 26.5f, 34.5f, std::nullopt, std::nullopt});
    return layout;
}

MapSpec corridorClosedByMinerals() {
    MapSpec layout = twoAreasAndCorridor(6);
    // One field per row at 14.5 .. 19.5 leaves no row free; the count has to match the corridor
    // width of 6 above.
    for (int32_t i = 0; i < 6; ++i)
        layout.units.push_back({"MineralField", 32.0f, 14.5f + (float)i, std::nullopt, std::nullopt});
    layout.addStartLocation(10.5f, 16.5f);
    layout.addStartLocation(53.5f, 16.5f);
    return layout;
}

MapAnalysis* analyseBuiltMap(const MapSpec& layout, const std::string& name) {
    // Set only once every step below has succeeded, so a failed chdir is tried again by the next
    // call.
    static bool configured = false;
    if (!configured) {
        initKnownNames();
        readConfiguration(TESSARY_RUNTIME_DIR);
        // The loader keeps temporary files in the working folder: one of this process's own.
        const std::string folder = testing::TempDir() + "tessary-structure-" + std::to_string(getpid());
        // The process id keeps test processes running side by side out of each other's files. The
        // configuration is read before the folder changes, since a relative path would no longer
        // resolve afterwards.
        std::filesystem::create_directories(folder);
        if (chdir(folder.c_str()) != 0) return nullptr;
        configured = true;
    }
    const std::string path = tempMapPath(name);
    if (writeMap(path, layout) != 0) return nullptr;
    // Capturing starts after the early returns: GoogleTest allows one capture per stream at a
    // time, so each must be ended below, whether or not the analysis succeeds.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int loaded = analyzeMap(path);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    // The pointer stays owned by currentAnalysis, so callers must not delete it and should finish
    // with it before analysing another map. A failed load gives nullptr rather than whatever
    // currentAnalysis holds.
    return loaded == 0 ? currentAnalysis.get() : nullptr;
}
