// The map's cell grids as numpy arrays indexed [y, x] over the whole map, as
// the game's bot libraries hold them: row y = 0 is the south edge, cells
// outside the playable area blocked (layers) or in no region (-1). Each
// array owns its memory and is read-only, so that one made once can be
// handed out again.
#pragma once
#include <pybind11/numpy.h>

#include "grid/map_analysis.h"

namespace py = pybind11;

/// The cells of one PathType layer: True where open.
py::array layerArray(const MapAnalysis& map, int type);
/// The region id of every cell (int32), -1 where none.
py::array regionsArray(const MapAnalysis& map);
