// The analysis of a real ladder map (PylonAIE): the whole driver from the
// archive to geyser timing, and each analysis step on its own, started from
// the state the steps before it leave (so fields they cached are reused, as
// in the driver). Time is the time a user waits; CPU adds up every thread of
// the process (steps that can run side by side do, on the cores there are); the
// "OneThread" runs do everything on one.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>

#include "analysis/analysis_steps.h"
#include "analysis/structure/structure_steps.h"
#include "analysis/walls/wall_steps.h"
#include "config/config_tables.h"
#include "grid/map_analysis.h"
#include "grid/parallel_tasks.h"
#include "mapfiles/map_archive.h"
#include "paths/shortest_paths.h"
#include "pipeline/analyze_map.h"
#include "pipeline/quiet_output.h"

namespace {

const std::string kMapDir = TESSARY_MAPS_DIR;
const std::string kMapFile = "PylonAIE.SC2Map";

bool configure() {
    static bool done = false;
    if (!done) {
        QuietOutput quiet;
        initKnownNames();
        readConfiguration(TESSARY_SOURCE_DIR "/runtime");
        done = true;
    }
    return (bool)std::ifstream(kMapDir + "/" + kMapFile);
}

/// The driver's steps after loading, in its order.
using Step = void (*)(MapAnalysis&);
void countCells(MapAnalysis& map) { map.countOpenCells(); }
/// The map's structure: ramps, regions and chokes, and each start location's part in them.
void findStructure(MapAnalysis& map) {
    findRamps(map);
    findRegions(map);
    findStartStructure(map);
}
const Step kSteps[] = {countCells,       buildPathGraphs, assignClockPositions, identifyBases,
                       findBaseAccess,   computeOpenness, detectMainChokes,     computeInfluence,
                       rankBases,        computeGeyserTiming, findStructure,        findWalls};
enum StepIndex {
    kCount, kGraphs, kClock, kBases, kAccess, kOpenness, kChokes, kInfluence, kRank, kGeysers, kStructure, kWalls
};

/// The map loaded and taken through the steps before `step` (cached once per step).
const MapAnalysis* stateBefore(int step) {
    static std::unique_ptr<MapAnalysis> states[kWalls + 1];
    if (!states[step]) {
        QuietOutput quiet;
        auto map = std::make_unique<MapAnalysis>(kMapDir + "/", "PylonAIE", kMapFile);
        if (loadMapFiles(*map) != 0) return nullptr;
        map->cellFlags.resize((size_t)map->gridWidth * (size_t)map->gridHeight * kPathTypeCount, 0);
        for (int s = 0; s < step; ++s) kSteps[s](*map);
        states[step] = std::move(map);
    }
    return states[step].get();
}

void BM_AnalyzeMapPylon(benchmark::State& state) {
    if (!configure()) {
        state.SkipWithError("PylonAIE.SC2Map not found in the maps folder");
        return;
    }
    QuietOutput quiet;
    int failures = 0;
    for (auto _ : state) failures += analyzeMap(kMapDir + "/" + kMapFile) != 0;
    if (failures) state.SkipWithError("PylonAIE.SC2Map did not load");
}
BENCHMARK(BM_AnalyzeMapPylon)->Iterations(10)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_AnalyzeMapPylonOneThread(benchmark::State& state) {
    setTaskThreads(1);
    BM_AnalyzeMapPylon(state);
    setTaskThreads(0);
}
BENCHMARK(BM_AnalyzeMapPylonOneThread)->Iterations(10)->Unit(benchmark::kMillisecond);

/// One step on a fresh copy of the state before it; the copy is not timed.
/// A fixed number of runs: the untimed copies would otherwise dominate.
void runStep(benchmark::State& state, int step) {
    if (!configure()) {
        state.SkipWithError("PylonAIE.SC2Map not found in the maps folder");
        return;
    }
    const MapAnalysis* before = stateBefore(step);
    if (before == nullptr) {
        state.SkipWithError("PylonAIE.SC2Map did not load");
        return;
    }
    QuietOutput quiet;
    for (auto _ : state) {
        state.PauseTiming();
        auto map = std::make_unique<MapAnalysis>(*before);
        state.ResumeTiming();
        kSteps[step](*map);
        benchmark::DoNotOptimize(map->bases.data());
        state.PauseTiming();
        map.reset();
        state.ResumeTiming();
    }
}

#define STEP_BENCHMARK(name, step)                                   \
    void BM_##name(benchmark::State& state) { runStep(state, step); } \
    BENCHMARK(BM_##name)->Iterations(10)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()

STEP_BENCHMARK(CountOpenCells, kCount);
STEP_BENCHMARK(BuildPathGraphs, kGraphs);
STEP_BENCHMARK(AssignClockPositions, kClock);
STEP_BENCHMARK(IdentifyBases, kBases);
STEP_BENCHMARK(FindBaseAccess, kAccess);
STEP_BENCHMARK(ComputeOpenness, kOpenness);
STEP_BENCHMARK(DetectMainChokes, kChokes);
STEP_BENCHMARK(ComputeInfluence, kInfluence);
STEP_BENCHMARK(RankBases, kRank);
STEP_BENCHMARK(ComputeGeyserTiming, kGeysers);
STEP_BENCHMARK(FindMapStructure, kStructure);
STEP_BENCHMARK(FindWalls, kWalls);

void BM_FindWallsOneThread(benchmark::State& state) {
    setTaskThreads(1);
    runStep(state, kWalls);
    setTaskThreads(0);
}
BENCHMARK(BM_FindWallsOneThread)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
