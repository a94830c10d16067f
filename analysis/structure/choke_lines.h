// The line of a choke: the cells across a passage from one blocked side to
// the other, through the passage's narrowest cell.
#pragma once
#include <cstdint>
#include <vector>

struct ChokeLine {
    std::vector<int32_t> cells;  ///< open grid cells of the line, in order from end 0 to end 1
    float ends[2][2] = {{0, 0}, {0, 0}};  ///< where it meets the blocked sides [grid coordinates, cells]
};

/// The line across the passage at grid cell `cell` (its altitude `altitude`,
/// 1/5 cell), between the nearest blocked cell and the nearest blocked cell
/// on the other side of the passage; false when there is no other side
/// within reach. Cells around the grid count as blocked.
bool lineAcross(const std::vector<uint8_t>& open, int32_t width, int32_t height, int32_t cell, int32_t altitude,
                ChokeLine& line);

/// Visits every cell that the straight line between the centres of grid
/// cells (x0, y0) and (x1, y1) passes through, both ends included, in order
/// from the first; where the line passes exactly through a cell corner, both
/// cells beside the corner. Consecutive cells share a side, and the cells are
/// the same whichever end the walk starts from and however the grid is
/// turned or mirrored.
template <typename Visit>
void walkSideSteps(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Visit visit) {
    const int32_t dx = x1 - x0, dy = y1 - y0, sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
    // Distance of a cell's centre from the line, times the line's length.
    auto off = [&](int32_t cx, int32_t cy) {
        const int64_t cross = (int64_t)(cx - x0) * dy - (int64_t)(cy - y0) * dx;
        return cross < 0 ? -cross : cross;
    };
    int32_t x = x0, y = y0;
    visit(x, y);
    while (x != x1 || y != y1) {
        if (y == y1) {
            x += sx;
        } else if (x == x1) {
            y += sy;
        } else {
            const int64_t alongX = off(x + sx, y), alongY = off(x, y + sy);
            if (alongX < alongY) {
                x += sx;
            } else if (alongY < alongX) {
                y += sy;
            } else {  // through the corner: both cells beside it
                visit(x + sx, y);
                visit(x, y + sy);
                x += sx;
                y += sy;
            }
        }
        visit(x, y);
    }
}
