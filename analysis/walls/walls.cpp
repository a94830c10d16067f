// Wall-offs per start location: the Terran wall at the top of the main ramp
// and the Protoss wall across the natural choke, each searched for on our
// grid and kept only when its proof holds there.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "analysis/walls/wall_steps.h"
#include "analysis/walls/wall_checks.h"
#include "analysis/walls/wall_cut.h"
#include "analysis/walls/wall_search.h"

namespace {

/// How far from the passage the search looks: walls stand within one cell
/// less [Units: cells].
constexpr int32_t kReach = 5;
/// How far around its town hall a natural's own ground is taken to reach,
/// where its choke alone does not close it [Units: cells].
constexpr int32_t kSurroundings = 14;
/// Sets of footprints a ramp's search may try per count and way: the band at
/// a ramp's top is small, so each costs little.
constexpr int32_t kRampBudget = 2000;
/// Sets of footprints the search across a natural's whole region may try per
/// count: only naturals with more than one way out get there, and on the real
/// maps seen the search ends well inside this, so a missing wall is proved
/// missing rather than given up on.
constexpr int32_t kRegionBudget = 50000;
/// Sets of footprints the search across a natural choke or a natural's
/// surroundings may try per count and way: enough on the real maps seen for
/// the fewest structures that close the choke.
constexpr int32_t kChokeBudget = 2000;

/// Chebyshev distance of every grid cell from the nearest of `cells`, up to kReach + 1.
std::vector<int32_t> distanceFrom(const WallGrid& grid, const std::vector<int32_t>& cells) {
    std::vector<int32_t> distance(grid.walk.size(), kReach + 1);
    for (int32_t c : cells) {
        const int32_t cx = c % grid.width, cy = c / grid.width;
        for (int32_t y = cy - kReach; y <= cy + kReach; ++y)
            for (int32_t x = cx - kReach; x <= cx + kReach; ++x) {
                if (!grid.contains(x, y)) continue;
                const int32_t d = std::max(std::abs(x - cx), std::abs(y - cy));
                int32_t& best = distance[grid.index(x, y)];
                if (d < best) best = d;
            }
    }
    return distance;
}

/// The grid cells within `margin` of the bounding box of `cells`, clamped to the grid.
struct CellBox {
    int32_t x0, y0, x1, y1;  ///< inclusive
    CellBox(const WallGrid& grid, const std::vector<int32_t>& cells, int32_t margin) {
        x0 = y0 = INT32_MAX;
        x1 = y1 = INT32_MIN;
        for (int32_t c : cells) {
            x0 = std::min(x0, c % grid.width);
            x1 = std::max(x1, c % grid.width);
            y0 = std::min(y0, c / grid.width);
            y1 = std::max(y1, c / grid.width);
        }
        x0 = std::max(0, x0 - margin);
        y0 = std::max(0, y0 - margin);
        x1 = std::min(grid.width - 1, x1 + margin);
        y1 = std::min(grid.height - 1, y1 + margin);
    }
};

/// `point` as a search anchor on `grid`.
WallAnchor anchorAt(const WallGrid& grid, const MapPoint& point) {
    WallAnchor anchor;
    anchor.x2 = std::lround(2.0f * (point.x - (float)grid.left));
    anchor.y2 = std::lround(2.0f * (point.y - (float)grid.bottom));
    return anchor;
}

/// A problem on `grid` with every cell out of it, searched nearest `near`
/// first (the side the wall keeps), then nearest the middle of the start
/// locations, then nearest `nearToo`.
WallProblem emptyProblem(const WallGrid& grid, const WallSides& sides, const MapPoint& near, const MapPoint& nearToo) {
    WallProblem problem;
    problem.grid = &grid;
    problem.near = anchorAt(grid, near);
    problem.nearToo = anchorAt(grid, nearToo);
    problem.middle = anchorAt(grid, sides.start);
    for (const MapPoint& enemy : sides.enemies) {
        const WallAnchor e = anchorAt(grid, enemy);
        problem.middle.x2 += e.x2;
        problem.middle.y2 += e.y2;
        ++problem.middle.count;
    }
    const size_t cells = grid.walk.size();
    for (std::vector<uint8_t>* mask : {&problem.room, &problem.addonRoom, &problem.walk, &problem.from, &problem.to})
        mask->assign(cells, 0);
    return problem;
}

WallSides sidesOf(const MapAnalysis& map, size_t s) {
    WallSides sides;
    sides.start = map.startLocations[s].location;
    for (size_t e = 0; e < map.startLocations.size(); ++e)
        if (e != s) sides.enemies.push_back(map.startLocations[e].location);
    const int32_t natural = map.startLocations[s].naturalBase;
    if (natural >= 0 && (size_t)natural < map.bases.size()) {
        sides.hasNatural = true;
        sides.naturalHall = map.bases[(size_t)natural].location;
    }
    return sides;
}

/// True when a unit still walks from the start location to an enemy with `cells` closed.
bool wayAround(const WallGrid& grid, const WallSides& sides, const std::vector<int32_t>& cells) {
    std::vector<uint8_t> blocked(grid.walk.size(), 0);
    for (int32_t c : cells) blocked[(size_t)c] = 1;
    return reachesAny(grid, blocked, sides.start, sides.enemies);
}

Wall mainRampWall(const MapAnalysis& map, const WallGrid& grid, size_t s) {
    Wall wall;
    wall.startLocation = (int32_t)s;
    wall.kind = MainRampWall;
    const StartLocation& start = map.startLocations[s];
    if (start.mainRamp < 0) {
        wall.reason = "no main ramp was found";
        return wall;
    }
    const Ramp& ramp = map.ramps[(size_t)start.mainRamp];
    const WallSides sides = sidesOf(map, s);
    if (sides.enemies.empty()) {
        wall.reason = "the map has no enemy start location to wall off";
        return wall;
    }
    if (wayAround(grid, sides, ramp.cells)) {
        wall.reason = "the main has another way out besides its ramp";
        return wall;
    }
    // The plateau at the top of the ramp: units come up its upper edge and
    // must not get kReach cells into the main.
    const std::vector<int32_t> distance = distanceFrom(grid, ramp.upper);
    WallProblem problem = emptyProblem(grid, sides, sides.start, sides.hasNatural ? sides.naturalHall : sides.start);
    // Near the ramp's top: the band, and room for an add-on beside it.
    const CellBox box(grid, ramp.upper, kReach + 5);
    for (int32_t y = box.y0; y <= box.y1; ++y)
        for (int32_t x = box.x0; x <= box.x1; ++x) {
            const size_t c = grid.index(x, y);
            const bool plateau = map.rampOfCell[c] < 0 && map.cellLevel(x, y) == ramp.upperLevel;
            problem.addonRoom[c] = plateau && grid.build[c];
            if (!grid.walk[c] || distance[c] > kReach) continue;
            if (map.rampOfCell[c] == start.mainRamp && distance[c] == 0) {
                problem.walk[c] = problem.from[c] = 1;
            } else if (plateau) {
                problem.walk[c] = 1;
                problem.to[c] = distance[c] == kReach;
                problem.room[c] = grid.build[c] && distance[c] < kReach;
            }
        }
    problem.maxBig = 1;
    problem.bigNeeded = true;
    problem.maxSmall = 4;
    problem.minPieces = 2;
    problem.maxPieces = 5;
    problem.nodeBudget = kRampBudget;
    bool outOfBudget = false;
    const bool found = searchWall(problem, [&](const std::vector<WallPiece>& pieces) {
        Wall candidate = wall;
        for (const WallPiece& p : pieces) {
            WallBuilding building;
            building.type = p.size == 3 ? Barracks : SupplyDepot;
            building.size = p.size;
            building.center = footprintCenter(grid, p.x, p.y, p.size);
            candidate.buildings.push_back(building);
            if (p.size == 3) {
                candidate.hasAddon = true;
                candidate.addon = addonCenter(building.center);
            }
        }
        // The barracks first, then the depots in the order they were placed.
        std::stable_sort(candidate.buildings.begin(), candidate.buildings.end(),
                         [](const WallBuilding& a, const WallBuilding& b) { return a.size > b.size; });
        if (!wallFaults(grid, candidate, sides).empty()) return false;
        wall = candidate;
        return true;
    }, outOfBudget);
    if (!found)
        wall.reason = outOfBudget ? "no wall was found within the search's budget"
                                  : "no barracks with one to four depots closes the ramp on buildable ground";
    return wall;
}

/// Names of the Protoss structures: the 3 x 3 ones in turn, the 2 x 2 ones
/// that are not the pylon in turn.
const WallBuildingType kBigNames[] = {Gateway, CyberneticsCore, Forge, Gateway, Gateway};
const WallBuildingType kSmallNames[] = {ShieldBattery, PhotonCannon, ShieldBattery, PhotonCannon};

/// The cells of a cut in separate passages: runs of cells that touch at a
/// side or a corner, in the cut's order.
std::vector<std::vector<int32_t>> cutParts(const WallGrid& grid, const std::vector<int32_t>& cut) {
    std::vector<int32_t> partOf(cut.size(), -1);
    std::vector<std::vector<int32_t>> parts;
    for (size_t i = 0; i < cut.size(); ++i) {
        if (partOf[i] >= 0) continue;
        partOf[i] = (int32_t)parts.size();
        parts.push_back({});
        std::vector<size_t> stack{i};
        while (!stack.empty()) {
            const size_t k = stack.back();
            stack.pop_back();
            parts.back().push_back(cut[k]);
            for (size_t j = 0; j < cut.size(); ++j)
                if (partOf[j] < 0 && std::abs(cut[j] % grid.width - cut[k] % grid.width) <= 1 &&
                    std::abs(cut[j] / grid.width - cut[k] / grid.width) <= 1) {
                    partOf[j] = partOf[i];
                    stack.push_back(j);
                }
        }
    }
    return parts;
}

/// Why a natural with two separate passages out has no wall: where they are
/// and how far apart (their nearest cells; one pylon's structures stand
/// within 13 cells of each other).
std::string twoWaysOut(const WallGrid& grid, const std::vector<int32_t>& a, const std::vector<int32_t>& b,
                       bool outOfBudget) {
    auto middle = [&](const std::vector<int32_t>& cells) {
        float x = 0.0f, y = 0.0f;
        for (int32_t c : cells) {
            x += (float)(c % grid.width + grid.left) + 0.5f;
            y += (float)(c / grid.width + grid.bottom) + 0.5f;
        }
        return MapPoint::fromMap(x / (float)cells.size(), y / (float)cells.size());
    };
    float nearest = 1e9f;
    for (int32_t p : a)
        for (int32_t q : b) {
            const float dx = (float)(p % grid.width - q % grid.width), dy = (float)(p / grid.width - q / grid.width);
            nearest = std::min(nearest, std::sqrt(dx * dx + dy * dy));
        }
    const MapPoint ma = middle(a), mb = middle(b);
    char text[300];
    std::snprintf(text, sizeof text,
                  "the natural has two ways out, at (%.1f, %.1f) (%d cells across) and at (%.1f, %.1f) (%d cells "
                  "across), %.1f cells apart, and no wall of at most five structures round one pylon closes both%s",
                  ma.x, ma.y, (int)a.size(), mb.x, mb.y, (int)b.size(), nearest,
                  outOfBudget ? " within the search's budget" : "");
    return text;
}

/// A natural wall's problem over the natural's whole region: units come from
/// the ground kReach cells beyond it (but for the main's) and must not get
/// near its town hall.
WallProblem regionProblem(const MapAnalysis& map, const WallGrid& grid, const StartLocation& start,
                          const WallSides& sides) {
    WallProblem problem = emptyProblem(grid, sides, sides.naturalHall, sides.start);
    std::vector<int32_t> natural;
    for (size_t c = 0; c < map.regionOfCell.size(); ++c)
        if (map.regionOfCell[c] == start.naturalRegion) natural.push_back((int32_t)c);
    if (natural.empty()) return problem;
    const std::vector<int32_t> distance = distanceFrom(grid, natural);
    const int32_t hx = grid.cellX(sides.naturalHall.x), hy = grid.cellY(sides.naturalHall.y);
    const CellBox box(grid, natural, kReach);
    for (int32_t y = box.y0; y <= box.y1; ++y)
        for (int32_t x = box.x0; x <= box.x1; ++x) {
            const size_t c = grid.index(x, y);
            if (!grid.walk[c] || distance[c] > kReach) continue;
            const int32_t d = std::max(std::abs(x - hx), std::abs(y - hy));
            const int32_t region = map.regionOfCell[c];
            problem.walk[c] = 1;
            problem.from[c] = distance[c] == kReach && region != start.mainRegion;
            problem.to[c] = d <= 3;
            problem.room[c] = grid.build[c] && distance[c] < kReach && d > 2;
        }
    problem.maxBig = 4;
    problem.maxSmall = 5;
    problem.minPieces = 1;
    problem.maxPieces = 5;
    problem.gapNeeded = true;
    problem.acrossWays = false;
    problem.nodeBudget = kRegionBudget;
    return problem;
}

Wall naturalWall(const MapAnalysis& map, const WallGrid& grid, size_t s) {
    Wall wall;
    wall.startLocation = (int32_t)s;
    wall.kind = NaturalWall;
    const StartLocation& start = map.startLocations[s];
    if (start.naturalBase < 0 || start.naturalRegion < 0) {
        wall.reason = "no natural base was found";
        return wall;
    }
    // Without a natural choke, the wall closes the natural's surroundings.
    const bool haveChoke = start.naturalChoke >= 0;
    static const Choke kNoChoke;
    const Choke& choke = haveChoke ? map.chokes[(size_t)start.naturalChoke] : kNoChoke;
    const WallSides sides = sidesOf(map, s);
    if (sides.enemies.empty()) {
        wall.reason = "the map has no enemy start location to wall off";
        return wall;
    }
    // Across the choke line: units come from the far side kReach cells out
    // and must not get kReach cells into the natural's region. Where the
    // natural has another way out, across the narrowest cut of its
    // surroundings instead: units come from the edge of the ground within
    // kSurroundings of its town hall (but for the main's and the natural's
    // own regions) and must not reach the town hall.
    const bool aroundTheChoke = !haveChoke || wayAround(grid, sides, choke.cells);
    const std::vector<int32_t> distance = aroundTheChoke ? std::vector<int32_t>() : distanceFrom(grid, choke.cells);
    const int32_t hx = grid.cellX(sides.naturalHall.x), hy = grid.cellY(sides.naturalHall.y);
    WallProblem problem = emptyProblem(grid, sides, sides.naturalHall, sides.start);
    const CellBox box = aroundTheChoke ? CellBox(grid, {hy * grid.width + hx}, kSurroundings)
                                       : CellBox(grid, choke.cells, kReach);
    for (int32_t y = box.y0; y <= box.y1; ++y)
        for (int32_t x = box.x0; x <= box.x1; ++x) {
            const size_t c = grid.index(x, y);
            if (!grid.walk[c]) continue;
            const bool hallSpot = std::abs(x - hx) <= 2 && std::abs(y - hy) <= 2;
            if (aroundTheChoke) {
                const int32_t d = std::max(std::abs(x - hx), std::abs(y - hy));
                if (d > kSurroundings) continue;
                const int32_t region = map.regionOfCell[c];
                problem.walk[c] = 1;
                problem.from[c] = d == kSurroundings && region != start.naturalRegion && region != start.mainRegion;
                problem.to[c] = d <= 3;
                problem.room[c] = grid.build[c] && d < kSurroundings && !hallSpot;
                continue;
            }
            if (distance[c] > kReach) continue;
            // The natural's side: its region and the home (where the natural
            // lies inside the home, its choke is the home's exit).
            const int32_t region = map.regionOfCell[c];
            const bool inside = region == start.naturalRegion ||
                                std::find(start.home.begin(), start.home.end(), region) != start.home.end();
            problem.walk[c] = 1;
            problem.from[c] = distance[c] == kReach && !inside;
            problem.to[c] = distance[c] == kReach && inside;
            problem.room[c] = grid.build[c] && distance[c] < kReach && !hallSpot;
        }
    problem.maxBig = 4;
    problem.maxSmall = 5;
    problem.minPieces = 1;
    problem.maxPieces = 5;
    problem.gapNeeded = true;
    problem.acrossWays = !aroundTheChoke;
    problem.nodeBudget = kChokeBudget;
    // Whether a closing set may take one more 2 x 2 as its pylon.
    bool extraPylon = false;
    auto accept = [&](const WallProblem& problem, const std::vector<WallPiece>& pieces) {
        Wall candidate = wall;
        std::vector<WallBuilding> small;
        int32_t bigCount = 0;
        for (const WallPiece& p : pieces) {
            if (p.size == 1) {
                candidate.hasGap = true;
                candidate.gap = footprintCenter(grid, p.x, p.y, 1);
                continue;
            }
            WallBuilding building;
            building.size = p.size;
            building.center = footprintCenter(grid, p.x, p.y, p.size);
            if (p.size == 3) {
                building.type = kBigNames[bigCount++ % 5];
                candidate.buildings.push_back(building);
            } else {
                small.push_back(building);
            }
        }
        // The pylon: a 2 x 2 of the wall that powers the rest, else one more
        // 2 x 2 on the natural's side that does.
        auto powersAll = [&](const MapPoint& pylon, const WallBuilding* self) {
            for (const WallBuilding& b : candidate.buildings)
                if (!powers(pylon, b.center)) return false;
            for (const WallBuilding& b : small)
                if (&b != self && !powers(pylon, b.center)) return false;
            return true;
        };
        const WallBuilding* pylon = nullptr;
        for (const WallBuilding& b : small)
            if (!pylon && powersAll(b.center, &b)) pylon = &b;
        int32_t smallCount = 0;
        for (const WallBuilding& b : small) {
            WallBuilding named = b;
            named.type = &b == pylon ? Pylon : kSmallNames[smallCount++ % 4];
            candidate.buildings.push_back(named);
        }
        if (!pylon) {
            // One more 2 x 2 on the natural's side within power of the rest,
            // nearest to them first; not for a wall that fails for more than
            // its missing pylon.
            if (!extraPylon || candidate.buildings.size() >= 5) return false;
            for (const std::string& fault : wallFaults(grid, candidate, sides))
                if (fault != "the wall has no pylon") return false;
            // Distances at twice grid coordinates, so that a 2 x 2 middle
            // (on a cell corner) is exact; ties in the search's order.
            const MapPoint middle = candidate.buildings.front().center;
            const int32_t mx2 = (int32_t)std::lround(2.0f * (middle.x - (float)grid.left));
            const int32_t my2 = (int32_t)std::lround(2.0f * (middle.y - (float)grid.bottom));
            const int32_t mx = mx2 / 2, my = my2 / 2;
            std::vector<std::tuple<int32_t, WallOrder, int32_t>> places;  // (distance, order, corner cell)
            for (int32_t y = my - 8; y <= my + 8; ++y)
                for (int32_t x = mx - 8; x <= mx + 8; ++x) {
                    // Centres within 7.5 cells of the middle's either way.
                    const int32_t dx2 = 2 * x + 2 - mx2, dy2 = 2 * y + 2 - my2;
                    if (std::abs(dx2) > 15 || std::abs(dy2) > 15) continue;
                    bool fits = true;
                    for (int32_t dy = 0; dy < 2 && fits; ++dy)
                        for (int32_t dx = 0; dx < 2 && fits; ++dx) {
                            const int32_t cx = x + dx, cy = y + dy;
                            fits = grid.contains(cx, cy) && problem.room[grid.index(cx, cy)] &&
                                   map.regionOfCell[grid.index(cx, cy)] == start.naturalRegion;
                        }
                    if (fits)
                        places.push_back(
                            {dx2 * dx2 + dy2 * dy2, problem.rank(2 * x + 2, 2 * y + 2), (int32_t)grid.index(x, y)});
                }
            std::sort(places.begin(), places.end());
            bool placed = false;
            for (const auto& [distance, order, corner] : places) {
                WallBuilding extra;
                extra.type = Pylon;
                extra.size = 2;
                extra.center = footprintCenter(grid, corner % grid.width, corner / grid.width, 2);
                if (!powersAll(extra.center, nullptr)) continue;
                Wall trial = candidate;
                trial.buildings.push_back(extra);
                if (!wallFaults(grid, trial, sides).empty()) continue;
                candidate = trial;
                placed = true;
                break;
            }
            if (!placed) return false;
        }
        // The pylon first, then the rest in the order they were placed.
        std::stable_sort(candidate.buildings.begin(), candidate.buildings.end(),
                         [](const WallBuilding& a, const WallBuilding& b) { return a.type == Pylon && b.type != Pylon; });
        if (!wallFaults(grid, candidate, sides).empty()) return false;
        wall = candidate;
        return true;
    };
    // Searches one problem; true (and `wall` set) once a wall holds. The
    // search counts the footprints that close the way, so a set that needs
    // one more pylon is a structure dearer than it looks: first the fewest
    // footprints that power themselves, then sets of at least two fewer that
    // take one more pylon (the wall they give is at least one smaller).
    // (The problem's count limit is lowered for the second search and put back.)
    auto searchOn = [&](WallProblem& problem, bool& outOfBudget) {
        const int32_t maxPieces = problem.maxPieces;
        auto search = [&](bool& ranOut) {
            return searchWall(problem, [&](const std::vector<WallPiece>& pieces) { return accept(problem, pieces); },
                              ranOut);
        };
        extraPylon = false;
        bool found = search(outOfBudget);
        bool ranOut = false;
        if (found) {
            problem.maxPieces = (int32_t)wall.buildings.size() - 2;
            extraPylon = true;
            if (problem.maxPieces >= problem.minPieces) search(ranOut);
        } else {
            problem.maxPieces = maxPieces - 1;
            extraPylon = true;
            found = search(ranOut);
            outOfBudget |= ranOut;
        }
        problem.maxPieces = maxPieces;
        return found;
    };
    bool outOfBudget = false;
    bool found = searchOn(problem, outOfBudget);
    if (!found && aroundTheChoke) {
        // The surroundings reach no ground beyond the natural: across the
        // narrowest cut of the natural's whole region instead.
        bool regionOutOfBudget = false;
        WallProblem region = regionProblem(map, grid, start, sides);
        found = searchOn(region, regionOutOfBudget);
        outOfBudget = regionOutOfBudget;
        if (!found) {
            const std::vector<std::vector<int32_t>> parts = cutParts(grid, narrowestCut(region));
            if (parts.size() >= 2) {
                wall.reason = twoWaysOut(grid, parts[0], parts[1], outOfBudget);
                return wall;
            }
        }
    }
    if (!found) {
        char text[200];
        if (!haveChoke)
            std::snprintf(text, sizeof text,
                          "no natural choke was found, and no wall of at most five structures closes the natural's "
                          "surroundings%s",
                          outOfBudget ? " within the search's budget" : "");
        else if (aroundTheChoke)
            std::snprintf(text, sizeof text,
                          "the natural has another way out besides its choke, and no wall of at most five structures "
                          "closes its surroundings%s",
                          outOfBudget ? " within the search's budget" : "");
        else
            std::snprintf(text, sizeof text, "no wall of at most five structures closes the natural choke (%.1f cells wide)%s",
                          choke.width, outOfBudget ? " within the search's budget" : "");
        wall.reason = text;
    }
    return wall;
}

}  // namespace

void findWalls(MapAnalysis& map) {
    map.walls.clear();
    if (map.regionOfCell.empty() || map.rampOfCell.empty()) return;
    const WallGrid grid = wallGridOf(map);
    for (size_t s = 0; s < map.startLocations.size(); ++s) {
        map.walls.push_back(mainRampWall(map, grid, s));
        map.walls.push_back(naturalWall(map, grid, s));
    }
}
