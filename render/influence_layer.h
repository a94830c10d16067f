// The Influence layer's cost of reaching single cells from one start
// location: the same value as influenceCost(start, none, cell), with the
// weights, the start nodes and their distance fields fetched once per frame
// so that the per-cell work is a few array reads and float operations.
#pragma once
#include "grid/map_analysis.h"

struct InfluenceProbe {
    /// Looks up the weights and computes (or finds cached) the start
    /// location's Ground and CWalk fields.
    InfluenceProbe(MapAnalysis& analysis, const StartLocation& start);

    /// influenceCost of grid cell (x, y), which must lie inside the grid.
    float costAt(int x, int y) const;

private:
    float pathDistance(int cellIndex, int type, int32_t startNode, const float* field) const;

    const MapAnalysis& analysis;
    float startX, startY;       ///< start location [Units: cells]
    float weightGround, weightCWalk, weightAir;
    float fallback;             ///< cost of an unreachable distance: gridPointsWide + gridPointsHigh
    int32_t groundNode = -1;    ///< start node index per layer, -1 when the start cell has none
    int32_t cwalkNode = -1;
    const float* groundField = nullptr;  ///< distances from the start node, by node index
    const float* cwalkField = nullptr;
};
