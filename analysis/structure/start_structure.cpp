// Each start location's place in the map's structure. Its home is its main
// region and every region that ground units reach only through the main (a
// pocket base behind it). The rush path, the shortest ground way from the
// start location to the nearest enemy start location (rocks standing, where
// the way allows), leaves the home by the main exit; where that is the top
// of a ramp down out of the home, that ramp is the main ramp. The way from the natural's town hall to
// the nearest enemy start location leaves the home and the natural's region
// together by the natural choke; a natural inside the home shares the main
// exit.
#include <algorithm>

#include "analysis/structure/cell_distances.h"
#include "analysis/structure/structure_steps.h"
#include "grid/parallel_tasks.h"

namespace {

/// Squared distance from grid cell `cell` to the nearest cell of `cells`.
int64_t nearestOf(int32_t cell, const std::vector<int32_t>& cells, int32_t width) {
    int64_t best = -1;
    for (int32_t c : cells) {
        const int64_t dx = c % width - cell % width, dy = c / width - cell / width, d = dx * dx + dy * dy;
        if (best < 0 || d < best) best = d;
    }
    return best;
}

/// Of `chokes` (ids), the one whose line lies nearest to grid cell `cell`, or -1.
int32_t nearestChoke(const MapAnalysis& map, const std::vector<int32_t>& chokes, int32_t cell) {
    int32_t best = -1;
    int64_t nearest = -1;
    for (int32_t k : chokes) {
        const int64_t d = nearestOf(cell, map.chokes[(size_t)k].cells, map.gridWidth);
        if (nearest < 0 || d < nearest) {
            nearest = d;
            best = k;
        }
    }
    return best;
}

/// Ground distances from every start location, over Ground and, made when
/// first needed, over GroundNoDestructibles (where rocks close every way).
struct StartFields {
    const MapAnalysis& map;
    std::vector<std::vector<int32_t>> fields[2];  ///< per layer, per start location

    const std::vector<int32_t>& of(int layer, size_t start) {
        std::vector<std::vector<int32_t>>& list = fields[layer];
        if (list.empty()) list.resize(map.startLocations.size());
        std::vector<int32_t>& field = list[start];
        if (field.empty()) {
            const PathType type = layer == 0 ? Ground : GroundNoDestructibles;
            cellDistances(map, type, {openCellNear(map, type, map.startLocations[start].location)}, field);
        }
        return field;
    }

    /// Makes every start location's field over `layer` at once, side by side.
    void makeAll(int layer) {
        fields[layer].resize(map.startLocations.size());
        runTasks(map.startLocations.size(), [&](size_t start) { of(layer, start); });
    }

    /// The shortest ground way from `from` to the nearest start location but
    /// `except`, from its first cell to its last: over Ground, or where rocks
    /// close every way, with them gone. Empty where none leads anywhere.
    std::vector<int32_t> wayToNearestEnemy(const MapPoint& from, size_t except) {
        std::vector<int32_t> way;
        for (int layer = 0; layer < 2; ++layer) {
            const PathType type = layer == 0 ? Ground : GroundNoDestructibles;
            const int32_t cell = openCellNear(map, type, from);
            if (cell < 0) continue;
            int32_t enemy = -1;
            for (size_t e = 0; e < map.startLocations.size(); ++e) {
                if (e == except) continue;
                const int32_t d = of(layer, e)[(size_t)cell];
                if (d != kFarCells && (enemy < 0 || d < of(layer, (size_t)enemy)[(size_t)cell])) enemy = (int32_t)e;
            }
            if (enemy < 0) continue;
            walkBack(map, type, of(layer, (size_t)enemy), cell, [&](int32_t c) {
                way.push_back(c);
                return true;
            });
            return way;
        }
        return way;
    }
};

/// Where `way` first steps from a region in `inside` to one outside: the
/// choke between the two regions nearest to that step (failing a choke
/// between them, the nearest of `exits`), or -1 where it never leaves.
int32_t wayOut(const MapAnalysis& map, const std::vector<int32_t>& way, const std::vector<uint8_t>& inside,
               const std::vector<int32_t>& exits) {
    for (size_t i = 0; i + 1 < way.size(); ++i) {
        const int32_t a = map.regionOfCell[(size_t)way[i]], b = map.regionOfCell[(size_t)way[i + 1]];
        if (a < 0 || b < 0 || !inside[(size_t)a] || inside[(size_t)b]) continue;
        std::vector<int32_t> between;
        for (int32_t k : map.regions[(size_t)a].chokes)
            if (map.chokes[(size_t)k].regions[0] == b || map.chokes[(size_t)k].regions[1] == b) between.push_back(k);
        const int32_t k = nearestChoke(map, between.empty() ? exits : between, way[i + 1]);
        if (k >= 0) return k;
    }
    return -1;
}

/// The home of start location `s`: its main region and the regions that,
/// with the main taken away, no longer reach another start location.
std::vector<uint8_t> homeOf(const MapAnalysis& map, size_t s) {
    const int32_t main = map.startLocations[s].mainRegion;
    std::vector<uint8_t> home(map.regions.size(), 0);
    if (main < 0) return home;
    home[(size_t)main] = 1;
    if (map.startLocations.size() < 2) return home;
    std::vector<uint8_t> seen(map.regions.size(), 0);
    seen[(size_t)main] = 1;
    std::vector<int32_t> part;
    for (int32_t k : map.regions[(size_t)main].chokes)
        for (int32_t first : map.chokes[(size_t)k].regions) {
            if (seen[(size_t)first]) continue;
            // One part of the map without the main, and whether an enemy stands in it.
            seen[(size_t)first] = 1;
            part.assign(1, first);
            bool enemy = false;
            for (size_t head = 0; head < part.size(); ++head) {
                const Region& r = map.regions[(size_t)part[head]];
                for (size_t e = 0; e < map.startLocations.size(); ++e)
                    if (e != s && map.startLocations[e].mainRegion == part[head]) enemy = true;
                for (int32_t j : r.chokes)
                    for (int32_t n : map.chokes[(size_t)j].regions)
                        if (!seen[(size_t)n]) {
                            seen[(size_t)n] = 1;
                            part.push_back(n);
                        }
            }
            if (!enemy)
                for (int32_t r : part) home[(size_t)r] = 1;
        }
    return home;
}

}  // namespace

void findStartStructure(MapAnalysis& map) {
    for (StartLocation& start : map.startLocations) {
        start.home.clear();
        start.homeExits.clear();
        start.naturalRegion = start.mainRamp = start.mainExit = start.naturalChoke = -1;
        start.mainRegion = regionAt(map, start.location);
    }
    if (map.regionOfCell.empty()) return;
    StartFields fields{map, {}};
    // Each start location's way out asks for the ground fields of all the others.
    const bool anyMain = std::any_of(map.startLocations.begin(), map.startLocations.end(),
                                     [](const StartLocation& start) { return start.mainRegion >= 0; });
    if (anyMain && map.startLocations.size() > 1) fields.makeAll(0);
    for (size_t s = 0; s < map.startLocations.size(); ++s) {
        StartLocation& start = map.startLocations[s];
        if (start.mainRegion < 0) continue;
        const std::vector<uint8_t> home = homeOf(map, s);
        for (size_t r = 0; r < home.size(); ++r)
            if (home[r]) start.home.push_back((int32_t)r);
        for (size_t k = 0; k < map.chokes.size(); ++k)
            if (home[(size_t)map.chokes[k].regions[0]] != home[(size_t)map.chokes[k].regions[1]])
                start.homeExits.push_back((int32_t)k);

        start.mainExit = wayOut(map, fields.wayToNearestEnemy(start.location, s), home, start.homeExits);
        // A ramp belongs to the ground below it: the main ramp leads down out
        // of the home, not up into someone else's (a start on the low ground).
        if (start.mainExit >= 0) {
            const int32_t ramp = map.chokes[(size_t)start.mainExit].ramp;
            if (ramp >= 0 && !home[(size_t)map.regionOfCell[(size_t)map.ramps[(size_t)ramp].cells.front()]])
                start.mainRamp = ramp;
        }

        if (start.naturalBase < 0 || (size_t)start.naturalBase >= map.bases.size()) continue;
        const MapPoint& natural = map.bases[(size_t)start.naturalBase].location;
        start.naturalRegion = regionAt(map, natural);
        if (start.naturalRegion < 0) continue;
        if (home[(size_t)start.naturalRegion]) {
            start.naturalChoke = start.mainExit;
            continue;
        }
        std::vector<uint8_t> inside = home;
        inside[(size_t)start.naturalRegion] = 1;
        std::vector<int32_t> exits;
        for (size_t k = 0; k < map.chokes.size(); ++k)
            if (inside[(size_t)map.chokes[k].regions[0]] != inside[(size_t)map.chokes[k].regions[1]])
                exits.push_back((int32_t)k);
        start.naturalChoke = wayOut(map, fields.wayToNearestEnemy(natural, s), inside, exits);
    }
}
