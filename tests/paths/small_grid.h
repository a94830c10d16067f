// Small test grids drawn as text, made directly on a MapAnalysis.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "grid/map_analysis.h"

/// Rows from top (highest y) to bottom; '.' open for every layer, '#'
/// blocked for every layer, 'g' open for Ground only.
inline std::unique_ptr<MapAnalysis> makeGrid(const std::vector<std::string>& rows) {
    auto map = std::make_unique<MapAnalysis>("", "grid", "grid.SC2Map");
    map->gridHeight = (int32_t)rows.size();
    map->gridWidth = rows.empty() ? 0 : (int32_t)rows[0].size();
    map->cellFlags.assign((size_t)map->gridWidth * map->gridHeight * kPathTypeCount, 0);
    for (int32_t y = 0; y < map->gridHeight; ++y) {
        const std::string& row = rows[(size_t)(map->gridHeight - 1 - y)];
        for (int32_t x = 0; x < map->gridWidth; ++x) {
            MapPoint p = MapPoint::fromGridCell(x, y);
            if (row[(size_t)x] == '.') map->setCellFlags(p, 1);
            if (row[(size_t)x] == 'g') map->setCellFlag(p, Ground, 1);
        }
    }
    return map;
}
