// Loading a map from the game's grids: the counterpart of loadMapFiles for
// a map archive.
#pragma once
#include "grid/map_analysis.h"
#include "mapfiles/game_grids.h"

/// Fills `analysis` from a record: the map name and its file-safe form, the
/// map area (and the process-wide playable origin), the levels, the cell
/// layers and ramps, the start locations, resources and watch towers, and
/// the units' footprints stamped into the layers. 0, or -1 with the reason
/// in `analysis.refusal` (and logged as a warning) when the record does not
/// pass its check; nothing is filled then but the names.
int loadGameGrids(MapAnalysis& analysis, const GameGrids& grids);
