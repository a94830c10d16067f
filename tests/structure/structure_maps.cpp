// The structure tests' built maps.
#include "tests/structure/structure_maps.h"

#include <gtest/gtest.h>
#include <unistd.h>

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

MapSpec twoPlayerWithNaturalPockets() {
    MapSpec layout = twoPlayerMap();
    auto wall = [&](int32_t x, int32_t y) {
        layout.paintAttribute("CellAttribute_Pnp", x, y);
        layout.paintAttribute("CellAttribute_Pnp", layout.width - 1 - x, layout.height - 1 - y);
    };
    for (int32_t y = 42; y <= 66; ++y)
        if (y < 52 || y > 59) wall(40, y);
    for (int32_t x = 8; x <= 40; ++x) wall(x, 66);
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
