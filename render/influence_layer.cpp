// Per-cell influence cost for the map view's Influence layer.
#include "render/influence_layer.h"

#include <cmath>

#include "paths/shortest_paths.h"

InfluenceProbe::InfluenceProbe(MapAnalysis& analysis, const StartLocation& start)
    : analysis(analysis), startX(start.location.x), startY(start.location.y) {
    weightGround = analysis.floatConstant("influenceWeightGround");
    weightCWalk = analysis.floatConstant("influenceWeightCWalk");
    weightAir = analysis.floatConstant("influenceWeightAir");
    fallback = (float)(analysis.gridPointsWide + analysis.gridPointsHigh);
    if (PathNode* node = analysis.nodeAt(start.location, Ground)) {
        groundNode = node->index;
        groundField = distancesFrom(analysis, *node, Ground).data();
    }
    if (PathNode* node = analysis.nodeAt(start.location, CWalk)) {
        cwalkNode = node->index;
        cwalkField = distancesFrom(analysis, *node, CWalk).data();
    }
}

// pointDistance from the start to the cell: unreachable without a node at
// either end, 0 on the start node itself, else the cached field entry.
float InfluenceProbe::pathDistance(int cellIndex, int type, int32_t startNode, const float* field) const {
    if (startNode < 0) return kUnreachable;
    int32_t node = analysis.nodeGrid[(size_t)cellIndex * kPathTypeCount + (size_t)type];
    if (node < 0) return kUnreachable;
    if (node == startNode) return 0.0f;
    return field[node];
}

float InfluenceProbe::costAt(int x, int y) const {
    int cellIndex = y * analysis.gridWidth + x;
    float ground = pathDistance(cellIndex, Ground, groundNode, groundField);
    if (ground > kUnreachableLimit) ground = fallback;
    float cost = weightGround * ground + 0.0f;
    float cwalk = pathDistance(cellIndex, CWalk, cwalkNode, cwalkField);
    if (cwalk > kUnreachableLimit) cwalk = fallback;
    cost = weightCWalk * cwalk + cost;
    // The cell's centre, as a MapPoint made from the grid cell has it.
    float dx = startX - ((float)(x + playableLeft) + 0.5f);
    float dy = startY - ((float)(y + playableBottom) + 0.5f);
    float air = (float)std::sqrt((double)(dx * dx + dy * dy));
    cost = weightAir * air + cost;
    return cost;
}
