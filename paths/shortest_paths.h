// Path graphs of the seven layers (16 step directions) and cached
// single-source shortest-path fields over them.
#pragma once
#include "grid/map_analysis.h"

/// Step lengths of the 16 neighbour slots: 1, sqrt 2, sqrt 5.
extern float stepCost[16];
/// Grid offsets of the 16 neighbour slots.
extern const int32_t stepOffsetX[16];
extern const int32_t stepOffsetY[16];
void initStepCost();

void buildPathGraphs(MapAnalysis& analysis);
/// Computes and caches the field of `source` (the caller sets fieldReady).
void shortestPathField(MapAnalysis& analysis, PathNode& source, PathType type);
/// The field of `source` with its predecessors, computed first when it is
/// not cached yet (or cached with distances only).
const PathField& fieldFrom(MapAnalysis& analysis, PathNode& source, PathType type);
/// The distances of the field of `source`: the cached field of either kind,
/// else a new field of distances only, which costs a fraction of a full one
/// and holds exactly the same values.
const std::vector<float>& distancesFrom(MapAnalysis& analysis, PathNode& source, PathType type);
float nodeDistance(MapAnalysis& analysis, PathNode& from, PathNode& to, PathType type);
float pointDistance(MapAnalysis& analysis, const MapPoint& from, const MapPoint& to, PathType type);
/// The nodes of the shortest path of `type` from the cell of `from` to the
/// cell of `to`, both ends included, in walking order: the one the field of
/// `from` keeps (computed first when it is not cached with its
/// predecessors). Empty when either cell has no node or no path joins them.
std::vector<int32_t> shortestPathNodes(MapAnalysis& analysis, const MapPoint& from, const MapPoint& to, PathType type);
float pointToBaseDistance(MapAnalysis& analysis, const MapPoint& point, const Base& base, PathType type);
float nodeToBaseDistance(MapAnalysis& analysis, PathNode& node, const Base& base, PathType type);
