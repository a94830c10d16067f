// Built maps for the structure tests, and a way to analyse them with the
// delivered configuration.
#pragma once
#include <string>

#include "grid/map_analysis.h"
#include "tests/support/map_builder.h"

/// 48 x 48 cells: a plateau of level 2 over the south (terrain rows up to
/// 20) and a straight ramp four cells wide in its north cliff, x 20..23.
MapSpec plateauWithRamp();
/// A main on a plateau of level 2 over the south of a 48 x 48 map (start
/// location at (12.5, 8.5)) with a straight ramp `width` cells wide in its
/// north cliff from x 20 (rows 20..22, its upper edge row 20 between cliff
/// cells), and an enemy start location on the low ground.
MapSpec mainWithRamp(int32_t width);
/// 64 x 32 cells, flat: two open areas, west of x 24 and east of x 39,
/// joined by a corridor in rows 14 .. 13 + width; everything else between
/// them is painted unpathable.
MapSpec twoAreasAndCorridor(int32_t width);

/// The two-player map of the batch tests with each natural walled into a
/// pocket (painted unpathable) that opens to the middle through a gap of
/// `gap` cells in its east wall, x 40, from y 52 (at most 24), for the first
/// player, turned for the second.
MapSpec twoPlayerWithNaturalPockets(int32_t gap = 8);

/// The pockets with a gap of `gap` cells and a second way out: the cells
/// x0..x1 by y0..y1 of their walls open, for the first player, turned for
/// the second.
MapSpec twoPlayerWithNaturalBackDoors(int32_t gap, int32_t x0, int32_t y0, int32_t x1, int32_t y1);

/// The pockets with a gap of 15 cells, and no building allowed near it but
/// in the two columns x 40..41: room for 2 x 2 structures only, five of
/// which and the gap close 11 cells at most.
MapSpec twoPlayerWithCrampedNaturals();

/// Writes `layout` as `name` and analyses it with the delivered configuration
/// (the load's messages are swallowed); the analysis, or nullptr.
MapAnalysis* analyseBuiltMap(const MapSpec& layout, const std::string& name);
