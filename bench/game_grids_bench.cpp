// The same map from its archive and from its game grids (the file a bot
// writes), loaded alone and loaded and analysed: the game-grids road should
// cost no more than the archive's. The game-grids file is written once from
// the PylonAIE truth folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "config/config_tables.h"
#include "grid/map_analysis.h"
#include "mapfiles/game_grids.h"
#include "mapfiles/game_grids_loader.h"
#include "mapfiles/map_archive.h"
#include "paths/shortest_paths.h"
#include "pipeline/analyze_map.h"
#include "pipeline/quiet_output.h"
#include "tools/truth/truth_game_grids.h"

namespace {

const std::string kTruthFolder = std::string(TESSARY_TRUTH_DIR) + "/PylonAIE";
const std::string kArchive = kTruthFolder + "/PylonAIE.SC2Map";

/// The configuration, and the game-grids file of PylonAIE; empty when the truth folder is absent.
const std::string& gridsFile() {
    static std::string path;
    static bool done = false;
    if (done) return path;
    done = true;
    QuietOutput quiet;
    initKnownNames();
    initStepCost();
    readConfiguration(std::string(TESSARY_SOURCE_DIR) + "/runtime");
    TruthData truth;
    GameGrids grids;
    std::string error;
    if (readTruthFolder(kTruthFolder, truth, error) != 0 || truthGameGrids(kTruthFolder, truth, grids, error) != 0)
        return path;
    const std::string file = "/tmp/tessary-bench-PylonAIE-" + std::to_string((long)getpid()) + ".json";
    std::ofstream(file) << gameGridsJson(grids).dump();
    path = file;
    std::atexit([] { std::remove(path.c_str()); });
    return path;
}

bool ready(benchmark::State& state) {
    if (!gridsFile().empty()) return true;
    state.SkipWithError("the PylonAIE truth folder is absent");
    return false;
}

void BM_LoadArchivePylon(benchmark::State& state) {
    if (!ready(state)) return;
    QuietOutput quiet;
    int failures = 0;
    for (auto _ : state) {
        MapAnalysis map(kTruthFolder + "/", "PylonAIE", "PylonAIE.SC2Map");
        failures += loadMapFiles(map) != 0;
        benchmark::DoNotOptimize(map.cellFlags.data());
    }
    if (failures) state.SkipWithError("the archive did not load");
}
BENCHMARK(BM_LoadArchivePylon)->Unit(benchmark::kMillisecond);

/// Reading the file (JSON, base64, every check) and building the layers.
void BM_LoadGameGridsPylon(benchmark::State& state) {
    if (!ready(state)) return;
    QuietOutput quiet;
    int failures = 0;
    for (auto _ : state) {
        GameGrids grids;
        std::string error;
        MapAnalysis map("/tmp/", "PylonAIE", "PylonAIE.json");
        failures += readGameGridsFile(gridsFile(), grids, error) != 0 || loadGameGrids(map, grids) != 0;
        benchmark::DoNotOptimize(map.cellFlags.data());
    }
    if (failures) state.SkipWithError("the game-grids file did not load");
}
BENCHMARK(BM_LoadGameGridsPylon)->Unit(benchmark::kMillisecond);

void BM_AnalyzeArchivePylon(benchmark::State& state) {
    if (!ready(state)) return;
    QuietOutput quiet;
    int failures = 0;
    for (auto _ : state) failures += analyzeMap(kArchive) != 0;
    if (failures) state.SkipWithError("the archive did not load");
}
BENCHMARK(BM_AnalyzeArchivePylon)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_AnalyzeGameGridsPylon(benchmark::State& state) {
    if (!ready(state)) return;
    QuietOutput quiet;
    int failures = 0;
    for (auto _ : state) failures += analyzeMap(gridsFile()) != 0;
    if (failures) state.SkipWithError("the game-grids file did not load");
}
BENCHMARK(BM_AnalyzeGameGridsPylon)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
