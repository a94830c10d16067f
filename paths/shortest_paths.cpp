// Single-source shortest-path fields (Dijkstra over the 16-neighbour graph),
// cached per source node, and the distance queries built on them.
#include "paths/shortest_paths.h"

#include "log/log.h"

void shortestPathField(MapAnalysis& analysis, PathNode& source, PathType type) {
    std::vector<PathNode>& nodes = analysis.layerNodes[type];
    const size_t n = nodes.size();
    std::deque<PathField>& fields = analysis.pathFields[type];
    fields.emplace_back();
    source.fieldSlot = (int32_t)(fields.size() - 1);
    PathField& field = fields.back();
    field.distance.assign(n, 0.0f);
    field.predecessor.assign(n, -1);

    PriorityQueue& queue = analysis.queue;
    if (queue.count != 0)
        fatalError("Priority Queue not empty when starting a new shortest paths calculation.\n");
    for (PathNode& v : nodes) queue.push(&v, kUnreachable);
    queue.decreaseKey(&source, 0.0f);

    // Slot order and the strict comparison decide which of several equally
    // short paths is kept: the first relaxation wins.
    float* distance = field.distance.data();
    int32_t* predecessor = field.predecessor.data();
    PathNode* base = nodes.data();
    while (queue.count > 0) {
        PathNode* u = queue.extractMin();
        distance[u->index] = u->distance;
        for (int k = 0; k < 16; ++k) {
            int32_t vi = u->neighbours[k];
            if (vi < 0) continue;
            PathNode* v = base + vi;
            float candidate = stepCost[k] + u->distance;
            if (v->distance > candidate) {
                queue.decreaseKey(v, candidate);
                predecessor[vi] = u->index;
            }
        }
    }
}

const PathField& fieldFrom(MapAnalysis& analysis, PathNode& source, PathType type) {
    if (!source.fieldReady) {
        shortestPathField(analysis, source, type);
        source.fieldReady = true;
    }
    return analysis.pathFields[type][(size_t)source.fieldSlot];
}

float nodeDistance(MapAnalysis& analysis, PathNode& from, PathNode& to, PathType type) {
    if (&from == &to) return 0.0f;
    const PathField& field = fieldFrom(analysis, from, type);
    if (to.index < 0 || (size_t)to.index >= field.distance.size()) return kUnreachable;
    return field.distance[(size_t)to.index];
}

float pointDistance(MapAnalysis& analysis, const MapPoint& from, const MapPoint& to, PathType type) {
    PathNode* a = analysis.nodeAt(from, type);
    PathNode* b = analysis.nodeAt(to, type);
    if (!a || !b) return kUnreachable;
    return nodeDistance(analysis, *a, *b, type);
}

float pointToBaseDistance(MapAnalysis& analysis, const MapPoint& point, const Base& base, PathType type) {
    PathNode* node = analysis.nodeAt(point, type);
    if (!node) return kUnreachable;
    return nodeToBaseDistance(analysis, *node, base, type);
}

float nodeToBaseDistance(MapAnalysis& analysis, PathNode& node, const Base& base, PathType type) {
    const PathField& field = fieldFrom(analysis, node, type);
    float best = kUnreachable;
    for (const auto& entry : base.access[type]) {
        const int32_t m = entry.first;
        float d;
        if (m == node.index) d = 0.0f;
        else if (m >= 0 && (size_t)m < field.distance.size()) d = field.distance[(size_t)m];
        else continue;  // not a node of this layer
        if (best > d + entry.second) best = d + entry.second;
    }
    return best;
}
