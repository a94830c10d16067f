// Mineral walls: resources that close a passage between two areas of the
// same terrain region. Resources never cut regions otherwise: the cells
// behind a base's mineral line that lead nowhere (the workers' pocket)
// stay in its region.
#pragma once
#include <cstdint>
#include <vector>

#include "analysis/structure/standing_pieces.h"

/// Splits off, from every region, each piece of ground that the resources
/// cut from the region's chief piece (the largest that holds a town hall's
/// cell, marked in `hall`, else the largest) when that piece holds at least
/// `minCells` cells and leads on to another region by a side step or holds
/// a town hall itself: a passage the resources close. `region` (per cell of
/// a width x height grid, -1 outside; labels 0 .. count-1), `resource` and
/// `hall` are per cell. The piece becomes region count, count+1, ...; its
/// boundary is the resource cells beside it, which stay in the old region
/// and are returned, one list of cells per wall. A split that would leave
/// the old region in pieces is not made. Returns the new region count;
/// `standing` holds the pieces of the regions as they are afterwards (a
/// region split off is one piece, without resources).
int32_t splitMineralWalls(std::vector<int32_t>& region, const std::vector<uint8_t>& resource,
                          const std::vector<uint8_t>& hall, int32_t width, int32_t height, int32_t count,
                          int32_t minCells, std::vector<std::vector<int32_t>>& walls, StandingPieces& standing);
