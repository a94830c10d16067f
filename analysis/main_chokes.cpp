// Main chokes: the first narrowing on the ground path from each start
// location towards the others, averaged when the paths agree.
#include <cmath>
#include <vector>

#include "analysis/analysis_steps.h"
#include "log/log.h"
#include "paths/shortest_paths.h"

namespace {

/// Ray directions in opposite pairs: west/east, south/north, south-west/north-east, south-east/north-west.
const int32_t kRayX[8] = {-1, 1, 0, 0, -1, 1, 1, -1};
const int32_t kRayY[8] = {0, 0, -1, 1, -1, 1, -1, 1};
/// How far a marker candidate lies from the far start location: a path without a choke [Units: cells].
constexpr float kMarkerOffset = 1000.0f;

}  // namespace

float passageWidth(const MapAnalysis& analysis, int32_t x, int32_t y) {
    float ray[8];
    for (int r = 0; r < 8; ++r) {
        int32_t k = 1;
        while (true) {
            const int32_t cx = x + k * kRayX[r], cy = y + k * kRayY[r];
            if (!analysis.inGrid(cx, cy) || !analysis.flag(cx, cy, GroundNoResources)) break;
            ++k;
        }
        const float dx = (float)(k * kRayX[r]);
        const float dy = (float)(k * kRayY[r]);
        ray[r] = (float)std::sqrt((double)(dx * dx + dy * dy));
    }
    float width = ray[0] + ray[1];
    for (int pair = 1; pair < 4; ++pair) {
        const float sum = ray[2 * pair] + ray[2 * pair + 1];
        if (width > sum) width = sum;
    }
    return width;
}

namespace {

/// The choke candidate of the path from `nodeA` towards `nodeB`, or the
/// marker point (far outside the map) when the first half of the path never
/// narrows below the threshold. False when B cannot be reached from A.
bool chokeCandidate(MapAnalysis& analysis, PathNode& nodeA, PathNode& nodeB, const MapPoint& bLocation,
                    float threshold, MapPoint& candidate) {
    const PathField& field = fieldFrom(analysis, nodeB, GroundNoResources);
    const std::vector<PathNode>& nodes = analysis.layerNodes[GroundNoResources];
    int32_t v = field.predecessor[nodeA.index];
    if (v < 0) return false;

    const float total = field.distance[nodeA.index];
    const float half = total * 0.5f;
    float d = total;
    candidate = MapPoint::fromMap(bLocation.x - kMarkerOffset, bLocation.y - kMarkerOffset);
    bool found = false;
    float best = kUnreachable;
    // Walk from A outward while the node before lies more than halfway from B.
    while (d > half) {
        const PathNode& node = nodes[v];
        const float w = passageWidth(analysis, node.location.playCellX, node.location.playCellY);
        if (found && w > best) break;  // widening again after the choke
        if (threshold > w) {
            candidate = node.location;  // equal widths keep moving the candidate forward
            found = true;
            best = w;
        }
        d = field.distance[v];
        if (v == nodeB.index) break;
        v = field.predecessor[v];
        if (v < 0) break;
    }
    return true;
}

/// Centre of the grid cell of a candidate, in map coordinates.
void cellCentre(const MapPoint& p, float& x, float& y) {
    x = (float)(playableLeft + p.playCellX) + 0.5f;
    y = (float)(playableBottom + p.playCellY) + 0.5f;
}

}  // namespace

void detectMainChokes(MapAnalysis& analysis) {
    const size_t count = analysis.startLocations.size();
    const float threshold = analysis.floatConstant("chokeDetectionThreshold");
    const float agreement = analysis.floatConstant("chokeDetectionAgreement");
    const MapPoint none = MapPoint::fromMap(-1.0f, -1.0f);

    // A start location on a closed cell has no path to measure; with only one
    // start location nothing is measured at all, so nothing is reported.
    std::vector<PathNode*> startNode(count, nullptr);
    for (size_t i = 0; i < count; ++i) {
        const MapPoint& p = analysis.startLocations[i].location;
        startNode[i] = analysis.nodeAt(p.playCellX, p.playCellY, GroundNoResources);
        if (startNode[i] == nullptr && count > 1)
            logWarning("Start location %s is in an unpathable cell.\n", analysis.startLocations[i].label);
    }

    std::vector<MapPoint> candidates;
    for (size_t a = 0; a < count; ++a) {
        StartLocation& start = analysis.startLocations[a];
        candidates.clear();
        if (startNode[a] != nullptr) {
            for (size_t b = 0; b < count; ++b) {
                if (b == a || startNode[b] == nullptr || startNode[b] == startNode[a]) continue;
                MapPoint candidate;
                if (chokeCandidate(analysis, *startNode[a], *startNode[b], analysis.startLocations[b].location,
                                   threshold, candidate))
                    candidates.push_back(candidate);
            }
        }
        if (candidates.empty()) {
            start.mainChoke = none;
            continue;
        }

        float sumX = 0.0f, sumY = 0.0f;
        bool agree = true;
        for (size_t c = 0; c < candidates.size() && agree; ++c) {
            float cx, cy;
            cellCentre(candidates[c], cx, cy);
            for (size_t o = c + 1; o < candidates.size(); ++o) {
                float ox, oy;
                cellCentre(candidates[o], ox, oy);
                const float dx = cx - ox, dy = cy - oy;
                if ((float)std::sqrt((double)(dx * dx + dy * dy)) > agreement) {
                    agree = false;
                    break;
                }
            }
            sumX += cx;
            sumY += cy;
        }
        if (agree) {
            const float n = (float)candidates.size();
            start.mainChoke = MapPoint::fromMap(sumX / n, sumY / n);
        } else {
            logWarning("Could not locate main choke for start location %s.\n", start.label);
            start.mainChoke = none;
        }
    }
}
