// Base-to-base travel lengths over the cached shortest-path fields, and
// the resource amounts of a base.
#include "analysis/base_measures.h"

#include <cmath>

#include "paths/shortest_paths.h"

float layerDistance(MapAnalysis& map, const MapPoint& from, const MapPoint& to, PathType type) {
    PathNode* q = map.nodeAt(from.playCellX, from.playCellY, type);
    PathNode* r = map.nodeAt(to.playCellX, to.playCellY, type);
    if (q == nullptr || r == nullptr) return kUnreachable;
    if (q == r) return 0.0f;
    return distancesFrom(map, *q, type)[(size_t)r->index];
}

BaseDistances distancesBetweenBases(MapAnalysis& map, const Base& from, const Base& to) {
    BaseDistances d;
    d.ground = layerDistance(map, from.location, to.location, Ground);
    d.cliff = layerDistance(map, from.location, to.location, CWalk);
    // The same float arithmetic as the view's air line.
    const float dx = from.location.x - to.location.x;
    const float dy = from.location.y - to.location.y;
    d.air = (float)std::sqrt((double)(dx * dx + dy * dy));
    return d;
}

BaseAmounts baseAmounts(const MapAnalysis& map, const Base& base) {
    BaseAmounts amounts;
    for (int32_t r : base.baseResources) {
        const Resource& resource = map.resources[(size_t)r];
        (resource.kind == Gas || resource.kind == RichGas ? amounts.gas : amounts.minerals) += resource.amount;
    }
    return amounts;
}
