// The distance of a point from the middle of the grid, used to break ties
// that would otherwise fall to the order the grid is read in: every turn or
// mirror of a symmetric map keeps it, so twin passages get twin answers.
#pragma once
#include <cstdint>

/// Squared distance of a point from the middle of a width x height grid, the
/// point given at twice its grid coordinates (a cell's centre is 2x + 1, the
/// middle between two cells' centres x0 + x1 + 1, a line's middle the sum of
/// its ends), so that integer points stay exact.
template <typename T>
T fromGridMiddle(T doubledX, T doubledY, int32_t width, int32_t height) {
    const T dx = doubledX - (T)width, dy = doubledY - (T)height;
    return dx * dx + dy * dy;
}
