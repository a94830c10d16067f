// Holding the walls the analysis found against the game's own grids: its
// placement grid for where buildings stand, its pathing grid with the map's
// resources and neutral units (rocks) standing for the seal.
#pragma once
#include <string>
#include <vector>

#include "analysis/walls/wall_grid.h"
#include "tools/truth/comparison.h"

/// The game's grids of a truth folder as a wall grid over the whole map.
WallGrid gameWallGrid(const TruthData& truth);

/// One line per fault of every wall of `map` that has buildings, on the
/// game's grids ("start 0 mainRamp: ..."); `checked` counts those walls.
std::vector<std::string> gameWallFaults(const MapAnalysis& map, const TruthData& truth, int& checked);
