// Time to build the blink and the siege map of a whole real map.
#include <benchmark/benchmark.h>

#include "bench_map_setup.h"
#include "render/overlay_map.h"

// Analyses the map before the loop, so only buildOverlayMap is timed; its result is read from the
// global overlayMap.
static void buildOverlay(benchmark::State& state, const char* mapFile, int mode) {
    MapAnalysis* map = analyseBenchMap(mapFile);
    if (map == nullptr) {
        state.SkipWithError("map not found in the shared maps folder");
        return;
    }
    for (auto _ : state) {
        buildOverlayMap(*map, mode);
        benchmark::DoNotOptimize(overlayMap.data());
    }
    // Counts the cells the last pass left with a nonzero score: scores 0, 2.5, 0, 1 give 2.
    int marked = 0;
    for (float score : overlayMap) marked += score != 0.0f;
    state.counters["markedCells"] = marked;
}

// The last argument is the mode, 1 for blink and 2 for siege.
BENCHMARK_CAPTURE(buildOverlay, PylonAIE_blink, "PylonAIE.SC2Map", 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(buildOverlay, PylonAIE_siege, "PylonAIE.SC2Map", 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(buildOverlay, Simple64_blink, "Simple64.SC2Map", 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(buildOverlay, Simple64_siege, "Simple64.SC2Map", 2)->Unit(benchmark::kMillisecond);
