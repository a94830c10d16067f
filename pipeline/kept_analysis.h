// Analyses their caller keeps: the programs hold one map at a time as
// currentAnalysis, a library user (the Python module) holds several at once.
#pragma once
#include <memory>
#include <string>

#include "grid/map_analysis.h"

struct GameGrids;

/// analyzeMap of `path` (a map archive or a game-grids file), the analysis
/// handed over to the caller and currentAnalysis left empty. Its file-safe
/// name is the map's own, as in a run of its own: names claimed by the
/// process's other analyses do not number it. Null when the map could not
/// be loaded, with `failure` set to the one line the window gives ("Could
/// not open <file name>: why").
std::unique_ptr<MapAnalysis> analyseMapToKeep(const std::string& path, std::string& failure);

/// The same for game grids held in memory (analyzeGameGrids; `source` names
/// them). Null when the record fails its check, with `failure` set to the
/// check's one line.
std::unique_ptr<MapAnalysis> analyseGameGridsToKeep(const GameGrids& grids, const std::string& source,
                                                    std::string& failure);
