// The bucket-queue distance search.
#include "paths/distance_search.h"

#include "paths/shortest_paths.h"

void DistanceSearch::run(const int32_t* neighbourTable, float* distance, std::vector<int32_t>* touched,
                         int32_t source, float limit, const std::vector<int32_t>* targets) {
    // A run that stops at `limit` or at its targets leaves entries behind, which must not leak
    // into the next search.
    for (auto& bucket : buckets) bucket.clear();
    distance[source] = 0.0f;
    if (touched) touched->push_back(source);
    buckets[0].emplace_back(0.0f, source);
    size_t pending = 1;
    for (uint32_t b = 0; pending > 0 && (float)b < limit; ++b) {
        if (targets) {
            bool settled = true;
            // Buckets below b are settled, so a target at 2.41 is final once b is 3. One still at
            // kUnreachable keeps the search going.
            for (int32_t t : *targets) settled = settled && distance[t] < (float)b;
            if (settled) break;
        }
        std::vector<std::pair<float, int32_t>>& bucket = buckets[b & 3];
        // Settling one bucket only adds to the three after it, never to this one.
        for (size_t e = 0; e < bucket.size(); ++e) {
            const auto [d, u] = bucket[e];
            if (d != distance[u] || !(d < limit)) continue;  // superseded, or beyond what is asked for
            const int32_t* neighbours = neighbourTable + (size_t)u * 16;
            for (int k = 0; k < 16; ++k) {
                const int32_t v = neighbours[k];
                if (v < 0) continue;
                const float candidate = stepCost[k] + d;
                if (distance[v] > candidate) {
                    // Must be tested before the distance is overwritten: only the first reach sees
                    // kUnreachable, so no node is listed twice.
                    if (touched && distance[v] == kUnreachable) touched->push_back(v);
                    distance[v] = candidate;
                    // From 2.0 a knight step gives about 4.236, which goes to bucket 0, emptied
                    // earlier and next read at b = 4.
                    buckets[(uint32_t)candidate & 3].emplace_back(candidate, v);
                    ++pending;
                }
            }
        }
        // `pending` counts entries, not nodes, so superseded ones are subtracted too.
        pending -= bucket.size();
        bucket.clear();
    }
}
