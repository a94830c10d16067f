// Base-to-base travel lengths over the cached shortest-path fields, the
// speeds that make them times, and the resource amounts of a base.
#include "analysis/base_measures.h"

#include <cmath>

#include "paths/shortest_paths.h"

// Reads one entry of the whole distance field rooted at `from`. That field is kept on the map, so
// many calls sharing one `from` cost a single search, while changing `from` each time computes a
// field per call.
float layerDistance(MapAnalysis& map, const MapPoint& from, const MapPoint& to, PathType type) {
    PathNode* q = map.nodeAt(from.playCellX, from.playCellY, type);
    PathNode* r = map.nodeAt(to.playCellX, to.playCellY, type);
    if (q == nullptr || r == nullptr) return kUnreachable;
    if (q == r) return 0.0f;
    return distancesFrom(map, *q, type)[(size_t)r->index];
}

namespace {

float airDistance(const Base& from, const Base& to) {
    // The same float arithmetic as the view's air line.
    const float dx = from.location.x - to.location.x;
    const float dy = from.location.y - to.location.y;
    // The squares and their sum are 32-bit and only the root is taken in double; other widths
    // could change the last bits and break equality with computePath's air length.
    return (float)std::sqrt((double)(dx * dx + dy * dy));
}

}  // namespace

// Each layer looks up its own nodes, so a pair can be unreachable by ground and still have a
// cliff-walk length. The air length needs no node and is always set.
BaseDistances distancesBetweenBases(MapAnalysis& map, const Base& from, const Base& to) {
    BaseDistances d;
    d.ground = layerDistance(map, from.location, to.location, Ground);
    d.cliff = layerDistance(map, from.location, to.location, CWalk);
    d.air = airDistance(from, to);
    return d;
}

// Each layer runs at most one search from `from`, shared by all targets. Results keep the order of
// `to`.
std::vector<BaseDistances> distancesToBases(MapAnalysis& map, const Base& from, const std::vector<const Base*>& to,
                                            BoundedSearch& search) {
    std::vector<BaseDistances> lengths(to.size());
    for (size_t i = 0; i < to.size(); ++i) lengths[i].air = airDistance(from, *to[i]);
    std::vector<const PathNode*> targetNodes(to.size());
    std::vector<int32_t> targets;  // the node indices to search for
    for (const PathType type : {Ground, CWalk}) {
        PathNode* source = map.nodeAt(from.location, type);
        if (source == nullptr) continue;  // every length of the layer stays unreachable
        targets.clear();
        for (size_t i = 0; i < to.size(); ++i) {
            targetNodes[i] = map.nodeAt(to[i]->location, type);
            // Targets on the source's own node are not searched for; they get length 0 below.
            if (targetNodes[i] != nullptr && targetNodes[i] != source) targets.push_back(targetNodes[i]->index);
        }
        // Stays null only when every target is off the graph or on the source node, and the loop
        // below then never reads it.
        const float* distance = nullptr;
        if (source->fieldReady) {
            distance = distancesFrom(map, *source, type).data();  // the cached field, read only
        } else if (!targets.empty()) {
            // kUnreachable as the limit means no cut-off by length. The distances live in the
            // search's own buffer, so they are copied into `lengths` before the next layer runs.
            search.run(map, type, source->index, kUnreachable, &targets);
            distance = search.distance.data();
        }
        for (size_t i = 0; i < to.size(); ++i) {
            float length = kUnreachable;
            if (targetNodes[i] == source) length = 0.0f;
            else if (targetNodes[i] != nullptr) length = distance[(size_t)targetNodes[i]->index];
            (type == Ground ? lengths[i].ground : lengths[i].cliff) = length;
        }
    }
    return lengths;
}

TravelSpeeds travelSpeeds(const MapAnalysis& map) {
    TravelSpeeds speeds;
    speeds.ground = map.floatConstant("workerSpeed");
    speeds.cliff = map.floatConstant("cliffWalkerSpeed");
    speeds.air = map.floatConstant("flyerSpeed");
    return speeds;
}

// Every kind other than Gas and RichGas is counted as minerals, so a new resource kind would land
// there unless handled here. A base without resources gives zeros.
BaseAmounts baseAmounts(const MapAnalysis& map, const Base& base) {
    BaseAmounts amounts;
    for (int32_t r : base.baseResources) {
        const Resource& resource = map.resources[(size_t)r];
        (resource.kind == Gas || resource.kind == RichGas ? amounts.gas : amounts.minerals) += resource.amount;
    }
    return amounts;
}
