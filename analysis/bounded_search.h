// Shortest ground distances from one node, but only out to a limit: the base
// clustering needs exact distances below 25 cells and nothing beyond, so a
// whole-map field per resource would be wasted work.
#pragma once
#include <cstdint>
#include <vector>

#include "grid/map_analysis.h"
#include "paths/distance_search.h"

/// Reusable buffers of a bounded Dijkstra run over one layer's nodes.
struct BoundedSearch {
    std::vector<float> distance;  ///< per node index [Units: cells]; kUnreachable where not reached
    std::vector<int32_t> touched; ///< nodes whose distance was written, reset by the next run
    DistanceSearch search;

    /// Distances from `source` over the nodes of `type`. Every node whose
    /// shortest distance is below `limit` gets exactly the value a full field
    /// gives (the same float sums: step cost + distance of the node before);
    /// every other node holds a value of at least `limit`.
    /// With `targets`, only their distances are sure to be final (see DistanceSearch).
    void run(const MapAnalysis& map, PathType type, int32_t source, float limit,
             const std::vector<int32_t>* targets = nullptr);
};
