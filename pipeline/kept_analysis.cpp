// One map analysed as the programs do, then handed to the caller.
#include "pipeline/kept_analysis.h"

#include <set>
#include <utility>

#include "mapfiles/map_archive.h"
#include "pipeline/analyze_map.h"
#include "pipeline/load_failure.h"

namespace {

/// Runs `analyse` (which leaves its analysis as currentAnalysis) and takes
/// the analysis over. Each kept analysis stands alone, as a batch worker's
/// does: while it loads, the set of claimed file names is the empty one of
/// a fresh process.
template <typename Analyse>
std::unique_ptr<MapAnalysis> keep(const Analyse& analyse, int& result) {
    std::set<std::string> claimed = std::move(usedFileNames);
    usedFileNames.clear();
    result = analyse();
    usedFileNames = std::move(claimed);
    return std::move(currentAnalysis);
}

}  // namespace

std::unique_ptr<MapAnalysis> analyseMapToKeep(const std::string& path, std::string& failure) {
    int loaded = -1;
    std::unique_ptr<MapAnalysis> analysis = keep([&]() { return analyzeMap(path); }, loaded);
    if (loaded == 0) return analysis;
    failure = notOpenedLine(path, analysis.get());
    return nullptr;
}

std::unique_ptr<MapAnalysis> analyseGameGridsToKeep(const GameGrids& grids, const std::string& source,
                                                    std::string& failure) {
    int loaded = -1;
    std::unique_ptr<MapAnalysis> analysis = keep([&]() { return analyzeGameGrids(grids, source); }, loaded);
    if (loaded == 0) return analysis;
    failure = analysis && !analysis->refusal.empty() ? analysis->refusal : "the game grids could not be analysed";
    return nullptr;
}
