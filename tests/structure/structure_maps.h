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

/// The pockets with a gap of `gap` cells, and no building allowed near it
/// but in the two columns x 40..41: room for 2 x 2 structures only, eight of
/// which and the gap close 17 cells at most.
MapSpec twoPlayerWithCrampedNaturals(int32_t gap = 15);

/// The two-player map with a pocket base beside each main: the third base
/// of the two-player map, walled off from the low ground (painted
/// unpathable: its north wall y 35, its east wall x 63) and reached from the
/// main down a ramp eight cells wide in the main's east cliff (rows 22..29),
/// besides the main's own ramp, four cells wide, in its north cliff. With
/// `exit`, the pocket has a narrow way out of its own: three cells of its
/// east wall, y 10..12, near the map's south edge. Turned for the second player.
MapSpec twoPlayerWithPocketBases(bool exit);

/// 64 x 64 cells, flat but for two plateaus of level 2 over the south, each
/// with a ramp four cells wide in its north cliff and painted unpathable
/// but for the cells given: the west one (x 4..19) keeps one cell beside its
/// ramp's top, (11, 18); the east one (x 30..45) a block of 40, x 34..41 by
/// y 14..18. A ring of painted cells encloses an island of 30 cells, x
/// 10..15 by y 40..44. A start location stands on the low ground in the
/// north-east, another in the south-east.
MapSpec specksAndIsland();

/// 64 x 48 cells: a plateau of level 2 west of terrain point x 8, the low
/// ground east of it, a start location at (26.5, 24.5) with a base: eight
/// mineral fields in a column x `column` - 1 .. `column` (rows 16, 18, ..,
/// 30, one cell apart) and a geyser; between the fields and the cliff the
/// workers' pocket, closed at both ends (painted rows 15 and 31), so that
/// it opens only between the fields. The enemy start location stands at
/// (54.5, 40.5).
MapSpec mineralLineByCliff(int32_t column);

/// The corridor of twoAreasAndCorridor(6) closed by a wall of six mineral
/// fields across it (cells x 31..32, rows 14..19), a start location in each
/// area.
MapSpec corridorClosedByMinerals();

/// Writes `layout` as `name` and analyses it with the delivered configuration
/// (the load's messages are swallowed); the analysis, or nullptr.
MapAnalysis* analyseBuiltMap(const MapSpec& layout, const std::string& name);
