// The terrain pass (cliff levels to the first cell flags) and ramps.
#pragma once
#include "grid/map_analysis.h"

/// Creates cellFlags from heightLevels.
void buildTerrainFlags(MapAnalysis& analysis);
/// One corner point of a ramp ("... c=(x, y) w ..."), snapped to whole cells within 0.1.
MapPoint parseRampPoint(const char* text);
