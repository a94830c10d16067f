// The cells of a straight line between two grid cells, as the blink and
// siege maps walk it: the float arithmetic of one walk (LineWalk), the walk
// itself (walkLine), and the walk along one offset described once for every
// start cell (StepPattern).
#pragma once
#include <type_traits>

/// The arithmetic of a walk from (x0, y0) toward (x1, y1), x0 != x1 and
/// y0 != y1, in 32-bit floats: m = float(y0 - y1) / float(x0 - x1) and
/// c = float(y0) - float(x0) * m. A slope below 1 (every negative slope
/// included) is walked column by column, any other row by row.
struct LineWalk {
    int x0, y0, x1, y1;
    float m, c, inverse;
    bool byColumn;  ///< m < 1
    int steps;      ///< |x1 - x0| by column, |y1 - y0| by row; the end cell is not a step

    LineWalk(int x0, int y0, int x1, int y1)
        : x0(x0), y0(y0), x1(x1), y1(y1), m((float)(y0 - y1) / (float)(x0 - x1)), c((float)y0 - (float)x0 * m),
          inverse(1.0f / m), byColumn(m < 1.0f),
          steps(byColumn ? (x1 > x0 ? x1 - x0 : x0 - x1) : (y1 > y0 ? y1 - y0 : y0 - y1)) {}

    /// The cell of step k, 0 <= k < steps; (int) truncates toward zero.
    void cell(int k, int& x, int& y) const {
        if (byColumn) {
            x = x1 > x0 ? x0 + k : x0 - k;
            y = (int)((float)x * m + c);
        } else {
            y = y1 > y0 ? y0 + k : y0 - k;
            x = (int)(((float)y - c) * inverse);
        }
    }
};

/// Calls visit(x, y) for the cells on the way from (x0, y0) toward (x1, y1),
/// the end cell excluded: column by column when the slope is below 1 (every
/// negative slope included, so a steep falling line leaves rows out), row by
/// row otherwise. A visitor returning bool stops the walk by returning false.
template <class Visit>
void walkLine(int x0, int y0, int x1, int y1, Visit&& visit) {
    constexpr bool stoppable = std::is_same<decltype(visit(0, 0)), bool>::value;
    auto call = [&](int x, int y) -> bool {
        if constexpr (stoppable)
            return visit(x, y);
        else {
            visit(x, y);
            return true;
        }
    };
    if (x0 == x1) {
        if (y0 == y1) return;
        int step = y1 > y0 ? 1 : -1;
        for (int y = y0; y != y1; y += step)
            if (!call(x0, y)) return;
        return;
    }
    if (y0 == y1) {
        int step = x1 > x0 ? 1 : -1;
        for (int x = x0; x != x1; x += step)
            if (!call(x, y0)) return;
        return;
    }
    const LineWalk line(x0, y0, x1, y1);
    for (int k = 0; k < line.steps; ++k) {
        int x, y;
        line.cell(k, x, y);
        if (!call(x, y)) return;
    }
}

/// The steps of a walk from any start cell (x, y) toward (x + dx, y + dy),
/// dx != 0 and dy != 0, |dx| and |dy| at most kMaxSteps, as offsets from the
/// start.
///
/// Why one description fits every start: the exact line meets the walked
/// column (or row) at y + k·dy/|dx| (or x + k·dx/|dy|). Where that is not a
/// whole number it lies at least 1/kMaxSteps away from one, far beyond the
/// rounding of the float walk for coordinates below 256 (under 0.001), so
/// the walk truncates to the same cell from every start. Where it is a whole
/// number n (a tie: always at step 0, and wherever the line passes through a
/// cell corner), the float value may come out a hair below n, depending on
/// the start; the walk then visits the cell below (by column) or left of it
/// (by row). At n = 0 both round to 0. The tests check this for every offset
/// of both maps and every start of a 256 x 256 grid.
struct StepPattern {
    static constexpr int kMaxSteps = 13;
    int dx = 0, dy = 0;
    bool byColumn = true;
    int steps = 0;
    int stepX[kMaxSteps] = {}, stepY[kMaxSteps] = {};  ///< offset of the cell of step k
    bool tie[kMaxSteps] = {};  ///< step k may visit the cell one lower (by column) or one to the left (by row)

    /// The grid side below which a StepPattern walks exactly like walkLine [Units: cells].
    static constexpr int kMaxGridSide = 256;

    StepPattern(int dx, int dy) : dx(dx), dy(dy) {
        // The same test as LineWalk: m depends on the offset only.
        byColumn = (float)(-dy) / (float)(-dx) < 1.0f;
        const int ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
        steps = byColumn ? ax : ay;
        for (int k = 0; k < steps; ++k) {
            // Exact position along the minor axis: k·minor / |major|, floored.
            const int major = byColumn ? ax : ay, minor = byColumn ? dy : dx;
            const int numerator = k * minor;
            const int floored = numerator >= 0 ? numerator / major : -((-numerator + major - 1) / major);
            tie[k] = numerator % major == 0;
            if (byColumn) {
                stepX[k] = dx > 0 ? k : -k;
                stepY[k] = floored;
            } else {
                stepX[k] = floored;
                stepY[k] = dy > 0 ? k : -k;
            }
        }
    }
};
