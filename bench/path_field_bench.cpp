// One shortest-path field on the largest layer of a real ladder map: the
// exact field with its predecessors, and the field of distances only that
// most queries of the analysis use.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>

#include "config/config_tables.h"
#include "grid/map_analysis.h"
#include "mapfiles/map_archive.h"
#include "paths/shortest_paths.h"
#include "pipeline/quiet_output.h"

namespace {

/// PylonAIE loaded once, with its graphs; nullptr when the map is missing.
MapAnalysis* pylon(int& largest) {
    static std::unique_ptr<MapAnalysis> map;
    static int layer = 0;
    if (!map) {
        const std::string dir = TESSARY_MAPS_DIR;
        if (!std::ifstream(dir + "/PylonAIE.SC2Map")) return nullptr;
        map = std::make_unique<MapAnalysis>(dir + "/", "PylonAIE", "PylonAIE.SC2Map");
        QuietOutput quiet;
        loadBuiltinDefaults(builtinConfig);
        readFootprintsFile(TESSARY_SOURCE_DIR "/runtime", userConfig);
        if (loadMapFiles(*map) != 0) {
            map.reset();
            return nullptr;
        }
        map->cellFlags.resize((size_t)map->gridWidth * map->gridHeight * kPathTypeCount, 0);
        buildPathGraphs(*map);
        for (int t = 1; t < kPathTypeCount; ++t)
            if (map->layerNodes[t].size() > map->layerNodes[layer].size()) layer = t;
    }
    largest = layer;
    return map.get();
}

template <bool exact>
void fieldBenchmark(benchmark::State& state) {
    int largest = 0;
    MapAnalysis* map = pylon(largest);
    if (!map) {
        state.SkipWithError("PylonAIE.SC2Map not found or not loaded");
        return;
    }
    auto& nodes = map->layerNodes[largest];
    PathNode& source = nodes[nodes.size() / 2];
    for (auto _ : state) {
        source.fieldReady = false;
        source.fieldSlot = -1;
        if (exact)
            benchmark::DoNotOptimize(fieldFrom(*map, source, (PathType)largest).distance.data());
        else
            benchmark::DoNotOptimize(distancesFrom(*map, source, (PathType)largest).data());
        map->pathFields[largest].pop_back();  // keep memory flat across iterations
    }
    source.fieldReady = false;
    source.fieldSlot = -1;
    state.counters["nodes"] = (double)nodes.size();
    state.counters["layer"] = largest;
}

void BM_PathFieldPylon(benchmark::State& state) { fieldBenchmark<true>(state); }
void BM_DistanceFieldPylon(benchmark::State& state) { fieldBenchmark<false>(state); }
BENCHMARK(BM_PathFieldPylon)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DistanceFieldPylon)->Unit(benchmark::kMillisecond);

}  // namespace
