// Dijkstra from one node that stops once the nearest open node lies at the limit.
#include "analysis/bounded_search.h"

void BoundedSearch::run(const MapAnalysis& map, PathType type, int32_t source, float limit,
                        const std::vector<int32_t>* targets) {
    const size_t n = map.layerNodes[type].size();
    if (distance.size() != n) {
        distance.assign(n, kUnreachable);
        touched.clear();
    }
    for (int32_t t : touched) distance[(size_t)t] = kUnreachable;
    touched.clear();
    search.run(map.neighbourTable[type].data(), distance.data(), &touched, source, limit, targets);
}
