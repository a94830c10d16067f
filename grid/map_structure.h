// The map's structure as bot authors and map makers think of it: regions of
// ground joined by chokes, and the ramps between cliff levels. Plain records,
// owned by MapAnalysis and referring to each other by index.
#pragma once
#include <cstdint>
#include <vector>

#include "grid/map_point.h"

/// A connected part of the ground (no destructibles): an open area, a base's
/// surroundings, a plateau.
struct Region {
    int32_t cells = 0;             ///< number of cells
    int32_t level = 0;             ///< the cliff level most of its cells stand on
    int32_t centerCell = -1;       ///< grid cell index (y*gridWidth + x) of its most open cell
    std::vector<int32_t> bases;    ///< indices into MapAnalysis::bases whose town hall stands in it
    int32_t startLocation = -1;    ///< index into startLocations standing in it, -1 for none
    std::vector<int32_t> chokes;   ///< indices into MapAnalysis::chokes on its border, ascending
};

/// The boundary between two regions: a line of cells across the passage,
/// from one blocked side to the other.
struct Choke {
    int32_t regions[2] = {-1, -1};  ///< the two regions, ascending
    std::vector<int32_t> cells;     ///< grid cell indices of the line, from ends[0] to ends[1]
    MapPoint ends[2];               ///< where the line meets the blocked sides [map coordinates]
    MapPoint center;                ///< halfway between the ends
    float width = 0.0f;             ///< distance of the ends [Units: cells]
    int32_t ramp = -1;              ///< index into MapAnalysis::ramps when the choke is a ramp's top edge
    bool rocks = false;             ///< destructible rocks or debris stand on the line at the start of a game
};

/// A ramp of the terrain: walkable cells joining two cliff levels.
struct Ramp {
    int32_t upperLevel = 0, lowerLevel = 0;
    std::vector<int32_t> cells;  ///< grid cell indices, ascending
    std::vector<int32_t> upper;  ///< ramp cells beside the upper level's ground, ascending
    std::vector<int32_t> lower;  ///< ramp cells beside the lower level's ground, ascending
    MapPoint top, bottom;        ///< centres of the upper and lower edge [map coordinates]
};
