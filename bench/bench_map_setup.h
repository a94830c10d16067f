// Shared set-up of the map-view benchmarks: the configuration and fonts from
// the runtime folder and one analysed real map.
#pragma once
#include <unistd.h>

#include <cstdio>
#include <string>

#include "config/config_tables.h"
#include "grid/map_analysis.h"
#include "paths/shortest_paths.h"
#include "pipeline/analyze_map.h"
#include "pipeline/quiet_output.h"

#ifndef TESSARY_MAPS_DIR
#define TESSARY_MAPS_DIR "../shared/maps"
#endif
#ifndef TESSARY_SOURCE_DIR
#define TESSARY_SOURCE_DIR "."
#endif

/// Analyses a map of the shared maps folder with the delivered configuration
/// files (source runtime/ folder). Returns null when the map is not there.
inline MapAnalysis* analyseBenchMap(const char* fileName) {
    static bool configured = false;
    QuietOutput quiet;
    if (!configured) {
        initKnownNames();
        initStepCost();
        readConfiguration(std::string(TESSARY_SOURCE_DIR) + "/runtime");
        configured = true;
    }
    std::string path = std::string(TESSARY_MAPS_DIR) + "/" + fileName;
    if (access(path.c_str(), R_OK) != 0 || analyzeMap(path) != 0) return nullptr;
    return currentAnalysis.get();
}
