// What stands on a choke when a game starts: destructible rocks and debris,
// and mineral fields or geysers that close the passage until mined out.
#pragma once
#include <cstdint>
#include <vector>

#include "analysis/structure/standing_pieces.h"
#include "grid/map_analysis.h"

/// Sets every choke's `rocks` (a rock stands on a cell of its line) and
/// `minerals`: with the resources standing, no ground way leads through the
/// choke's passage between the chief pieces of its two regions, within those two regions, with every other passage
/// between them closed (the lines of their other chokes but those beside
/// this one's, which cross the same passage). `resource` marks the cells
/// under resources [Size: grid cells]; `standing` holds the regions' pieces.
void markChokeNeutrals(MapAnalysis& map, const std::vector<uint8_t>& resource, const StandingPieces& standing);
