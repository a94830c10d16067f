// Single-source shortest-path fields (Dijkstra over the 16-neighbour graph),
// cached per source node, and the distance queries built on them.
#include "paths/shortest_paths.h"

#include <algorithm>

#include "log/log.h"

namespace {
/// The cached field of `source`, made (empty) on first use.
PathField& fieldSlotOf(MapAnalysis& analysis, PathNode& source, PathType type) {
    std::deque<PathField>& fields = analysis.pathFields[type];
    // The slot stays with the node, so a field computed again overwrites the same entry. Growing
    // the deque at its end leaves references to earlier fields valid.
    if (source.fieldSlot < 0) {
        fields.emplace_back();
        source.fieldSlot = (int32_t)(fields.size() - 1);
    }
    return fields[(size_t)source.fieldSlot];
}
}  // namespace

// Queues every node of the layer at kUnreachable, lowers the source to 0 and extracts until the
// queue is empty, so each node gets its distance as it leaves. It does not set `fieldReady`; that
// is up to the caller.
void shortestPathField(MapAnalysis& analysis, PathNode& source, PathType type) {
    std::vector<PathNode>& nodes = analysis.layerNodes[type];
    const size_t n = nodes.size();
    PathField& field = fieldSlotOf(analysis, source, type);
    field.distance.assign(n, 0.0f);
    field.predecessor.assign(n, -1);

    PriorityQueue& queue = analysis.queue;
    if (queue.count != 0)
        fatalError("Priority Queue not empty when starting a new shortest paths calculation.\n");
    queue.fill((int32_t)n, kUnreachable);
    queue.decreaseKey(source.index, 0.0f);

    // Slot order and the strict comparison decide which of several equally
    // short paths is kept: the first relaxation wins.
    float* distance = field.distance.data();
    int32_t* predecessor = field.predecessor.data();
    // Taken after `fill`, which may resize the key array; nothing in the loop below resizes it.
    float* key = queue.key.data();
    const int32_t* table = analysis.neighbourTable[type].data();
    while (queue.count > 0) {
        const int32_t u = queue.extractMin();
        // The key outlives the extraction, so it can still be read here.
        const float du = key[u];
        distance[u] = du;
        const int32_t* neighbours = table + (size_t)u * 16;
        for (int k = 0; k < 16; ++k) {
            const int32_t v = neighbours[k];
            if (v < 0) continue;
            const float candidate = stepCost[k] + du;
            // Nodes already extracted have keys no greater than `du`, and steps are positive, so
            // they never pass this test and their predecessors stay final.
            if (key[v] > candidate) {
                queue.lowerKey(v, candidate);
                predecessor[v] = u;
            }
        }
    }
}

const PathField& fieldFrom(MapAnalysis& analysis, PathNode& source, PathType type) {
    // A field made by `distancesFrom` is ready but has no predecessors, so it is computed again in
    // full. `fieldReady` is tested first because the slot may still be -1.
    if (!source.fieldReady || analysis.pathFields[type][(size_t)source.fieldSlot].predecessor.empty()) {
        shortestPathField(analysis, source, type);
        source.fieldReady = true;
    }
    return analysis.pathFields[type][(size_t)source.fieldSlot];
}

// Accepts a cached field of either sort, since both hold the same distances, and runs the faster
// bucket search only when there is none.
const std::vector<float>& distancesFrom(MapAnalysis& analysis, PathNode& source, PathType type) {
    if (!source.fieldReady) {
        PathField& field = fieldSlotOf(analysis, source, type);
        field.distance.assign(analysis.layerNodes[type].size(), kUnreachable);
        // The empty predecessor list marks the field as distances only, which `fieldFrom` checks.
        field.predecessor.clear();
        analysis.distanceSearch.run(analysis.neighbourTable[type].data(), field.distance.data(), nullptr,
                                    source.index, kUnreachable);
        source.fieldReady = true;
    }
    return analysis.pathFields[type][(size_t)source.fieldSlot].distance;
}

// The field is cached for `from`, so many queries are cheapest when they share that end.
float nodeDistance(MapAnalysis& analysis, PathNode& from, PathNode& to, PathType type) {
    if (&from == &to) return 0.0f;
    const std::vector<float>& distance = distancesFrom(analysis, from, type);
    if (to.index < 0 || (size_t)to.index >= distance.size()) return kUnreachable;
    return distance[(size_t)to.index];
}

float pointDistance(MapAnalysis& analysis, const MapPoint& from, const MapPoint& to, PathType type) {
    PathNode* a = analysis.nodeAt(from, type);
    PathNode* b = analysis.nodeAt(to, type);
    if (!a || !b) return kUnreachable;
    return nodeDistance(analysis, *a, *b, type);
}

// Returns node indices from start to end, both included: one index when both points fall on the
// same node, none when either has no node or no path joins them.
std::vector<int32_t> shortestPathNodes(MapAnalysis& analysis, const MapPoint& from, const MapPoint& to, PathType type) {
    std::vector<int32_t> nodes;
    PathNode* a = analysis.nodeAt(from, type);
    PathNode* b = analysis.nodeAt(to, type);
    if (!a || !b) return nodes;
    const PathField& field = fieldFrom(analysis, *a, type);
    if (field.distance[(size_t)b->index] > kUnreachableLimit) return nodes;
    // The source keeps predecessor -1, which ends the walk. Nodes are gathered from the target
    // back, hence the reversal.
    for (int32_t n = b->index; n >= 0; n = field.predecessor[(size_t)n]) nodes.push_back(n);
    std::reverse(nodes.begin(), nodes.end());
    return nodes;
}

float pointToBaseDistance(MapAnalysis& analysis, const MapPoint& point, const Base& base, PathType type) {
    PathNode* node = analysis.nodeAt(point, type);
    if (!node) return kUnreachable;
    return nodeToBaseDistance(analysis, *node, base, type);
}

float nodeToBaseDistance(MapAnalysis& analysis, PathNode& node, const Base& base, PathType type) {
    const std::vector<float>& distance = distancesFrom(analysis, node, type);
    float best = kUnreachable;
    for (const auto& entry : base.access[type]) {
        const int32_t m = entry.first;
        float d;
        if (m == node.index) d = 0.0f;
        else if (m >= 0 && (size_t)m < distance.size()) d = distance[(size_t)m];
        else continue;  // not a node of this layer
        if (best > d + entry.second) best = d + entry.second;
    }
    return best;
}
