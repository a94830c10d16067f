// Range-tested cell questions asked by the map view.
#pragma once
#include "grid/map_analysis.h"

/// The flag of `type` of grid cell (x, y); false without an analysis, outside
/// the grid, or for a type that is not one of the seven layers.
bool cellFlagAt(const MapAnalysis* analysis, int x, int y, int type);
/// True when the 5 x 5 cells around a town-hall position (terrain points
/// playPointX - 3 .. + 1, playPointY - 3 .. + 1) all lie in the grid and are
/// open for BuildableMain.
bool townHallFits(const MapAnalysis& analysis, const MapPoint& location);
