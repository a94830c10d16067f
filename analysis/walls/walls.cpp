// Wall-offs per start location: the Terran wall that seals its home (supply
// depots and a barracks at the main ramp's top, a group more for each other
// way out) and the Protoss wall that closes its home and natural but for
// one cell; each found by the exact search on every passage of the
// narrowest cut of its territory, and kept only when its proof holds on the
// whole grid.
#include <algorithm>
#include <cstdio>

#include "analysis/walls/wall_checks.h"
#include "analysis/walls/wall_passages.h"
#include "analysis/walls/wall_power.h"
#include "analysis/walls/wall_search.h"
#include "analysis/walls/wall_steps.h"
#include "grid/parallel_tasks.h"

namespace {

/// Names a count of structures: "eight".
const char* countName(int32_t n) {
    static const char* const kNames[] = {"no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    return n >= 0 && n <= 9 ? kNames[n] : "many";
}

/// The wall's proof on our grid: its reason stays empty only when it holds.
void prove(const WallGrid& grid, const WallSides& sides, Wall& wall) {
    const std::vector<std::string> faults = wallFaults(grid, wall, sides);
    if (faults.empty()) return;
    wall.reason = "the wall found fails its proof (" + faults.front() + ")";
    wall.buildings.clear();
    wall.hasAddon = wall.hasGap = false;
    wall.groups = 0;
}

/// Why a wall has no passages to close, or "" where it has.
std::string noPassages(const MapAnalysis& map, size_t s, WallKind kind, const WallPassages& passages) {
    const StartLocation& start = map.startLocations[s];
    if (map.startLocations.size() < 2) return "the map has no enemy start location to wall off";
    if (start.home.empty()) return "the start location has no home region";
    if (kind == NaturalWall && (start.naturalBase < 0 || start.naturalRegion < 0)) return "no natural base was found";
    if (!passages.closable)
        return kind == MainRampWall ? "a way out of the home has no buildable ground to close it"
                                    : "a way out of the home and the natural has no buildable ground to close it";
    if (passages.list.empty())
        return kind == MainRampWall ? "no ground unit walks from an enemy start location into the home"
                                    : "no ground unit walks from an enemy start location into the natural";
    return "";
}

Wall terranWall(const MapAnalysis& map, const WallGrid& grid, size_t s) {
    Wall wall;
    wall.startLocation = (int32_t)s;
    wall.kind = MainRampWall;
    WallPassages passages = wallPassages(map, grid, s, MainRampWall);
    wall.reason = noPassages(map, s, MainRampWall, passages);
    if (!wall.reason.empty()) return wall;
    std::vector<WallPiece> placed;  // of the passages walled so far
    for (size_t p = 0; p < passages.list.size(); ++p) {
        WallProblem& problem = passages.list[p].problem;
        standAside(problem, placed, true);
        std::vector<WallPiece> found;
        auto accept = [&](const WallLeaf& leaf) {
            found = leaf.pieces();
            return true;
        };
        bool closed = searchWall(problem, accept);
        if (!closed && p > 0) {
            // Where depots alone cannot close a further way out, a second barracks with them.
            problem.maxBig = 1;
            problem.maxStructures = kMostDepots + 1;
            closed = searchWall(problem, accept);
        }
        if (!closed) {
            const std::string all = passages.list.size() > 1 ? ", one of " + passagesText(passages.list) : "";
            char text[400];
            std::snprintf(text, sizeof text, "no barracks with at most %s depots closes %s%s", countName(kMostDepots),
                          passagesText({passages.list[p]}).c_str(), all.c_str());
            wall.reason = text;
            wall.buildings.clear();
            return wall;
        }
        placed.insert(placed.end(), found.begin(), found.end());
        // The barracks first, then the depots in the order they were placed.
        std::stable_sort(found.begin(), found.end(), [](const WallPiece& a, const WallPiece& b) { return a.size > b.size; });
        for (const WallPiece& piece : found) {
            WallBuilding building;
            building.type = piece.size == 3 ? Barracks : SupplyDepot;
            building.size = piece.size;
            building.center = footprintCenter(grid, piece.x, piece.y, piece.size);
            wall.buildings.push_back(building);
            if (piece.size == 3 && !wall.hasAddon) {
                wall.hasAddon = true;
                wall.addon = addonCenter(building.center);
            }
        }
    }
    wall.groups = (int32_t)passages.list.size();
    prove(grid, wallSides(map, s), wall);
    return wall;
}

/// A natural wall with its gap in one passage: each passage walled in turn
/// (the gap's first), each with the earlier ones' footprints standing.
struct NaturalTry {
    bool found = false;
    std::vector<PoweredWall> parts;
    int32_t structures = 0, cells = 0;
};

NaturalTry tryGapIn(const std::vector<WallPassage>& list, size_t gap) {
    NaturalTry result;
    std::vector<WallPiece> placed;
    std::vector<MapPoint> pylons;  // of the parts so far: they power the later ones too
    for (size_t order = 0; order < list.size(); ++order) {
        const size_t p = order == 0 ? gap : (order <= gap ? order - 1 : order);
        WallProblem problem = list[p].problem;
        standAside(problem, placed, false);
        problem.gapNeeded = order == 0;
        PoweredWall part;
        if (!searchWall(problem,
                        [&](const WallLeaf& leaf) { return powerWall(leaf, *problem.grid, order == 0, pylons, part); }))
            return result;
        for (const WallBuilding& b : part.buildings) {
            ++result.structures;
            result.cells += b.size * b.size;
            if (b.type == Pylon) pylons.push_back(b.center);
        }
        placed.insert(placed.end(), part.pieces.begin(), part.pieces.end());
        result.parts.push_back(std::move(part));
    }
    result.found = true;
    return result;
}

Wall protossWall(const MapAnalysis& map, const WallGrid& grid, size_t s) {
    Wall wall;
    wall.startLocation = (int32_t)s;
    wall.kind = NaturalWall;
    WallPassages passages = wallPassages(map, grid, s, NaturalWall);
    wall.reason = noPassages(map, s, NaturalWall, passages);
    if (!wall.reason.empty()) return wall;
    const std::vector<WallPassage>& list = passages.list;
    // Every passage closed, one of them but for the gap: the passage for the
    // gap that gives the fewest structures, then the fewest cells.
    NaturalTry best;
    for (size_t g = 0; g < list.size(); ++g) {
        NaturalTry attempt = tryGapIn(list, g);
        if (attempt.found && (!best.found || attempt.structures < best.structures ||
                              (attempt.structures == best.structures && attempt.cells < best.cells)))
            best = std::move(attempt);
    }
    if (!best.found || best.structures > kMostProtoss) {
        char text[400];
        std::snprintf(text, sizeof text, "no wall of at most %s structures closes %s but for one cell",
                      countName(kMostProtoss), passagesText(list).c_str());
        wall.reason = text;
        return wall;
    }
    for (const PoweredWall& part : best.parts) {
        wall.buildings.insert(wall.buildings.end(), part.buildings.begin(), part.buildings.end());
        if (part.hasGap) {
            wall.hasGap = true;
            wall.gap = part.gap;
        }
    }
    wall.groups = (int32_t)list.size();
    prove(grid, wallSides(map, s), wall);
    return wall;
}

}  // namespace

void findWalls(MapAnalysis& map) {
    map.walls.clear();
    if (map.regionOfCell.empty() || map.rampOfCell.empty()) return;
    const WallGrid grid = wallGridOf(map);
    // Each wall reads the map and the grid only: they are found side by side,
    // each into its own slot.
    map.walls.resize(2 * map.startLocations.size());
    const MapAnalysis& read = map;
    std::vector<Wall>& walls = map.walls;
    // The natural walls, the longer searches, are taken up first, so that
    // the threads end together.
    const size_t starts = map.startLocations.size();
    runTasks(walls.size(), [&](size_t task) {
        const size_t s = task % starts;
        if (task < starts)
            walls[2 * s + 1] = protossWall(read, grid, s);
        else
            walls[2 * s] = terranWall(read, grid, s);
    });
}
