// One map analysed as the programs do, then handed to the caller.
#include "pipeline/kept_analysis.h"

#include <set>
#include <utility>

#include "mapfiles/map_archive.h"
#include "pipeline/analyze_map.h"
#include "pipeline/load_failure.h"

std::unique_ptr<MapAnalysis> analyseMapToKeep(const std::string& path, std::string& failure) {
    // Each kept analysis stands alone, as a batch worker's does: the set of
    // claimed file names is the empty one of a fresh process while it loads.
    std::set<std::string> claimed;
    std::swap(claimed, usedFileNames);
    const int loaded = analyzeMap(path);
    std::swap(claimed, usedFileNames);
    std::unique_ptr<MapAnalysis> analysis = std::move(currentAnalysis);
    if (loaded == 0) return analysis;
    failure = notOpenedLine(path, analysis.get());
    return nullptr;
}
