// The eight neighbours of a grid cell, as the path graphs step to them: the
// floods of the twin check and of the unreachable ground walk them.
#pragma once
#include <cstdint>

/// Calls visit(n) with the index (y*width + x) of every neighbour of grid
/// cell `cell` that lies inside a width x height grid.
template <typename Visit>
inline void forEachNeighbour8(int32_t cell, int32_t width, int32_t height, Visit visit) {
    const int32_t cx = cell % width, cy = cell / width;
    for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx) {
            const int32_t nx = cx + dx, ny = cy + dy;
            if ((dx != 0 || dy != 0) && nx >= 0 && ny >= 0 && nx < width && ny < height) visit(ny * width + nx);
        }
}
