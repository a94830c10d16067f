// Dijkstra from one node that stops once the nearest open node lies at the limit.
#include "analysis/bounded_search.h"

#include <algorithm>
#include <functional>

#include "paths/shortest_paths.h"

void BoundedSearch::run(const std::vector<PathNode>& nodes, int32_t source, float limit) {
    if (distance.size() != nodes.size()) {
        distance.assign(nodes.size(), kUnreachable);
        touched.clear();
    }
    for (int32_t n : touched) distance[(size_t)n] = kUnreachable;
    touched.clear();
    heap.clear();

    const auto later = std::greater<std::pair<float, int32_t>>();
    distance[(size_t)source] = 0.0f;
    touched.push_back(source);
    heap.emplace_back(0.0f, source);
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), later);
        const auto [d, u] = heap.back();
        heap.pop_back();
        if (d > distance[(size_t)u]) continue;  // superseded by a shorter entry
        // Keys only grow from here on, so every distance below the limit is final.
        if (!(d < limit)) break;
        const PathNode& node = nodes[(size_t)u];
        for (int k = 0; k < 16; ++k) {
            const int32_t v = node.neighbours[k];
            if (v < 0) continue;
            const float candidate = stepCost[k] + d;
            if (distance[(size_t)v] > candidate) {
                if (distance[(size_t)v] == kUnreachable) touched.push_back(v);
                distance[(size_t)v] = candidate;
                heap.emplace_back(candidate, v);
                std::push_heap(heap.begin(), heap.end(), later);
            }
        }
    }
}
