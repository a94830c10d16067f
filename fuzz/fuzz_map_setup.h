// Shared set-up of the map-file fuzz targets: the built-in configuration and
// an analysis prepared as the loader leaves it before the reader under test.
#pragma once
#include <memory>

#include "config/config_tables.h"
#include "grid/footprint_stamping.h"
#include "grid/map_analysis.h"
#include "grid/terrain.h"
#include "tests/support/map_builder.h"

/// The map every prepared analysis describes: 32 x 32, playable 2..30, a plateau.
inline MapSpec fuzzMapSpec() {
    MapSpec layout(32, 32);
    layout.setPlayable(2, 2, 30, 30);
    layout.raise(10, 10, 20, 20, 2);
    layout.raise(14, 14, 16, 16, 0);
    return layout;
}

/// A fresh analysis with MapInfo read and, with `terrain`, the height map and the terrain pass.
inline std::unique_ptr<MapAnalysis> preparedAnalysis(bool terrain) {
    static bool configured = false;
    if (!configured) {
        initKnownNames();
        loadBuiltinDefaults(builtinConfig);
        configured = true;
    }
    // Requests left by an earlier run must not pile up across runs.
    pendingPlacedObjects.clear();
    pendingBlockPathing.clear();
    const MapSpec layout = fuzzMapSpec();
    auto map = std::make_unique<MapAnalysis>("", "fuzz", "fuzz.SC2Map");
    const std::vector<uint8_t> info = buildMapInfo(layout);
    map->parseMapInfo(info.data(), info.size());
    if (terrain) {
        const std::vector<uint8_t> heights = buildHeightMap(layout);
        if (map->parseHeightMap(heights.data(), heights.size()) == 0) buildTerrainFlags(*map);
    }
    return map;
}
