// The readout of the cell under the mouse: where it is in map coordinates,
// its cliff level, openness and region (and choke), who can walk or build
// there, and how far ground units have from a chosen start location.
#pragma once
#include <array>
#include <string>

#include "grid/map_analysis.h"

/// Three lines about grid cell (x, y), which must lie inside the grid:
/// "x 123 y 45", cliff level, openness and "region 7" ("region none" outside
/// every region; "region 7   choke 3, width 6.7" on a choke's line); walking
/// and building, and the twin cell ("twin x 56 y 78") where the map has
/// twins; the ground distance in cells and seconds from start location
/// `startIndex` ("unreachable" where ground units cannot get there), the
/// seconds those of a worker on the game's clock.
std::array<std::string, 3> describeCell(MapAnalysis& analysis, int x, int y, int startIndex);
