// The bounded search used by base clustering must give exactly the distances
// of a whole shortest-path field below its limit.
#include <gtest/gtest.h>

#include "analysis/bounded_search.h"
#include "paths/shortest_paths.h"
#include "tests/analysis/grid_fixture.h"
#include "tests/analysis/bounded_search_check.h"

TEST(BoundedSearch, MatchesWholeFieldsBelowTheLimit) {
    // Walls with gaps, diagonal slits and blocked patches, so that knight,
    // diagonal and straight steps all compete.
    auto rows = filledRows(40, 30, '.');
    fillRect(rows, 10, 0, 10, 24, '#');
    fillRect(rows, 20, 5, 20, 29, '#');
    fillRect(rows, 25, 10, 35, 12, '#');
    for (int32_t i = 0; i < 8; ++i) fillRect(rows, 28 + i, 15 + i, 28 + i, 15 + i, '#');
    fillRect(rows, 3, 3, 5, 7, 'c');
    auto map = makeGrid(rows);
    expectBoundedSearchMatchesFields(*map, GroundNoResources, 25.0f, 37);
    expectBoundedSearchMatchesFields(*map, GroundNoResources, 3.5f, 101);
}
