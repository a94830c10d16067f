// The cells a straight line visits, in order.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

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

}  // namespace
