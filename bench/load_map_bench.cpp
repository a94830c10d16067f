// Loading a real ladder map: archive, every map file, and footprint stamping
// with the delivered footprints.txt.
#include <benchmark/benchmark.h>

#include <fstream>

#include "config/config_tables.h"
#include "grid/map_analysis.h"
#include "mapfiles/map_archive.h"
#include "pipeline/quiet_output.h"

namespace {

// Times whole loads of one map: each pass constructs a MapAnalysis, fills it through loadMapFiles
// and destroys it, all inside the timed loop, while the configuration is read before the loop and
// stays out of the figure.
void BM_LoadMapPylon(benchmark::State& state) {
    const std::string dir = TESSARY_MAPS_DIR;
    if (!std::ifstream(dir + "/PylonAIE.SC2Map")) {
        state.SkipWithError("PylonAIE.SC2Map not found in the maps folder");
        return;
    }
    {
        QuietOutput quiet;
        loadBuiltinDefaults(builtinConfig);
        readFootprintsFile(TESSARY_SOURCE_DIR "/runtime", userConfig);
    }
    // A failed load does not stop the loop; one failure among the passes marks the whole run as an
    // error afterwards.
    int failures = 0;
    {
        QuietOutput quiet;
        for (auto _ : state) {
            MapAnalysis map(dir + "/", "PylonAIE", "PylonAIE.SC2Map");
            failures += loadMapFiles(map) != 0;
            benchmark::DoNotOptimize(map.cellFlags.data());
        }
    }
    if (failures) state.SkipWithError("PylonAIE.SC2Map did not load");
}
BENCHMARK(BM_LoadMapPylon)->Unit(benchmark::kMillisecond);

}  // namespace
