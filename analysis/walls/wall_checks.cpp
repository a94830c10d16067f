// Checking a wall cell by cell and by a side-step search from its start location.
#include "analysis/walls/wall_checks.h"

#include <cstdio>

namespace {

/// Cells within this many of a start location stand for it: the town hall
/// itself may be cut out of the game's pathing grid [Units: cells].
constexpr int32_t kStandIn = 4;

// Longer text is cut to the 95 characters that fit before the terminating null, which snprintf
// writes in any case.
std::string describe(const char* what, const MapPoint& at) {
    char text[96];
    std::snprintf(text, sizeof text, "%s at (%.1f, %.1f)", what, at.x, at.y);
    return text;
}

/// Marks the walkable, unmarked cells within kStandIn of `point` in `into`.
void cellsNear(const WallGrid& grid, const std::vector<uint8_t>& walk, const MapPoint& point,
               const std::vector<uint8_t>& blocked, std::vector<int32_t>& into) {
    // The square runs kStandIn cells each way from the point's own cell, so 9 x 9 = 81 cells at
    // most. Cells are appended, so points close together can put the same cell into the list
    // twice.
    const int32_t px = grid.cellX(point.x), py = grid.cellY(point.y);
    for (int32_t y = py - kStandIn; y <= py + kStandIn; ++y)
        for (int32_t x = px - kStandIn; x <= px + kStandIn; ++x)
            if (grid.contains(x, y) && walk[grid.index(x, y)] && !blocked[grid.index(x, y)])
                into.push_back((int32_t)grid.index(x, y));
}

}  // namespace

// A depth-first flood over unblocked cells from those near `from`, ending at the first cell near
// one of `to`. It is false when either end has no open cell near it, or when `to` is empty.
bool reachesAny(const WallGrid& grid, const std::vector<uint8_t>& blocked, const MapPoint& from,
                const std::vector<MapPoint>& to, bool standing) {
    // The standing layer counts only when it is asked for and covers the whole grid; otherwise the
    // walk layer serves both for the ends and for the steps between them.
    const std::vector<uint8_t>& walk = standing && grid.standing.size() == grid.walk.size() ? grid.standing : grid.walk;
    std::vector<uint8_t> seen(grid.walk.size(), 0), goal(grid.walk.size(), 0);
    std::vector<int32_t> stack, ends;
    for (const MapPoint& p : to) cellsNear(grid, walk, p, blocked, ends);
    for (int32_t c : ends) goal[(size_t)c] = 1;
    cellsNear(grid, walk, from, blocked, stack);
    for (int32_t c : stack) seen[(size_t)c] = 1;
    while (!stack.empty()) {
        const int32_t c = stack.back();
        stack.pop_back();
        // Tested as a cell is taken off the stack, so a starting cell that is also a goal counts
        // without a step.
        if (goal[(size_t)c]) return true;
        const int32_t x = c % grid.width, y = c / grid.width;
        const int32_t nx[4] = {x + 1, x - 1, x, x}, ny[4] = {y, y, y + 1, y - 1};
        // Sides only: with (0, 0) and (1, 1) blocked, nothing steps from (1, 0) to (0, 1), so
        // footprints touching at a corner close the way between them.
        for (int k = 0; k < 4; ++k) {
            if (!grid.contains(nx[k], ny[k])) continue;
            const size_t n = grid.index(nx[k], ny[k]);
            if (!walk[n] || seen[n] || blocked[n]) continue;
            // Marked when pushed, not when taken off, so that a cell enters the stack only once.
            seen[n] = 1;
            stack.push_back((int32_t)n);
        }
    }
    return false;
}

// Footprints are marked first, because the checks on the town-hall spot, the gap and the ways
// through all read those marks. Faults are gathered rather than stopping at the first; an empty
// result means none was found, as for a wall without buildings.
std::vector<std::string> wallFaults(const WallGrid& grid, const Wall& wall, const WallSides& sides) {
    std::vector<std::string> faults;
    if (wall.buildings.empty()) return faults;
    std::vector<uint8_t> blocked(grid.walk.size(), 0);
    // Marks a footprint; `closes` false for the add-on, which is room kept free, not a wall.
    auto occupy = [&](const MapPoint& center, int32_t size, const char* what, bool closes) {
        int32_t x0 = 0, y0 = 0;
        footprintCorner(grid, center, size, x0, y0);
        // Kept per footprint, so that one with several bad cells gives one message of each sort.
        bool unbuildable = false, overlapping = false;
        for (int32_t y = y0; y < y0 + size; ++y)
            for (int32_t x = x0; x < x0 + size; ++x) {
                // Such a cell stays unmarked and does not hold up the walk searches below.
                if (!grid.buildable(x, y)) {
                    unbuildable = true;
                    continue;
                }
                uint8_t& cell = blocked[grid.index(x, y)];
                // Either mark counts, 1 for a building or 2 for an add-on's room, so two add-on
                // rooms that share a cell are reported too.
                if (cell) overlapping = true;
                cell = closes ? 1 : 2;
            }
        if (unbuildable) faults.push_back(describe(what, center) + " stands where nothing can be built");
        if (overlapping) faults.push_back(describe(what, center) + " overlaps another footprint");
    };
    // All buildings come before any add-on room, so a clash between the two is reported on the
    // add-on.
    for (const WallBuilding& b : wall.buildings) occupy(b.center, b.size, buildingName(b.type), true);
    // Every barracks keeps its add-on's room.
    for (const WallBuilding& b : wall.buildings)
        if (b.type == Barracks) occupy(addonCenter(b.center), 2, "the add-on", false);
    // Must follow the overlap checks, which need the 2s, and precede the searches, which take any
    // nonzero cell as blocked.
    for (uint8_t& cell : blocked) cell = cell == 1;  // the add-on's room is open ground

    if (wall.kind == NaturalWall) {
        bool anyPylon = false;
        for (const WallBuilding& b : wall.buildings) anyPylon |= b.type == Pylon;
        if (!anyPylon) faults.push_back("the wall has no pylon");
        for (const WallBuilding& b : wall.buildings) {
            // Without a pylon the single message above stands for all the buildings.
            if (b.type == Pylon || !anyPylon) continue;
            bool powered = false;
            for (const WallBuilding& p : wall.buildings) powered |= p.type == Pylon && powers(p.center, b.center);
            if (!powered) faults.push_back(describe(buildingName(b.type), b.center) + " is beyond every pylon's power");
        }
        if (sides.hasNatural) {
            const int32_t hx = grid.cellX(sides.naturalHall.x), hy = grid.cellY(sides.naturalHall.y);
            bool covered = false;
            // Two cells each way make the hall's 5 x 5 square: a middle cell at x = 20 covers 18
            // to 22.
            for (int32_t y = hy - 2; y <= hy + 2; ++y)
                for (int32_t x = hx - 2; x <= hx + 2; ++x)
                    covered |= grid.contains(x, y) && blocked[grid.index(x, y)];
            if (covered) faults.push_back("the wall stands on the natural's town-hall spot");
        }
    }
    if (!wall.hasGap) {
        if (reachesAny(grid, blocked, sides.start, sides.enemies))
            faults.push_back("a ground unit walks from the start location to an enemy start location");
        return faults;
    }
    const int32_t gx = grid.cellX(wall.gap.x), gy = grid.cellY(wall.gap.y);
    // The later checks compare this cell open and closed, so they mean nothing if it is already
    // shut, and the function returns here.
    if (!grid.walkable(gx, gy) || blocked[grid.index(gx, gy)]) {
        faults.push_back(describe("the gap", wall.gap) + " is no open cell");
        return faults;
    }
    // Has to run before the gap is marked below; it asks for the standing layer, unlike the
    // searches with the gap closed.
    if (!reachesAny(grid, blocked, sides.start, sides.enemies, true))
        faults.push_back("with the gap open no ground unit gets out: the wall is closed");
    blocked[grid.index(gx, gy)] = 1;
    if (reachesAny(grid, blocked, sides.start, sides.enemies))
        faults.push_back("with the gap closed a ground unit still walks to an enemy start location");
    // The gap is still closed here, so the hall must be reached from the start location without
    // passing through it; with the gap open, a hall beyond the wall could be reached as well.
    if (sides.hasNatural && !reachesAny(grid, blocked, sides.start, {sides.naturalHall}))
        faults.push_back("the natural's town hall lies outside the wall");
    return faults;
}
