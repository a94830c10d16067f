// The analysis driver: the pipeline of one map, one call per step, in order.
#include "pipeline/analyze_map.h"

#include <new>

#include "analysis/analysis_steps.h"
#include "analysis/structure/structure_steps.h"
#include "analysis/walls/wall_steps.h"
#include "grid/map_analysis.h"
#include "grid/parallel_tasks.h"
#include "log/log.h"
#include "mapfiles/game_grids_loader.h"
#include "mapfiles/map_archive.h"
#include "paths/shortest_paths.h"

ViewHooks viewHooks;

namespace {

/// Every step after loading; each copes with an empty grid.
void analyseLoadedMap(MapAnalysis& map) {
    // A map without a height map never gets cell flags: treat it as all blocked.
    map.cellFlags.resize((size_t)map.gridWidth * (size_t)map.gridHeight * kPathTypeCount, 0);
    map.countOpenCells();
    buildPathGraphs(map);
    assignClockPositions(map);
    identifyBases(map);
    findBaseAccess(map);
    // The twin check, the unreachable ground, the ramps and the regions stand
    // on the ground, the resources, the bases and the start locations alone;
    // the steps from openness to geyser timing neither read what they write
    // nor write what they read. So the two halves run side by side (their
    // messages come in this order all the same).
    runTasks(2, [&](size_t task) {
        if (task == 0) {
            computeOpenness(map);
            detectMainChokes(map);
            computeInfluence(map);
            rankBases(map);
            computeGeyserTiming(map);
        } else {
            checkTwins(map);
            findUnreachableGround(map);
            findRamps(map);
            findRegions(map);
        }
    });
    // The home and the natural's region need the natural (ranked above).
    findStartStructure(map);
    findWalls(map);
}

/// A new analysis named by `parts`, filled by `load`, with every later step
/// run; the loader's result in `loaded`.
template <typename Load>
std::unique_ptr<MapAnalysis> analyseInto(const MapPathParts& parts, const Load& load, int& loaded) {
    auto map = std::make_unique<MapAnalysis>(parts.directory, parts.baseName, parts.fileName);
    loaded = -1;
    try {
        loaded = load(*map);
        analyseLoadedMap(*map);
    } catch (const std::bad_alloc&) {
        // Allocation failure ends this map, not the program: what was made of
        // it goes, and an empty analysis stands in its place.
        logError("Not enough memory to analyse %s.\n", parts.fileName.c_str());
        map.reset();
        map = std::make_unique<MapAnalysis>(parts.directory, parts.baseName, parts.fileName);
        map->mapName = map->fileSafeName = parts.baseName;
        analyseLoadedMap(*map);
        loaded = -1;
    }
    return map;
}

/// Replaces currentAnalysis with a new analysis named by `parts`, fills it
/// with `load` and runs every later step.
template <typename Load>
int analyseNew(const MapPathParts& parts, const Load& load) {
    currentAnalysis.reset();  // the previous map goes before the next is made
    int loaded = -1;
    currentAnalysis = analyseInto(parts, load, loaded);
    if (viewHooks.showAnalysis) viewHooks.showAnalysis();
    if (viewHooks.fillStartLocationCombos) viewHooks.fillStartLocationCombos();
    return loaded;
}

/// Loads the file at `path` into `map`: a game-grids file or a map archive.
int loadFile(MapAnalysis& map, const MapPathParts& parts, const std::string& path) {
    if (parts.extension != kGameGridsExtension) return loadMapFiles(map);
    GameGrids grids;
    std::string error;
    if (readGameGridsFile(path, grids, error) != 0) {
        map.mapName = map.baseName;
        map.refusal = error;
        logWarning("%s\n", error.c_str());
        return -1;
    }
    return loadGameGrids(map, grids);
}

}  // namespace

int analyzeMap(const std::string& path) {
    MapPathParts parts;
    if (!splitMapPath(path, parts)) return -1;
    return analyseNew(parts, [&](MapAnalysis& map) { return loadFile(map, parts, path); });
}

std::unique_ptr<MapAnalysis> analyzeMapFile(const std::string& path, int& loaded) {
    loaded = -1;
    MapPathParts parts;
    if (!splitMapPath(path, parts)) return nullptr;
    return analyseInto(parts, [&](MapAnalysis& map) { return loadFile(map, parts, path); }, loaded);
}

int analyzeGameGrids(const GameGrids& grids, const std::string& source) {
    MapPathParts parts;
    if (!splitMapPath(source, parts) || parts.extension != kGameGridsExtension) {
        // A name, not a path: it stands for the file's name.
        parts = MapPathParts();
        parts.baseName = source.empty() ? std::string("game-grids") : source;
        parts.extension = kGameGridsExtension;
        parts.fileName = parts.baseName + parts.extension;
    }
    return analyseNew(parts, [&](MapAnalysis& map) { return loadGameGrids(map, grids); });
}
