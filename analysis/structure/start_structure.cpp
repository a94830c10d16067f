// Each start location's place in the map's structure: its main and natural
// regions, the ramp down from its main, and the choke its natural opens
// towards the enemy through. Which ramp and which choke follow from ground
// distances at the start of a game (rocks standing): the one on the shortest
// way, where the distances from both ends sum to the least.
#include "analysis/structure/structure_steps.h"
#include "analysis/structure/cell_distances.h"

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

/// The choke between regions a and b whose line lies nearest to grid cell `cell`, or -1.
int32_t chokeBetween(const MapAnalysis& map, int32_t a, int32_t b, int32_t cell) {
    int32_t best = -1;
    int64_t nearest = -1;
    for (int32_t k : map.regions[(size_t)a].chokes) {
        const Choke& choke = map.chokes[(size_t)k];
        if (choke.regions[0] != b && choke.regions[1] != b) continue;
        const int64_t d = nearestOf(cell, choke.cells, map.gridWidth);
        if (nearest < 0 || d < nearest) {
            nearest = d;
            best = k;
        }
    }
    return best;
}

std::vector<MapPoint> enemiesOf(const MapAnalysis& map, size_t s) {
    std::vector<MapPoint> enemies;
    for (size_t e = 0; e < map.startLocations.size(); ++e)
        if (e != s) enemies.push_back(map.startLocations[e].location);
    return enemies;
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

    std::vector<int32_t> fromStart;
    for (size_t s = 0; s < starts; ++s) {
        StartLocation& start = map.startLocations[s];
        if (fromNatural[s].empty()) {
            // No natural: the main ramp is the last ramp down from the main's
            // level on the way from the nearest enemy start location.
            const PathType layer = distancesTowards(map, start.location, start.location, fromStart);
            const int32_t startCell = openCellNear(map, layer, start.location);
            if (startCell < 0) continue;
            const int32_t mainLevel = map.cellLevel(startCell % map.gridWidth, startCell / map.gridWidth);
            int32_t enemyCell = -1;
            for (size_t e = 0; e < starts; ++e) {
                const int32_t cell = e == s ? -1 : openCellNear(map, layer, map.startLocations[e].location);
                if (cell >= 0 && fromStart[(size_t)cell] != kFarCells &&
                    (enemyCell < 0 || fromStart[(size_t)cell] < fromStart[(size_t)enemyCell]))
                    enemyCell = cell;
            }
            walkBack(map, layer, fromStart, enemyCell, [&](int32_t c) {
                const int32_t r = map.rampOfCell[(size_t)c];
                if (r >= 0 && map.ramps[(size_t)r].upperLevel == mainLevel) start.mainRamp = r;
                return true;
            });
            continue;
        }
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

        // The natural choke: of the chokes the way from the natural to the
        // nearest enemy start location crosses on this player's side (nearer
        // to this natural than to the enemy's), the first whose line alone
        // (rocks standing) shuts the start location off from every enemy;
        // failing that, the first.
        if (start.naturalRegion < 0 || enemy < 0) continue;
        std::vector<int32_t> way;  // from the enemy towards the natural
        walkBack(map, layerOf[s], fromNatural[s], openCellNear(map, layerOf[s], map.startLocations[(size_t)enemy].location),
                 [&](int32_t c) {
                     way.push_back(c);
                     return true;
                 });
        const std::vector<MapPoint> enemies = enemiesOf(map, s);
        for (size_t i = way.size(); i-- > 1;) {
            const int32_t inner = way[i], outer = way[i - 1];
            const int32_t a = map.regionOfCell[(size_t)inner], b = map.regionOfCell[(size_t)outer];
            if (a < 0 || b < 0 || a == b) continue;
            const int32_t k = chokeBetween(map, a, b, outer);
            if (k < 0) continue;
            if (!fromNatural[(size_t)enemy].empty() &&
                fromNatural[(size_t)enemy][(size_t)outer] <= fromNatural[s][(size_t)outer])
                break;  // the enemy's side of the map
            if (start.naturalChoke < 0) start.naturalChoke = k;
            std::vector<uint8_t> closed(map.regionOfCell.size(), 0);
            for (int32_t c : map.chokes[(size_t)k].cells) closed[(size_t)c] = 1;
            if (!groundReaches(map, closed, start.location, enemies)) {
                start.naturalChoke = k;
                break;
            }
        }
    }
}
