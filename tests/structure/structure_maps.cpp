// The structure tests' built maps.
#include "tests/structure/structure_maps.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "config/config_tables.h"
#include "pipeline/analyze_map.h"
#include "tests/support/two_player_map.h"

MapSpec plateauWithRamp() {
    MapSpec layout(48, 48, 1);
    layout.raise(0, 0, 48, 20, 2);
    layout.ramps.push_back({1, 20.0f, 21.0f, 24.0f, 21.0f});
    return layout;
}

MapSpec twoAreasAndCorridor(int32_t width) {
    MapSpec layout(64, 32, 1);
    for (int32_t x = 24; x < 40; ++x)
        for (int32_t y = 0; y < 32; ++y)
            if (y < 14 || y >= 14 + width) layout.paintAttribute("CellAttribute_Pnp", x, y);
    return layout;
}

MapSpec mainWithRamp(int32_t width) {
    MapSpec layout(48, 48, 1);
    layout.raise(0, 0, 48, 20, 2);
    layout.ramps.push_back({1, 20.0f, 22.0f, 20.0f + (float)width, 22.0f});
    layout.addStartLocation(12.5f, 8.5f);
    layout.addStartLocation(36.5f, 40.5f);
    return layout;
}

MapSpec twoPlayerWithNaturalPockets(int32_t gap) {
    MapSpec layout = twoPlayerMap();
    auto wall = [&](int32_t x, int32_t y) {
        layout.paintAttribute("CellAttribute_Pnp", x, y);
        layout.paintAttribute("CellAttribute_Pnp", layout.width - 1 - x, layout.height - 1 - y);
    };
    // The pocket's east wall runs y 42..75 (its north wall at y 76 when the gap needs the room).
    const int32_t top = std::max(66, 52 + gap);
    for (int32_t y = 42; y <= top; ++y)
        if (y < 52 || y >= 52 + gap) wall(40, y);
    for (int32_t x = 8; x <= 40; ++x) wall(x, top);
    return layout;
}

MapSpec twoPlayerWithNaturalBackDoors(int32_t gap, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    MapSpec layout = twoPlayerWithNaturalPockets(gap);
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x) {
            layout.paintAttribute("CellAttribute_Pnp", x, y, 0);
            layout.paintAttribute("CellAttribute_Pnp", layout.width - 1 - x, layout.height - 1 - y, 0);
        }
    return layout;
}

MapSpec twoPlayerWithCrampedNaturals() {
    MapSpec layout = twoPlayerWithNaturalPockets(15);
    for (int32_t y = 44; y <= 72; ++y)
        for (int32_t x = 32; x <= 48; ++x)
            if (x < 40 || x > 41) {
                layout.paintAttribute("CellAttribute_Pnb", x, y);
                layout.paintAttribute("CellAttribute_Pnb", layout.width - 1 - x, layout.height - 1 - y);
            }
    return layout;
}

MapAnalysis* analyseBuiltMap(const MapSpec& layout, const std::string& name) {
    static bool configured = false;
    if (!configured) {
        initKnownNames();
        readConfiguration(TESSARY_RUNTIME_DIR);
        // The loader keeps temporary files in the working folder: one of this process's own.
        const std::string folder = testing::TempDir() + "tessary-structure-" + std::to_string(getpid());
        std::filesystem::create_directories(folder);
        if (chdir(folder.c_str()) != 0) return nullptr;
        configured = true;
    }
    const std::string path = tempMapPath(name);
    if (writeMap(path, layout) != 0) return nullptr;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int loaded = analyzeMap(path);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return loaded == 0 ? currentAnalysis.get() : nullptr;
}
