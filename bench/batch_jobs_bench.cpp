// tessary-batch on every shared real map (the two of the maps folder and the
// maps beside their truth files), with the default outputs or with the JSON
// and HTML reports as well, at one and at two jobs: what parallel workers gain
// on this machine. The counters
// give the CPU time of the whole run (the tool and its workers) and the peak
// memory of the largest of those processes.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

#include "batch/worker_pool.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> sharedMaps() {
    std::vector<std::string> maps;
    const fs::path shared = fs::path(TESSARY_MAPS_DIR).parent_path();
    std::error_code error;
    for (const fs::path& folder : {shared / "maps", shared / "truth"})
        for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
            if (it->path().extension() == ".SC2Map") maps.push_back(it->path().string());
    return maps;
}

void BatchJobs(benchmark::State& state) {
    const std::vector<std::string> maps = sharedMaps();
    if (maps.empty()) {
        state.SkipWithError("no shared maps");
        return;
    }
    // A working folder with the delivered configuration, as users run the tool.
    const fs::path work = fs::temp_directory_path() / ("tessary-bench-jobs-" + std::to_string(state.range(0)) + "-" +
                                                       std::to_string(state.range(1)));
    fs::remove_all(work);
    fs::create_directories(work);
    for (const fs::directory_entry& entry : fs::directory_iterator(TESSARY_RUNTIME_DIR))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), work / entry.path().filename());

    WorkerJob run;
    run.arguments = {TESSARY_BATCH, "--jobs", std::to_string(state.range(0)), "--out", (work / "out").string()};
    if (state.range(1) != 0) run.arguments.insert(run.arguments.end(), {"--json", "--html"});
    run.arguments.insert(run.arguments.end(), maps.begin(), maps.end());
    run.outputFile = (work / "batch.log").string();
    run.errorFile = (work / "batch.err").string();
    const fs::path previous = fs::current_path();
    fs::current_path(work);
    rusage before{};
    getrusage(RUSAGE_CHILDREN, &before);
    for (auto _ : state) {
        WorkerEnd end;
        runWorkerJobs({run}, 1, WorkerEvents{nullptr, [&](size_t, const WorkerEnd& e) { end = e; }, nullptr});
        if (!end.exited || end.code != 0) state.SkipWithError("tessary-batch failed; see batch.err");
    }
    fs::current_path(previous);
    rusage after{};
    getrusage(RUSAGE_CHILDREN, &after);
    const auto seconds = [](const timeval& t) { return (double)t.tv_sec + (double)t.tv_usec / 1e6; };
    const double cpu = seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) -
                       seconds(before.ru_stime);
    state.counters["maps"] = (double)maps.size();
    state.counters["cpuSecondsPerRun"] = cpu / (double)state.iterations();
    state.counters["peakMB"] = (double)after.ru_maxrss / 1024.0;
}

}  // namespace

BENCHMARK(BatchJobs)->ArgNames({"jobs", "reports"})->Args({1, 0})->Args({1, 1})->Args({2, 1})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
