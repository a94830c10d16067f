// Shared check of the bounded search against whole shortest-path fields,
// for hand-drawn grids and loaded maps alike.
#pragma once
#include <gtest/gtest.h>

#include "analysis/bounded_search.h"
#include "paths/shortest_paths.h"

/// For every `stride`-th node of the layer as source: each node whose field
/// distance is below `limit` has exactly that distance in the bounded search,
/// and every other node has at least `limit`.
inline void expectBoundedSearchMatchesFields(MapAnalysis& map, PathType type, float limit, size_t stride) {
    std::vector<PathNode>& nodes = map.layerNodes[type];
    ASSERT_FALSE(nodes.empty());
    BoundedSearch search, targeted;
    size_t compared = 0;
    std::vector<int32_t> targets;
    for (size_t s = 0; s < nodes.size(); s += stride) {
        search.run(map, type, (int32_t)s, limit);
        const PathField& field = fieldFrom(map, nodes[s], type);
        // Stopped once a few targets are settled, the search gives them their
        // final distances too.
        targets = {(int32_t)((s * 7 + 3) % nodes.size()), (int32_t)((s * 13 + 11) % nodes.size())};
        targeted.run(map, type, (int32_t)s, limit, &targets);
        for (int32_t t : targets) {
            if (field.distance[(size_t)t] < limit) {
                ASSERT_EQ(targeted.distance[(size_t)t], field.distance[(size_t)t]) << "source " << s << ", target " << t;
            } else {
                ASSERT_GE(targeted.distance[(size_t)t], limit) << "source " << s << ", target " << t;
            }
        }
        for (size_t n = 0; n < nodes.size(); ++n) {
            if (field.distance[n] < limit) {
                ASSERT_EQ(search.distance[n], field.distance[n]) << "source " << s << ", node " << n;
                ++compared;
            } else {
                ASSERT_GE(search.distance[n], limit) << "source " << s << ", node " << n;
            }
        }
    }
    EXPECT_GT(compared, 0u);
}
