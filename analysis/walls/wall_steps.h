// The wall-offs, on top of the map's structure.
#pragma once
#include "grid/map_analysis.h"

/// Per start location its Terran main-ramp wall and its Protoss natural
/// wall, each proved on our grid, or the reason there is none.
void findWalls(MapAnalysis& analysis);
