// Hand-drawn grids for the analysis tests.
#include "tests/analysis/grid_fixture.h"

#include "paths/shortest_paths.h"

namespace {

/// The seven layer flags of one picture character.
void cellLayers(char c, uint8_t (&open)[kPathTypeCount]) {
    for (int t = 0; t < kPathTypeCount; ++t) open[t] = 0;
    switch (c) {
        case '.':
            for (int t = 0; t < kPathTypeCount; ++t) open[t] = 1;
            break;
        case 'g':
            // Opens each layer from 0 up to GroundNoResources, so this case depends on the order
            // of the layer enumeration: a layer inserted before GroundNoResources would open here
            // too.
            for (int t = 0; t <= GroundNoResources; ++t) open[t] = 1;
            break;
        case 'c':
            open[CWalkNoDestructibles] = open[CWalk] = 1;
            break;
        case 'x':
            open[GroundNoDestructibles] = open[CWalkNoDestructibles] = 1;
            break;
        case 'm':
            open[GroundNoResources] = 1;
            break;
        default:
            break;
    }
}

}  // namespace

std::unique_ptr<MapAnalysis> makeArea(int32_t w, int32_t h, int32_t left, int32_t bottom) {
    static bool configured = false;
    if (!configured) {
        loadBuiltinDefaults(builtinConfig);
        configured = true;
    }
    // The playable origin is kept in globals as well as in the map, so each call replaces the one
    // set for earlier maps; a test that holds two maps at once needs the same origin for both.
    playableLeft = left;
    playableBottom = bottom;
    playableLeftF = (float)left;
    playableBottomF = (float)bottom;

    auto map = std::make_unique<MapAnalysis>("", "grid", "grid.SC2Map");
    map->gridWidth = w;
    map->gridHeight = h;
    // Grid points are cell corners, one more than the cells in each direction: 100 cells have 101
    // points.
    map->gridPointsWide = w + 1;
    map->gridPointsHigh = h + 1;
    map->mapWidth = w + left;
    map->mapHeight = h + bottom;
    map->mapPointsWide = map->mapWidth + 1;
    map->mapPointsHigh = map->mapHeight + 1;
    map->playableMinPoint.x = (float)left;
    map->playableMinPoint.y = (float)bottom;
    return map;
}

std::unique_ptr<MapAnalysis> makeGrid(const std::vector<std::string>& rows, int32_t left, int32_t bottom) {
    const int32_t h = (int32_t)rows.size();
    // The first row sets the width for the whole grid, so each later row must be at least as long.
    const int32_t w = h > 0 ? (int32_t)rows[0].size() : 0;
    auto map = makeArea(w, h, left, bottom);
    map->heightLevels.assign((size_t)(w + 1) * (size_t)(h + 1), 1);
    map->cellFlags.assign((size_t)w * (size_t)h * kPathTypeCount, 0);
    for (int32_t y = 0; y < h; ++y) {
        // Pictures are top first but cell y counts upward: with 10 rows, y 0 reads rows[9].
        const std::string& row = rows[(size_t)(h - 1 - y)];
        for (int32_t x = 0; x < w; ++x) {
            uint8_t open[kPathTypeCount];
            cellLayers(row[(size_t)x], open);
            for (int t = 0; t < kPathTypeCount; ++t)
                map->cellFlags[MapAnalysis::cellTypeIndex(x, y, w, t)] = open[t];
        }
    }
    // Both steps work from the flags, so they follow the loop that fills them; editing cellFlags
    // afterwards does not rebuild the graphs.
    map->countOpenCells();
    buildPathGraphs(*map);
    return map;
}

std::vector<std::string> filledRows(int32_t width, int32_t height, char cell) {
    return std::vector<std::string>((size_t)height, std::string((size_t)width, cell));
}

void fillRect(std::vector<std::string>& rows, int32_t x0, int32_t y0, int32_t x1, int32_t y1, char cell) {
    const int32_t h = (int32_t)rows.size();
    // No bounds are checked, so the rectangle must lie inside the picture; reversed corners change
    // nothing because the loops do not run.
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x) rows[(size_t)(h - 1 - y)][(size_t)x] = cell;
}

void addStart(MapAnalysis& map, float x, float y) {
    StartLocation start;
    start.location = MapPoint::fromMap(x, y);
    map.startLocations.push_back(start);
}

void addResource(MapAnalysis& map, float x, float y, ResourceKind kind, float amount) {
    Resource r;
    r.location = MapPoint::fromMap(x, y);
    r.kind = kind;
    r.amount = amount;
    map.resources.push_back(r);
}

Base baseAt(float x, float y) {
    Base b;
    b.location = MapPoint::fromMap(x, y);
    return b;
}
