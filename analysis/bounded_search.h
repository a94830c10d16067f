// Shortest ground distances from one node, but only out to a limit: the base
// clustering needs exact distances below 25 cells and nothing beyond, so a
// whole-map field per resource would be wasted work.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "grid/map_analysis.h"

/// Reusable buffers of a bounded Dijkstra run over one layer's nodes.
struct BoundedSearch {
    std::vector<float> distance;  ///< per node index [Units: cells]; kUnreachable where not reached
    std::vector<int32_t> touched; ///< nodes whose distance was written, reset by the next run
    std::vector<std::pair<float, int32_t>> heap;  ///< (key, node) min-heap with stale entries

    /// Distances from `source` over `nodes`. Every node whose shortest
    /// distance is below `limit` gets exactly the value a full field gives
    /// (the same float sums: step cost + distance of the node before);
    /// every other node holds a value of at least `limit`.
    void run(const std::vector<PathNode>& nodes, int32_t source, float limit);
};
