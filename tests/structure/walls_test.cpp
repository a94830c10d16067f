// Wall-offs on small built maps: the Terran main-ramp wall and the Protoss
// natural wall, each checked here by a path search of its own, not by the
// analysis's proof alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "analysis/walls/wall_steps.h"
#include "analysis/walls/wall_checks.h"
#include "analysis/walls/wall_passages.h"
#include "tests/structure/structure_maps.h"

namespace {

const Wall* wallOf(const MapAnalysis& map, int32_t start, WallKind kind) {
    for (const Wall& wall : map.walls)
        if (wall.startLocation == start && wall.kind == kind) return &wall;
    return nullptr;
}

/// The grid cells of a footprint of `size` centred at `center`.
std::vector<std::pair<int32_t, int32_t>> footprint(const MapAnalysis& map, const MapPoint& center, int32_t size) {
    std::vector<std::pair<int32_t, int32_t>> cells;
    const int32_t x0 = (int32_t)std::floor(center.x - size / 2.0f + 0.25f) - map.playableMinPoint.pointX;
    const int32_t y0 = (int32_t)std::floor(center.y - size / 2.0f + 0.25f) - map.playableMinPoint.pointY;
    for (int32_t y = y0; y < y0 + size; ++y)
        for (int32_t x = x0; x < x0 + size; ++x) cells.push_back({x, y});
    return cells;
}

/// Side steps over the Ground layer from start location `from` with `closed`
/// cells blocked: whether the cell of start location `to` is reached.
bool walks(const MapAnalysis& map, const std::vector<uint8_t>& closed, int32_t from, int32_t to) {
    const int32_t w = map.gridWidth;
    auto cellOf = [&](int32_t s) {
        const MapPoint& p = map.startLocations[(size_t)s].location;
        return p.playCellY * w + p.playCellX;
    };
    std::vector<uint8_t> seen(closed.size(), 0);
    std::vector<int32_t> stack{cellOf(from)};
    seen[(size_t)stack[0]] = 1;
    while (!stack.empty()) {
        const int32_t c = stack.back();
        stack.pop_back();
        if (c == cellOf(to)) return true;
        const int32_t x = c % w, y = c / w;
        for (const auto& [nx, ny] : {std::pair<int32_t, int32_t>{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}}) {
            if (!map.inGrid(nx, ny) || !map.flag(nx, ny, Ground)) continue;
            const size_t n = (size_t)(ny * w + nx);
            if (seen[n] || closed[n]) continue;
            seen[n] = 1;
            stack.push_back((int32_t)n);
        }
    }
    return false;
}

/// The wall's footprints (the add-on's room left open) as closed cells;
/// false when one stands off the grid, on an unbuildable cell, or on another.
bool closeWall(const MapAnalysis& map, const Wall& wall, std::vector<uint8_t>& closed) {
    closed.assign((size_t)map.gridWidth * (size_t)map.gridHeight, 0);
    std::vector<uint8_t> used(closed.size(), 0);
    auto occupy = [&](const MapPoint& center, int32_t size, bool closes) {
        for (const auto& [x, y] : footprint(map, center, size)) {
            if (!map.inGrid(x, y) || !map.flag(x, y, Buildable)) return false;
            const size_t c = (size_t)(y * map.gridWidth + x);
            if (used[c]) return false;
            used[c] = 1;
            closed[c] = closes;
        }
        return true;
    };
    for (const WallBuilding& b : wall.buildings)
        if (!occupy(b.center, b.size, true)) return false;
    return !wall.hasAddon || occupy(wall.addon, 2, false);
}

/// Every structure of a natural wall within power of a pylon.
void expectPowered(const Wall& wall) {
    for (const WallBuilding& b : wall.buildings) {
        if (b.type == Pylon) continue;
        bool powered = false;
        for (const WallBuilding& p : wall.buildings)
            powered |= p.type == Pylon && std::hypot(b.center.x - p.center.x, b.center.y - p.center.y) <= 6.5f;
        EXPECT_TRUE(powered) << buildingName(b.type) << " at (" << b.center.x << ", " << b.center.y << ") unpowered";
    }
}

/// The wall stands on buildable ground and seals start location `s` from
/// the other one; a natural wall's structures are powered and its gap is
/// the way through.
void expectHolds(const MapAnalysis& map, const Wall& wall, int32_t s) {
    std::vector<uint8_t> closed;
    ASSERT_TRUE(closeWall(map, wall, closed)) << "a footprint off buildable ground or on another";
    if (wall.kind == MainRampWall) {
        EXPECT_FALSE(walks(map, closed, s, 1 - s)) << "the wall leaves the home open";
        return;
    }
    expectPowered(wall);
    ASSERT_TRUE(wall.hasGap);
    EXPECT_TRUE(walks(map, closed, s, 1 - s)) << "the gap must stay open";
    closed[(size_t)(wall.gap.playCellY * map.gridWidth + wall.gap.playCellX)] = 1;
    EXPECT_FALSE(walks(map, closed, s, 1 - s)) << "with the gap closed the wall must hold";
}

/// Brute force, apart from the search: whether `structures` footprints on
/// the passage's room (a Terran wall: exactly one of them a barracks with
/// its add-on's room free; a natural wall: any sizes, and one open cell the
/// gap) close its band, trying every set.
struct EveryWall {
    const WallProblem& problem;
    bool terran;
    std::vector<WallPiece> places;
    std::vector<uint8_t> taken;  ///< 1 footprint, 2 add-on room
    std::vector<WallPiece> chosen;

    bool fits(const WallPiece& p) const {
        const WallGrid& g = *problem.grid;
        for (int32_t y = p.y; y < p.y + p.size; ++y)
            for (int32_t x = p.x; x < p.x + p.size; ++x)
                if (!g.contains(x, y) || taken[g.index(x, y)] || !problem.room[g.index(x, y)]) return false;
        if (terran && p.size == 3)
            for (int32_t y = p.y; y < p.y + 2; ++y)
                for (int32_t x = p.x + 3; x < p.x + 5; ++x)
                    if (!g.contains(x, y) || taken[g.index(x, y)] || !problem.addonRoom[g.index(x, y)]) return false;
        return true;
    }
    void mark(const WallPiece& p, uint8_t v) {
        const WallGrid& g = *problem.grid;
        for (int32_t y = p.y; y < p.y + p.size; ++y)
            for (int32_t x = p.x; x < p.x + p.size; ++x) taken[g.index(x, y)] = v;
        if (terran && p.size == 3)
            for (int32_t y = p.y; y < p.y + 2; ++y)
                for (int32_t x = p.x + 3; x < p.x + 5; ++x) taken[g.index(x, y)] = v ? 2 : 0;
    }
    /// A way from `from` to `to` over open cells, or empty.
    std::vector<int32_t> way() const {
        const WallGrid& g = *problem.grid;
        std::vector<int32_t> back(g.walk.size(), -2), queue;
        for (int32_t c : problem.cells)
            if (problem.from[(size_t)c] && taken[(size_t)c] != 1) {
                back[(size_t)c] = -1;
                queue.push_back(c);
            }
        for (size_t head = 0; head < queue.size(); ++head) {
            const int32_t c = queue[head];
            if (problem.to[(size_t)c]) {
                std::vector<int32_t> cells;
                for (int32_t k = c; k >= 0; k = back[(size_t)k]) cells.push_back(k);
                return cells;
            }
            const int32_t x = c % g.width, y = c / g.width;
            for (const auto& [nx, ny] : {std::pair<int32_t, int32_t>{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}}) {
                if (!g.contains(nx, ny)) continue;
                const size_t n = g.index(nx, ny);
                if (back[n] != -2 || !problem.walk[n] || taken[n] == 1) continue;
                back[n] = c;
                queue.push_back((int32_t)n);
            }
        }
        return {};
    }
    bool closes() {
        const std::vector<int32_t> open = way();
        if (terran) return open.empty();
        // The gap lies on every way left, so on this one.
        for (int32_t c : open) {
            if (!problem.gapRoom[(size_t)c]) continue;
            taken[(size_t)c] = 1;
            const bool shut = way().empty();
            taken[(size_t)c] = 0;
            if (shut) return true;
        }
        return false;
    }
    bool choose(size_t from, int32_t left, bool barracks) {
        if (left == 0) return (!terran || barracks) && closes();
        for (size_t i = from; i < places.size(); ++i) {
            const WallPiece& p = places[i];
            if (terran && p.size == 3 && barracks) continue;
            if (terran && p.size == 2 && !barracks && left == 1) continue;
            if (!fits(p)) continue;
            mark(p, 1);
            chosen.push_back(p);
            const bool found = choose(i + 1, left - 1, barracks || p.size == 3);
            chosen.pop_back();
            mark(p, 0);
            if (found) return true;
        }
        return false;
    }
    bool exists(int32_t structures) {
        const WallGrid& g = *problem.grid;
        taken.assign(g.walk.size(), 0);
        for (int32_t size : {3, 2})
            for (int32_t c : problem.cells) {
                const WallPiece p{c % g.width, c / g.width, size};
                if (fits(p)) places.push_back(p);
            }
        return choose(0, structures, false);
    }
};

int32_t countOf(const Wall& wall, WallBuildingType type) {
    return (int32_t)std::count_if(wall.buildings.begin(), wall.buildings.end(),
                                  [&](const WallBuilding& b) { return b.type == type; });
}

}  // namespace

TEST(Walls, AMainRampGetsABarracksAndTheDepotsItNeedsThatSealItWithTheAddOnsRoomLeft) {
    struct Case {
        int32_t rampWidth, depots;
    };
    // Seven cells of ramp: a barracks and two depots; one cell more needs a third depot.
    for (const Case c : {Case{7, 2}, Case{8, 3}}) {
        SCOPED_TRACE(c.rampWidth);
        MapAnalysis* map = analyseBuiltMap(mainWithRamp(c.rampWidth), "ramp-wall.SC2Map");
        ASSERT_NE(map, nullptr);
        const Wall* wall = wallOf(*map, 0, MainRampWall);
        ASSERT_NE(wall, nullptr);
        ASSERT_FALSE(wall->buildings.empty()) << wall->reason;
        EXPECT_EQ(countOf(*wall, Barracks), 1);
        EXPECT_EQ(countOf(*wall, SupplyDepot), c.depots);
        ASSERT_TRUE(wall->hasAddon);
        EXPECT_FLOAT_EQ(wall->addon.x, wall->buildings[0].center.x + 2.5f);
        EXPECT_FLOAT_EQ(wall->addon.y, wall->buildings[0].center.y - 0.5f);
        for (const WallBuilding& b : wall->buildings) {
            // On the main's level (rows below 20), at the top of the ramp.
            EXPECT_LE(b.center.y + b.size / 2.0f, 20.0f) << buildingName(b.type);
            EXPECT_GE(b.center.y, 15.0f) << buildingName(b.type);
        }
        std::vector<uint8_t> closed;
        ASSERT_TRUE(closeWall(*map, *wall, closed)) << "a footprint off buildable ground or on another";
        EXPECT_FALSE(walks(*map, closed, 0, 1)) << "the wall leaves the main open";
        std::vector<uint8_t> none(closed.size(), 0);
        EXPECT_TRUE(walks(*map, none, 0, 1)) << "the map itself must let units out";
    }
}

TEST(Walls, ANaturalChokeGetsAPylonStructuresAndOneGap) {
    MapAnalysis* map = analyseBuiltMap(twoPlayerWithNaturalPockets(8), "natural-wall.SC2Map");
    ASSERT_NE(map, nullptr);
    for (int32_t s = 0; s < 2; ++s) {
        SCOPED_TRACE(s);
        const Wall* wall = wallOf(*map, s, NaturalWall);
        ASSERT_NE(wall, nullptr);
        ASSERT_FALSE(wall->buildings.empty()) << wall->reason;
        EXPECT_LE(wall->buildings.size(), 5u);
        ASSERT_EQ(countOf(*wall, Pylon), 1);
        const WallBuilding& pylon = *std::find_if(wall->buildings.begin(), wall->buildings.end(),
                                                  [](const WallBuilding& b) { return b.type == Pylon; });
        for (const WallBuilding& b : wall->buildings)
            EXPECT_LE(std::hypot(b.center.x - pylon.center.x, b.center.y - pylon.center.y), 6.5f)
                << buildingName(b.type) << " is not powered";
        ASSERT_TRUE(wall->hasGap);
        EXPECT_FALSE(wall->hasAddon);
        std::vector<uint8_t> closed;
        ASSERT_TRUE(closeWall(*map, *wall, closed));
        const int32_t enemy = 1 - s;
        EXPECT_TRUE(walks(*map, closed, s, enemy)) << "the gap must stay open";
        const MapPoint& gap = wall->gap;
        closed[(size_t)(gap.playCellY * map->gridWidth + gap.playCellX)] = 1;
        EXPECT_FALSE(walks(*map, closed, s, enemy)) << "with the gap closed the wall must hold";
        // The natural's town hall stays inside and free.
        const MapPoint& hall = map->bases[(size_t)map->startLocations[(size_t)s].naturalBase].location;
        for (const WallBuilding& b : wall->buildings)
            EXPECT_TRUE(std::fabs(b.center.x - hall.x) >= 2.5f + b.size / 2.0f ||
                        std::fabs(b.center.y - hall.y) >= 2.5f + b.size / 2.0f)
                << buildingName(b.type) << " stands on the town hall's spot";
        const Choke& choke = map->chokes[(size_t)map->startLocations[(size_t)s].naturalChoke];
        EXPECT_FLOAT_EQ(choke.width, 8.0f);
    }
}

TEST(Walls, ANaturalWithASecondWayOutIsWalledAcrossBothAndPowered) {
    // A two-cell back door in the pocket's east wall, five rows below its
    // four-cell gap: a group each, one pylon may power both. Three cells at
    // the west end of its north wall, 30 cells away: a pylon each.
    struct Case {
        int32_t x0, y0, x1, y1;
        int32_t groups, pylons;
    };
    for (const Case c : {Case{40, 45, 40, 46, 2, 1}, Case{9, 66, 11, 66, 2, 2}}) {
        SCOPED_TRACE(c.x0);
        MapAnalysis* map =
            analyseBuiltMap(twoPlayerWithNaturalBackDoors(4, c.x0, c.y0, c.x1, c.y1), "natural-back-door.SC2Map");
        ASSERT_NE(map, nullptr);
        for (int32_t s = 0; s < 2; ++s) {
            SCOPED_TRACE(s);
            const Wall* wall = wallOf(*map, s, NaturalWall);
            ASSERT_NE(wall, nullptr);
            ASSERT_FALSE(wall->buildings.empty()) << wall->reason;
            EXPECT_EQ(wall->groups, c.groups);
            EXPECT_GE(countOf(*wall, Pylon), c.pylons);
            expectHolds(*map, *wall, s);
        }
    }
}

TEST(Walls, APassageTooWideForTheMostStructuresGetsNoWallAndTheBoundProvesIt) {
    // Room for 2 x 2 structures only: eight of them and the gap close 17 of
    // the 20 cells; a ramp 22 cells wide needs more than a barracks and eight depots.
    struct Case {
        const char* name;
        MapSpec layout;
        WallKind kind;
        const char* reason;
    };
    const Case cases[] = {{"wide natural", twoPlayerWithCrampedNaturals(20), NaturalWall, "eight structures"},
                          {"wide ramp", mainWithRamp(22), MainRampWall, "eight depots"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapAnalysis* map = analyseBuiltMap(c.layout, "wide-passage.SC2Map");
        ASSERT_NE(map, nullptr);
        const Wall* wall = wallOf(*map, 0, c.kind);
        ASSERT_NE(wall, nullptr);
        EXPECT_TRUE(wall->buildings.empty());
        EXPECT_FALSE(wall->hasGap);
        EXPECT_NE(wall->reason.find(c.reason), std::string::npos) << wall->reason;
        EXPECT_NE(wall->reason.find("cells wide"), std::string::npos) << wall->reason;
        // No budget: the narrowest cut alone rules out every wall of the most structures.
        const WallGrid grid = wallGridOf(*map);
        const std::vector<WallPassage> passages = wallPassages(*map, grid, 0, c.kind).list;
        ASSERT_EQ(passages.size(), 1u);
        EXPECT_GT(wallLowerBound(passages[0].problem), c.kind == MainRampWall ? 9 : 8);
    }
}

TEST(Walls, AMainWithTwoWaysOutGetsAGroupForEach) {
    // The pocket base below the main's wide ramp has its own way out: the
    // main has two, the narrow ramp (the barracks) and the wide one (depots).
    // Where the pocket is a dead end, it lies in the home: one group.
    for (bool exit : {true, false}) {
        SCOPED_TRACE(exit ? "two ways out" : "a dead-end pocket");
        MapAnalysis* map = analyseBuiltMap(twoPlayerWithPocketBases(exit), "pocket-walls.SC2Map");
        ASSERT_NE(map, nullptr);
        for (int32_t s = 0; s < 2; ++s) {
            SCOPED_TRACE(s);
            const Wall* terran = wallOf(*map, s, MainRampWall);
            ASSERT_NE(terran, nullptr);
            ASSERT_FALSE(terran->buildings.empty()) << terran->reason;
            EXPECT_EQ(terran->groups, exit ? 2 : 1);
            EXPECT_EQ(countOf(*terran, Barracks), 1);
            expectHolds(*map, *terran, s);
            for (const WallBuilding& b : terran->buildings) {
                // At the narrow ramp's top (x 32..36, rows below 40) or at the
                // wide ramp's (x 36..40, rows 21..30), turned for the second player.
                const float x = s == 0 ? b.center.x : 128.0f - b.center.x, y = s == 0 ? b.center.y : 96.0f - b.center.y;
                const bool narrow = x > 27.0f && x < 40.0f && y > 32.0f && y < 40.0f;
                const bool wide = x > 32.0f && x < 40.0f && y > 18.0f && y < 33.0f;
                EXPECT_TRUE(b.type == Barracks ? narrow : narrow || (exit && wide))
                    << buildingName(b.type) << " at (" << b.center.x << ", " << b.center.y << ")";
            }
            // The pocket is the natural: with its own way out, both ways are
            // walled; inside the home, the main ramp alone.
            const Wall* protoss = wallOf(*map, s, NaturalWall);
            ASSERT_NE(protoss, nullptr);
            ASSERT_FALSE(protoss->buildings.empty()) << protoss->reason;
            EXPECT_EQ(protoss->groups, exit ? 2 : 1);
            expectHolds(*map, *protoss, s);
        }
    }
}

TEST(Walls, ANaturalWithTwoEntrancesFifteenCellsApartGetsTwoPylonsAndOneGap) {
    // The pocket's gap of three cells in its east wall (y 52..54) and a
    // second way in of three cells in its north wall (x 31..33): 15 cells
    // apart, more than one pylon powers across.
    MapAnalysis* map = analyseBuiltMap(twoPlayerWithNaturalBackDoors(3, 31, 66, 33, 66), "two-entrances.SC2Map");
    ASSERT_NE(map, nullptr);
    for (int32_t s = 0; s < 2; ++s) {
        SCOPED_TRACE(s);
        const Wall* wall = wallOf(*map, s, NaturalWall);
        ASSERT_NE(wall, nullptr);
        ASSERT_FALSE(wall->buildings.empty()) << wall->reason;
        EXPECT_EQ(wall->groups, 2);
        EXPECT_EQ(countOf(*wall, Pylon), 2);
        expectHolds(*map, *wall, s);
    }
}

TEST(Walls, TheProofRefusesAWallThatLeavesAWayOpenOrStandsOffBuildableGround) {
    MapAnalysis* map = analyseBuiltMap(mainWithRamp(7), "proof.SC2Map");
    ASSERT_NE(map, nullptr);
    const Wall* found = wallOf(*map, 0, MainRampWall);
    ASSERT_NE(found, nullptr);
    ASSERT_FALSE(found->buildings.empty());
    const WallGrid grid = wallGridOf(*map);
    WallSides sides;
    sides.start = map->startLocations[0].location;
    sides.enemies = {map->startLocations[1].location};
    EXPECT_TRUE(wallFaults(grid, *found, sides).empty());

    Wall open = *found;
    open.buildings.pop_back();  // one depot short
    EXPECT_FALSE(wallFaults(grid, open, sides).empty());
    Wall onRamp = *found;
    onRamp.buildings.back().center = MapPoint::fromMap(22.0f, 22.0f);  // on the ramp itself
    EXPECT_FALSE(wallFaults(grid, onRamp, sides).empty());
    Wall overlapping = *found;
    overlapping.buildings.push_back(overlapping.buildings.back());
    EXPECT_FALSE(wallFaults(grid, overlapping, sides).empty());
}

TEST(Walls, TwinNaturalsOnAHalfTurnedMapGetTwinWalls) {
    // The second player's half of each map is the first's turned by 180
    // degrees: its natural wall must be the first's, turned, building by
    // building and gap for gap, whichever way the grid is read, and as
    // small as the choke allows. The cases: natural chokes of several
    // widths (one cell is the gap; a 3 x 3 and the 2 x 2 pylon close four
    // more, two 3 x 3 and the pylon seven, and nine take a fourth
    // structure), and a natural walled across both its ways out.
    struct Case {
        const char* name;
        MapSpec layout;
        size_t structures;
    };
    const Case cases[] = {{"gap 5", twoPlayerWithNaturalPockets(5), 2},
                          {"gap 8", twoPlayerWithNaturalPockets(8), 3},
                          {"gap 10", twoPlayerWithNaturalPockets(10), 4},
                          {"back door", twoPlayerWithNaturalBackDoors(4, 40, 45, 40, 46), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapAnalysis* map = analyseBuiltMap(c.layout, "twin-naturals.SC2Map");
        ASSERT_NE(map, nullptr);
        const float w = (float)c.layout.width, h = (float)c.layout.height;
        const Wall* first = wallOf(*map, 0, NaturalWall);
        const Wall* second = wallOf(*map, 1, NaturalWall);
        ASSERT_TRUE(first && second);
        ASSERT_FALSE(first->buildings.empty()) << first->reason;
        if (c.structures) {
            EXPECT_EQ(first->buildings.size(), c.structures);
        }
        // The start locations are twins: the turn is about the middle of the map.
        ASSERT_FLOAT_EQ(map->startLocations[1].location.x, w - map->startLocations[0].location.x);
        // Every building and the gap (type -1), as placed or turned.
        auto placed = [&](const Wall& wall, bool turn) {
            std::vector<std::tuple<int, float, float>> all;
            auto add = [&](int type, const MapPoint& at) {
                all.push_back({type, turn ? w - at.x : at.x, turn ? h - at.y : at.y});
            };
            for (const WallBuilding& b : wall.buildings) add(b.type, b.center);
            if (wall.hasGap) add(-1, wall.gap);
            std::sort(all.begin(), all.end());
            return all;
        };
        EXPECT_EQ(placed(*first, true), placed(*second, false));
    }
}

TEST(Walls, NoWallOfOneStructureFewerExistsOnTheBuiltMaps) {
    // Walls of one passage, each tried against every set of one structure
    // fewer on the same ground (every pair and triple of footprints: small
    // passages only, or the test takes long).
    struct Case {
        const char* name;
        MapSpec layout;
        WallKind kind;
    };
    const Case cases[] = {{"ramp 7", mainWithRamp(7), MainRampWall},
                          {"ramp 8", mainWithRamp(8), MainRampWall},
                          {"dead-end pocket", twoPlayerWithPocketBases(false), MainRampWall},
                          {"gap 5", twoPlayerWithNaturalPockets(5), NaturalWall},
                          {"dead-end pocket", twoPlayerWithPocketBases(false), NaturalWall}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.kind == MainRampWall ? ", Terran" : ", Protoss"));
        MapAnalysis* map = analyseBuiltMap(c.layout, "minimal-wall.SC2Map");
        ASSERT_NE(map, nullptr);
        const Wall* wall = wallOf(*map, 0, c.kind);
        ASSERT_NE(wall, nullptr);
        ASSERT_FALSE(wall->buildings.empty()) << wall->reason;
        ASSERT_EQ(wall->groups, 1);
        const WallGrid grid = wallGridOf(*map);
        const std::vector<WallPassage> passages = wallPassages(*map, grid, 0, c.kind).list;
        ASSERT_EQ(passages.size(), 1u);
        WallProblem problem = passages[0].problem;
        problem.gapNeeded = c.kind == NaturalWall;
        EveryWall every{problem, c.kind == MainRampWall, {}, {}, {}};
        EXPECT_FALSE(every.exists((int32_t)wall->buildings.size() - 1))
            << "a wall of " << wall->buildings.size() - 1 << " structures closes it too";
        EveryWall again{problem, c.kind == MainRampWall, {}, {}, {}};
        EXPECT_TRUE(again.exists((int32_t)wall->buildings.size())) << "the brute force finds no wall of the search's count";
    }
}
