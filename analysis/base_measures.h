// What the reports measure of bases: travel between two bases for the three
// movement classes (ground and cliff-walk lengths over the path graphs, air
// as the straight line, and the unit speeds that turn lengths into seconds),
// and the resource amounts of a base.
#pragma once
#include <vector>

#include "analysis/bounded_search.h"
#include "grid/map_analysis.h"

/// The unit speeds that turn lengths into travel times, on the game's clock
/// at "Faster" (the clock players and map makers read) [Units: cells per
/// second]: the constants "workerSpeed", "cliffWalkerSpeed" and "flyerSpeed".
struct TravelSpeeds {
    float ground = 0.0f;  ///< a worker
    float cliff = 0.0f;   ///< a cliff walker
    float air = 0.0f;     ///< the slowest flyer
};
/// The speeds of the map's configuration levels (looked up once per call).
TravelSpeeds travelSpeeds(const MapAnalysis& map);

struct BaseDistances {
    float ground = kUnreachable;  ///< [Units: cells] kUnreachable when no ground path exists
    float cliff = kUnreachable;   ///< [Units: cells] cliff-walk path
    float air = 0.0f;             ///< [Units: cells] straight line between the town-hall centres
};

/// The lengths the map view shows for the same pair of bases, except that a
/// base off its layer's graph makes that layer unreachable instead of 0.
/// Computes (and caches on `map`) the ground and cliff-walk fields of `from`.
BaseDistances distancesBetweenBases(MapAnalysis& map, const Base& from, const Base& to);

/// distancesBetweenBases from one base to each of `to`, the same values,
/// without keeping whole fields: a field the map has cached is read, else one
/// search per layer runs in `search` until every target's distance is final.
std::vector<BaseDistances> distancesToBases(MapAnalysis& map, const Base& from, const std::vector<const Base*>& to,
                                            BoundedSearch& search);

/// Length of the path between the cells of two points on one layer:
/// 0 on the same node, kUnreachable when either cell has no node.
float layerDistance(MapAnalysis& map, const MapPoint& from, const MapPoint& to, PathType type);

/// Resource amounts of a base; rich fields count with their kind's plain sort.
struct BaseAmounts {
    float minerals = 0.0f;  ///< mineral and rich mineral fields
    float gas = 0.0f;       ///< geysers and rich geysers
};
BaseAmounts baseAmounts(const MapAnalysis& map, const Base& base);
