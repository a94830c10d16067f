// The map's structure, on top of the base analysis: ramps of the terrain,
// regions and the chokes between them, and each start location's main and
// natural region, main ramp and natural choke.
#pragma once
#include "grid/map_analysis.h"

void findRamps(MapAnalysis& analysis);
void findRegions(MapAnalysis& analysis);
void findStartStructure(MapAnalysis& analysis);

/// The region of the ground cell at or nearest to `point` (within two cells), or -1.
int32_t regionAt(const MapAnalysis& analysis, const MapPoint& point);
