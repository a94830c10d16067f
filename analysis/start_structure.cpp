// Each start location's place in the map's structure: its main and natural
// regions, the ramp down from its main, and the choke its natural opens
// towards the enemy through. Which ramp and which choke follow from ground
// distances at the start of a game (rocks standing): the one on the shortest
// way, where the distances from both ends sum to the least.
#include "analysis/analysis_steps.h"
#include "analysis/cell_distances.h"

namespace {

/// Distances from the open cell at `point` on the first layer that reaches
/// `target` (Ground, or GroundNoDestructibles where rocks close the way);
/// the layer used.
PathType distancesTowards(const MapAnalysis& map, const MapPoint& point, const MapPoint& target,
                          std::vector<int32_t>& distance) {
    for (PathType layer : {Ground, GroundNoDestructibles}) {
        cellDistances(map, layer, {openCellNear(map, layer, point)}, distance);
        const int32_t end = openCellNear(map, layer, target);
        if (end >= 0 && distance[(size_t)end] != kFarCells) return layer;
    }
    return GroundNoDestructibles;
}

/// Squared distance from grid cell `cell` to the nearest cell of `cells`.
int64_t nearestOf(int32_t cell, const std::vector<int32_t>& cells, int32_t width) {
    int64_t best = -1;
    for (int32_t c : cells) {
        const int64_t dx = c % width - cell % width, dy = c / width - cell / width, d = dx * dx + dy * dy;
        if (best < 0 || d < best) best = d;
    }
    return best;
}

}  // namespace

void findStartStructure(MapAnalysis& map) {
    const size_t starts = map.startLocations.size();
    for (StartLocation& start : map.startLocations) {
        start.mainRegion = start.naturalRegion = start.mainRamp = start.naturalChoke = -1;
        start.mainRegion = regionAt(map, start.location);
    }
    if (map.regionOfCell.empty()) return;

    // One search from each natural; the way to a main or an enemy is walked
    // back from its end.
    std::vector<std::vector<int32_t>> fromNatural(starts);
    std::vector<PathType> layerOf(starts, Ground);
    for (size_t s = 0; s < starts; ++s) {
        StartLocation& start = map.startLocations[s];
        if (start.naturalBase < 0 || (size_t)start.naturalBase >= map.bases.size()) continue;
        const MapPoint& natural = map.bases[(size_t)start.naturalBase].location;
        start.naturalRegion = regionAt(map, natural);
        layerOf[s] = distancesTowards(map, natural, start.location, fromNatural[s]);
    }
    // The start location nearest to each one's natural, of the others.
    auto nearestEnemy = [&](size_t s) {
        int32_t enemy = -1, best = kFarCells;
        for (size_t e = 0; e < starts && !fromNatural[s].empty(); ++e) {
            if (e == s) continue;
            const int32_t cell = openCellNear(map, layerOf[s], map.startLocations[e].location);
            if (cell >= 0 && fromNatural[s][(size_t)cell] < best) {
                best = fromNatural[s][(size_t)cell];
                enemy = (int32_t)e;
            }
        }
        return enemy;
    };

    for (size_t s = 0; s < starts; ++s) {
        StartLocation& start = map.startLocations[s];
        if (fromNatural[s].empty()) continue;
        const int32_t enemy = nearestEnemy(s);

        // The main ramp: the first ramp down from the main's level on the way
        // to the natural; where the natural shares the main's level, on the
        // way towards the enemy's natural.
        const int32_t startCell = openCellNear(map, layerOf[s], start.location);
        const int32_t mainLevel = startCell < 0 ? -1 : map.cellLevel(startCell % map.gridWidth, startCell / map.gridWidth);
        auto firstRampDown = [&](int32_t c) {
            const int32_t r = map.rampOfCell[(size_t)c];
            if (r >= 0 && map.ramps[(size_t)r].upperLevel == mainLevel) start.mainRamp = r;
            return start.mainRamp < 0;
        };
        walkBack(map, layerOf[s], fromNatural[s], startCell, firstRampDown);
        if (start.mainRamp < 0 && enemy >= 0 && !fromNatural[(size_t)enemy].empty())
            walkBack(map, layerOf[(size_t)enemy], fromNatural[(size_t)enemy],
                     openCellNear(map, layerOf[(size_t)enemy], start.location), firstRampDown);

        // The natural choke: where the way from the natural to the nearest
        // enemy start location leaves the natural's region, the choke of that
        // region whose line lies nearest.
        if (start.naturalRegion < 0 || enemy < 0) continue;
        int32_t outside = -1;  // the last cell outside the natural's region, walking back towards it
        walkBack(map, layerOf[s], fromNatural[s], openCellNear(map, layerOf[s], map.startLocations[(size_t)enemy].location),
                 [&](int32_t c) {
                     if (map.regionOfCell[(size_t)c] == start.naturalRegion) return false;
                     outside = c;
                     return true;
                 });
        if (outside < 0) continue;
        // A choke into the region the way came from first; any of the
        // natural's chokes where a line cell of a third region stood between.
        for (int pass = 0; pass < 2 && start.naturalChoke < 0; ++pass) {
            int64_t best = -1;
            for (int32_t k : map.regions[(size_t)start.naturalRegion].chokes) {
                const Choke& choke = map.chokes[(size_t)k];
                const int32_t other = choke.regions[0] == start.naturalRegion ? choke.regions[1] : choke.regions[0];
                if (pass == 0 && other != map.regionOfCell[(size_t)outside]) continue;
                const int64_t d = nearestOf(outside, choke.cells, map.gridWidth);
                if (best < 0 || d < best) {
                    best = d;
                    start.naturalChoke = k;
                }
            }
        }
    }
}
