// Ground altitude: how far each walkable cell lies from the nearest blocked
// cell, the height map that regions are grown on.
#pragma once
#include <cstdint>
#include <vector>

/// Chamfer steps of the altitude [Units: 1/5 cell]: a side step is 5, a
/// diagonal step 7 (7/5 = 1.4, close to sqrt 2). Whole numbers keep the field
/// exactly the same when the map is turned or mirrored.
constexpr int32_t kAltitudeSide = 5;
constexpr int32_t kAltitudeDiagonal = 7;

/// For every cell of a width x height grid (index y*width + x): 0 where
/// `open` is 0, else the chamfer distance from the cell's centre to the
/// centre of the nearest closed cell, counting the cells around the grid as
/// closed [Units: 1/5 cell]. A cell beside a closed one gets 5.
void groundAltitude(const std::vector<uint8_t>& open, int32_t width, int32_t height, std::vector<int32_t>& altitude);
