// The cells a straight line visits, in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "render/crossing_counts.h"
#include "render/overlay_map.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;

Cells walk(int x0, int y0, int x1, int y1) {
    Cells cells;
    walkLine(x0, y0, x1, y1, [&](int x, int y) { cells.push_back({x, y}); });
    return cells;
}

TEST(WalkLine, VisitingOrder) {
    struct Case {
        const char* what;
        int x0, y0, x1, y1;
        Cells expected;
    } cases[] = {
        {"same cell visits nothing", 4, 4, 4, 4, {}},
        {"vertical up", 2, 1, 2, 4, {{2, 1}, {2, 2}, {2, 3}}},
        {"vertical down", 2, 4, 2, 1, {{2, 4}, {2, 3}, {2, 2}}},
        {"horizontal left", 5, 3, 2, 3, {{5, 3}, {4, 3}, {3, 3}}},
        {"shallow rise, column by column", 0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {"slope 1 walks rows", 1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}}},
        {"steep rise, row by row", 0, 0, 2, 6, {{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}, {1, 5}}},
        {"steep rise walked downward", 2, 6, 0, 0, {{2, 6}, {1, 5}, {1, 4}, {1, 3}, {0, 2}, {0, 1}}},
        // A steep fall goes column by column and leaves rows out.
        {"steep fall skips rows", 0, 6, 2, 0, {{0, 6}, {1, 3}}},
        {"steep fall walked leftward", 2, 0, 0, 6, {{2, 0}, {1, 3}}},
        {"shallow fall", 0, 3, 6, 0, {{0, 3}, {1, 2}, {2, 2}, {3, 1}, {4, 1}, {5, 0}}},
    };
    for (const Case& c : cases) EXPECT_EQ(walk(c.x0, c.y0, c.x1, c.y1), c.expected) << c.what;
}

TEST(WalkLine, StopsWhenTheVisitorSaysSo) {
    Cells cells;
    walkLine(0, 0, 10, 0, [&](int x, int y) -> bool {
        cells.push_back({x, y});
        return x < 2;
    });
    EXPECT_EQ(cells, (Cells{{0, 0}, {1, 0}, {2, 0}}));
}

// The bit-parallel blink and siege counting takes the cells of a walk from a
// StepPattern: it relies on every step of every walk between two cells of a
// grid of up to 256 x 256 cells being the pattern's cell, or at a tie the
// pattern's cell or the one below it (by column) or left of it (by row).
TEST(StepPattern, EveryWalkOfBothMapsWithinA256By256Grid) {
    const int side = StepPattern::kMaxGridSide;
    long ties = 0, tiesBelowOrLeft = 0;
    for (auto [shortest, longest] : {std::pair{0, 8}, std::pair{10, 13}})
        for (const TargetOffset& offset : targetOffsets(shortest, longest)) {
            const StepPattern pattern(offset.dx, offset.dy);
            for (int y0 = std::max(0, -offset.dy); y0 < std::min(side, side - offset.dy); ++y0)
                for (int x0 = std::max(0, -offset.dx); x0 < std::min(side, side - offset.dx); ++x0) {
                    const LineWalk line(x0, y0, x0 + offset.dx, y0 + offset.dy);
                    ASSERT_EQ(line.steps, pattern.steps);
                    for (int k = 0; k < line.steps; ++k) {
                        int x, y;
                        line.cell(k, x, y);
                        const int px = x0 + pattern.stepX[k], py = y0 + pattern.stepY[k];
                        if (x == px && y == py) {
                            ties += pattern.tie[k];
                            continue;
                        }
                        const bool belowOrLeft = pattern.byColumn ? (x == px && y == py - 1) : (x == px - 1 && y == py);
                        ASSERT_TRUE(pattern.tie[k] && belowOrLeft)
                            << "offset " << offset.dx << "," << offset.dy << " from " << x0 << "," << y0 << " step " << k
                            << ": the walk visits " << x << "," << y << ", the pattern says " << px << "," << py;
                        ++tiesBelowOrLeft;
                    }
                }
        }
    // Both cells of a tie do occur, so the counting must ask the float walk.
    EXPECT_GT(ties, 0);
    EXPECT_GT(tiesBelowOrLeft, 0);
}

}  // namespace
