// Shared set-up of the map-file tests.
#include "tests/mapfiles/mapfiles_test_support.h"

#include "config/config_tables.h"
#include "grid/terrain.h"
#include "mapfiles/map_archive.h"

// Turns a MapSpec into a MapAnalysis in two ways: by parsing its built bytes in memory, or by
// writing an archive and loading that. Both ways first run the configuration set-up, which empties
// the shared userConfig, so a test sets its own entries after analysisFor or hands them to
// loadSpec.
void ensureBuiltinConfig() {
    static bool done = false;
    if (!done) {
        initKnownNames();
        loadBuiltinDefaults(builtinConfig);
        done = true;
    }
    userConfig = ConfigTables();
}

std::unique_ptr<MapAnalysis> analysisFor(const MapSpec& layout, bool terrain) {
    ensureBuiltinConfig();
    auto map = std::make_unique<MapAnalysis>("", "test", "test.SC2Map");
    const std::vector<uint8_t> info = buildMapInfo(layout);
    // A layout whose map info fails to parse still yields a non-null analysis, just without any
    // terrain.
    if (map->parseMapInfo(info.data(), info.size()) != 0) return map;
    if (terrain) {
        const std::vector<uint8_t> heights = buildHeightMap(layout);
        if (map->parseHeightMap(heights.data(), heights.size()) == 0) {
            if (!layout.heights.empty()) {
                const std::vector<uint8_t> terrain = buildTerrainHeights(layout);
                map->parseTerrainHeights(terrain.data(), terrain.size());
            }
            buildTerrainFlags(*map);
        }
    }
    return map;
}

std::unique_ptr<MapAnalysis> loadSpec(const MapSpec& layout, const std::string& fileName, int& result,
                                      const ConfigTables* user) {
    ensureBuiltinConfig();
    if (user) userConfig = *user;
    // Still -2 on return when the archive cannot be written, because loadMapFiles is then not run.
    result = -2;
    auto map = std::make_unique<MapAnalysis>(tempMapDirectory(), fileName.substr(0, fileName.rfind('.')), fileName);
    if (writeMap(tempMapPath(fileName), layout) != 0) return map;
    result = loadMapFiles(*map);
    return map;
}

std::string cellFlagText(const MapAnalysis& map, int32_t x, int32_t y) {
    std::string text;
    for (int t = 0; t < kPathTypeCount; ++t) text += map.flag(x, y, t) ? '1' : '0';
    return text;
}
