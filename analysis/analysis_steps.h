// The base analysis steps run by the driver after the path graphs are built,
// in the driver's order. The map's structure (analysis/structure) and the
// wall-offs (analysis/walls) are layers of their own on top of these.
#pragma once
#include "grid/map_analysis.h"

void assignClockPositions(MapAnalysis& analysis);
void identifyBases(MapAnalysis& analysis);
void findBaseAccess(MapAnalysis& analysis);
void computeOpenness(MapAnalysis& analysis);
void detectMainChokes(MapAnalysis& analysis);
void computeInfluence(MapAnalysis& analysis);
void rankBases(MapAnalysis& analysis);
void computeGeyserTiming(MapAnalysis& analysis);
/// The twin check: the transform that carries each start location onto
/// another, and what differs from its twin (MapAnalysis::twins).
void checkTwins(MapAnalysis& analysis);
/// Walkable cells no start location reaches by ground (MapAnalysis::unreachable).
void findUnreachableGround(MapAnalysis& analysis);

/// Width of the open ground at grid cell (x, y) [Units: cells]: the shortest
/// of the four sums of opposite rays (west/east, south/north and the two
/// diagonals), each ray running to the centre of the first cell that is
/// closed for GroundNoResources or off the grid. Main chokes are found with it.
float passageWidth(const MapAnalysis& analysis, int32_t x, int32_t y);

/// Weighted ground, cliff-walk and air travel cost from a start location to a
/// base or to a point (exactly one of the two is given).
float influenceCost(MapAnalysis& analysis, const StartLocation& start, const Base* target, const MapPoint* point);

/// The three influence weights, looked up once for callers that cost many
/// targets in a row (the influence pass, the per-cell Influence layer).
struct InfluenceWeights {
    float ground = 0.0f, cwalk = 0.0f, air = 0.0f;
    static InfluenceWeights lookUp(const MapAnalysis& analysis);
};
float influenceCost(MapAnalysis& analysis, const InfluenceWeights& weights, const StartLocation& start,
                    const Base* target, const MapPoint* point);
