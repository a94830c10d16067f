// The twin check held against the game's grids: the walk cells it lists
// whose twins agree in the game's walk grid, and a line per map for the
// truth-check tool.
#pragma once
#include <string>

#include "tools/truth/comparison.h"

/// Walk cells of the twin check's groups that the comparison compares, whose
/// twin (under the check's transform, about its centre) is compared too and
/// agrees with them in the game's walk grid; 0 where the map has no twins.
long twinWalkCellsTheGameAgreesOn(const MapAnalysis& map, const TruthData& truth);

/// "<map> <transform> about (x, y), agreement A %: walk W (G where the game's
/// twins agree), build B, resources R, objects O | unreachable U (V buildable)".
std::string twinCheckLine(const MapAnalysis& map, const TruthData& truth);
