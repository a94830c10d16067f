// The map's structure in the JSON report: regions, chokes and ramps, each a
// list whose position is the id that the other lists and the start
// locations refer to, and the walls of every start location. Cells are [x, y] map cells, points {x, y} map
// coordinates.
#pragma once
#include "grid/map_analysis.h"
#include "report/map_json.h"

Json regionsJson(const MapAnalysis& map);
Json chokesJson(const MapAnalysis& map);
Json rampsJson(const MapAnalysis& map);
/// Every start location's walls: kind "mainRamp" (race "terran") or
/// "natural" (race "protoss"), the buildings with their centres, the add-on
/// (Terran), the gap (Protoss), and the reason where there are no buildings.
Json wallsJson(const MapAnalysis& map);
