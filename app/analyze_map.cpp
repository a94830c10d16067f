// The analysis driver: the pipeline of one map, one call per step, in order.
#include "app/analyze_map.h"

#include "analysis/analysis_steps.h"
#include "grid/map_analysis.h"
#include "mapfiles/map_archive.h"
#include "paths/shortest_paths.h"

ViewHooks viewHooks;

int analyzeMap(const std::string& path) {
    MapPathParts parts;
    if (!splitMapPath(path, parts)) return -1;

    currentAnalysis.reset();  // the previous map goes before the next is made
    currentAnalysis = std::make_unique<MapAnalysis>(parts.directory, parts.baseName, parts.fileName);
    MapAnalysis& map = *currentAnalysis;

    int loaded = loadMapFiles(map);
    // A map without a height map never gets cell flags: treat it as all blocked.
    map.cellFlags.resize((size_t)map.gridWidth * (size_t)map.gridHeight * kPathTypeCount, 0);
    map.countOpenCells();
    buildPathGraphs(map);
    assignClockPositions(map);
    identifyBases(map);
    findBaseAccess(map);
    computeOpenness(map);
    detectMainChokes(map);
    computeInfluence(map);
    rankBases(map);
    computeGeyserTiming(map);
    if (viewHooks.showAnalysis) viewHooks.showAnalysis();
    if (viewHooks.fillStartLocationCombos) viewHooks.fillStartLocationCombos();
    return loaded;
}
