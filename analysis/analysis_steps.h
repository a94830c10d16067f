// The analysis steps run by the driver after the path graphs are built, in
// the driver's order.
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

/// Weighted ground, cliff-walk and air travel cost from a start location to a
/// base or to a point (exactly one of the two is given).
float influenceCost(MapAnalysis& analysis, const StartLocation& start, const Base* target, const MapPoint* point);
