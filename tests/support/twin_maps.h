// Built maps whose halves (or quarters) are turned or mirrored copies of each
// other, for the twin check's tests, and the two-player map with planted
// asymmetries.
#pragma once
#include <string>

#include "grid/map_twins.h"
#include "tests/support/map_builder.h"

/// 96 x 96 cells, all playable: a start location with a plateau (no ramp),
/// a low pit, a painted wall with a doodad beside it, two geysers and four
/// mineral fields near it, and its copies carried by `transform` (three
/// copies for the quarter turn, one for the others). Mineral fields lie
/// east-west on every copy, so where the transform swaps the axes their
/// copies stand on the nearest place a field can.
MapSpec twinLayout(TwinTransform transform);

/// A cell's copy on twinLayout's map.
void twinLayoutCell(TwinTransform transform, int32_t& x, int32_t& y);

/// The two-player map of the batch tests with three asymmetries planted:
/// the CrystalHuge doodad at (50, 60) has its twin a cell east of (78, 36),
/// the first player's natural mineral field at (13, 47.5) holds 900, and a
/// 4 x 4 rock at (64, 72) has no twin at (64, 24).
MapSpec plantedAsymmetries(const std::string& name = "Planted Asymmetries");
