// One shortest-path field on the largest layer of a real ladder map.
#include <benchmark/benchmark.h>

#include <fstream>

#include "app/quiet_output.h"
#include "config/config_tables.h"
#include "grid/map_analysis.h"
#include "mapfiles/map_archive.h"
#include "paths/shortest_paths.h"

namespace {

void BM_PathFieldPylon(benchmark::State& state) {
    const std::string dir = TESSARY_MAPS_DIR;
    if (!std::ifstream(dir + "/PylonAIE.SC2Map")) {
        state.SkipWithError("PylonAIE.SC2Map not found in the maps folder");
        return;
    }
    MapAnalysis map(dir + "/", "PylonAIE", "PylonAIE.SC2Map");
    {
        QuietOutput quiet;
        loadBuiltinDefaults(builtinConfig);
        readFootprintsFile(TESSARY_SOURCE_DIR "/runtime", userConfig);
        if (loadMapFiles(map) != 0) {
            state.SkipWithError("PylonAIE.SC2Map did not load");
            return;
        }
    }
    map.cellFlags.resize((size_t)map.gridWidth * map.gridHeight * kPathTypeCount, 0);
    buildPathGraphs(map);
    int largest = 0;
    for (int t = 1; t < kPathTypeCount; ++t)
        if (map.layerNodes[t].size() > map.layerNodes[largest].size()) largest = t;
    auto& nodes = map.layerNodes[largest];
    PathNode& source = nodes[nodes.size() / 2];

    for (auto _ : state) {
        shortestPathField(map, source, (PathType)largest);
        benchmark::DoNotOptimize(map.pathFields[largest].back().distance.data());
        map.pathFields[largest].pop_back();  // keep memory flat across iterations
    }
    state.counters["nodes"] = (double)nodes.size();
    state.counters["layer"] = largest;
}
BENCHMARK(BM_PathFieldPylon)->Unit(benchmark::kMillisecond);

}  // namespace
