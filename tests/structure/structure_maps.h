// Built maps for the structure tests, and a way to analyse them with the
// delivered configuration.
#pragma once
#include <string>

#include "grid/map_analysis.h"
#include "tests/support/map_builder.h"

/// 48 x 48 cells: a plateau of level 2 over the south (terrain rows up to
/// 20) and a straight ramp four cells wide in its north cliff, x 20..23.
MapSpec plateauWithRamp();
/// 64 x 32 cells, flat: two open areas, west of x 24 and east of x 39,
/// joined by a corridor in rows 14 .. 13 + width; everything else between
/// them is painted unpathable.
MapSpec twoAreasAndCorridor(int32_t width);

/// The two-player map of the batch tests with each natural walled into a
/// pocket (painted unpathable) that opens to the middle through a gap of
/// eight cells, x 40, y 52..59 for the first player, turned for the second.
MapSpec twoPlayerWithNaturalPockets();

/// Writes `layout` as `name` and analyses it with the delivered configuration
/// (the load's messages are swallowed); the analysis, or nullptr.
MapAnalysis* analyseBuiltMap(const MapSpec& layout, const std::string& name);
