// Building each kind of wall's territory from the start location's place in
// the map's structure, and ordering and limiting its passages' searches.
#include "analysis/walls/wall_passages.h"

#include <algorithm>
#include <cmath>

namespace {

/// Cells within this many of a start location stand for it (as in the proof) [Units: cells].
constexpr int32_t kStandIn = 4;

/// `point` as a search anchor on `grid`.
WallAnchor anchorAt(const WallGrid& grid, const MapPoint& point) {
    WallAnchor anchor;
    anchor.x2 = std::lround(2.0f * (point.x - (float)grid.left));
    anchor.y2 = std::lround(2.0f * (point.y - (float)grid.bottom));
    return anchor;
}

/// The search's order: nearest `near` first (the side the wall keeps), then
/// nearest the middle of the start locations, then nearest `nearToo`.
void setOrder(WallProblem& problem, const WallGrid& grid, const WallSides& sides, const MapPoint& near,
              const MapPoint& nearToo) {
    problem.near = anchorAt(grid, near);
    problem.nearToo = anchorAt(grid, nearToo);
    problem.middle = anchorAt(grid, sides.start);
    for (const MapPoint& enemy : sides.enemies) {
        const WallAnchor e = anchorAt(grid, enemy);
        problem.middle.x2 += e.x2;
        problem.middle.y2 += e.y2;
        ++problem.middle.count;
    }
}

/// Grid cells within `reach` of a point (Chebyshev), inside the grid.
void cellsAround(const WallGrid& grid, const MapPoint& point, int32_t reach, std::vector<int32_t>& into) {
    const int32_t px = grid.cellX(point.x), py = grid.cellY(point.y);
    for (int32_t y = py - reach; y <= py + reach; ++y)
        for (int32_t x = px - reach; x <= px + reach; ++x)
            if (grid.contains(x, y)) into.push_back((int32_t)grid.index(x, y));
}

/// The passage whose cut lies nearest a choke's line, or 0.
size_t passageAt(const MapAnalysis& map, const std::vector<WallPassage>& passages, int32_t choke) {
    if (choke < 0 || (size_t)choke >= map.chokes.size()) return 0;
    size_t best = 0;
    int64_t nearest = -1;
    for (size_t p = 0; p < passages.size(); ++p)
        for (int32_t c : passages[p].cut)
            for (int32_t l : map.chokes[(size_t)choke].cells) {
                const int64_t dx = c % map.gridWidth - l % map.gridWidth, dy = c / map.gridWidth - l / map.gridWidth;
                if (nearest < 0 || dx * dx + dy * dy < nearest) {
                    nearest = dx * dx + dy * dy;
                    best = p;
                }
            }
    return best;
}

}  // namespace

WallSides wallSides(const MapAnalysis& map, size_t s) {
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

WallPassages wallPassages(const MapAnalysis& map, const WallGrid& grid, size_t s, WallKind kind) {
    WallPassages passages;
    const StartLocation& start = map.startLocations[s];
    const WallSides sides = wallSides(map, s);
    const bool terran = kind == MainRampWall;
    if (start.home.empty() || sides.enemies.empty() || (!terran && (!sides.hasNatural || start.naturalRegion < 0)))
        return passages;
    TerritoryRules rules;
    rules.kept.assign(map.regions.size(), 0);
    for (int32_t r : start.home) rules.kept[(size_t)r] = 1;
    cellsAround(grid, sides.start, kStandIn, rules.targets);
    for (const MapPoint& enemy : sides.enemies) cellsAround(grid, enemy, kStandIn, rules.enemies);
    if (terran) {
        // Depots and barracks stand on the home's side of its ways out (the top of a ramp).
        rules.keptRoomOnly = true;
    } else {
        rules.kept[(size_t)start.naturalRegion] = 1;
        // The natural's town-hall spot: inside the wall and free.
        cellsAround(grid, sides.naturalHall, 2, rules.keepFree);
        cellsAround(grid, sides.naturalHall, 2, rules.targets);
        rules.gap = true;
    }
    const WallProblem territory = territoryProblem(map, grid, rules);
    std::vector<WallPassage> list = passagesOf(territory, passages.closable);
    // In the search's order of their middles (the cut's cells are in grid
    // order, which twins read differently); Terran: the barracks' passage,
    // the one the rush path takes, first.
    for (WallPassage& passage : list) {
        if (terran)
            setOrder(passage.problem, grid, sides, sides.start, sides.hasNatural ? sides.naturalHall : sides.start);
        else
            setOrder(passage.problem, grid, sides, sides.naturalHall, sides.start);
    }
    const int32_t mainExit = terran ? start.mainExit : -1;
    const WallPassage* main = list.empty() ? nullptr : &list[passageAt(map, list, mainExit)];
    auto rankOf = [&](const WallPassage& p) {
        return p.problem.rank((int32_t)std::lround(2.0f * (p.center.x - (float)grid.left)),
                              (int32_t)std::lround(2.0f * (p.center.y - (float)grid.bottom)));
    };
    std::vector<size_t> order(list.size());
    for (size_t p = 0; p < list.size(); ++p) order[p] = p;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (terran && (&list[a] == main) != (&list[b] == main)) return &list[a] == main;
        return rankOf(list[a]) < rankOf(list[b]);
    });
    std::vector<WallPassage> sorted;
    for (size_t p : order) sorted.push_back(std::move(list[p]));
    list = std::move(sorted);
    for (size_t p = 0; p < list.size(); ++p) {
        WallProblem& problem = list[p].problem;
        if (terran) {
            problem.addons = true;
            problem.bigNeeded = p == 0;
            problem.maxBig = p == 0 ? 1 : 0;
            problem.maxSmall = kMostDepots;
            problem.maxStructures = kMostDepots + problem.maxBig;
        } else {
            problem.maxBig = problem.maxSmall = problem.maxStructures = kMostProtoss;
        }
    }
    passages.list = std::move(list);
    return passages;
}
