// Searching for walls: sets of footprints that close a passage, found by
// placing, again and again, a footprint across the way a unit would still
// take through the passage, fewest footprints first.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "analysis/wall_grid.h"

/// A footprint the search placed: its south-west grid cell and its side
/// (3 for a barracks or gateway, 2 for a depot, pylon, cannon or battery, 1
/// for the gap a natural wall leaves open).
struct WallPiece {
    int32_t x = 0, y = 0, size = 2;
};

/// The passage and what may close it.
struct WallProblem {
    const WallGrid* grid = nullptr;
    /// [Size: grid cells] where footprint cells may stand (buildable, on the
    /// wall's side and level, near the passage); an add-on needs only `addonRoom`.
    std::vector<uint8_t> room, addonRoom;
    /// [Size: grid cells] the cells the search walks: `from` cells (where a
    /// unit comes from), `to` cells (where it must not get), and the cells
    /// between them; all walkable.
    std::vector<uint8_t> walk, from, to;
    int32_t maxBig = 1, maxSmall = 4;  ///< 3 x 3 and 2 x 2 footprints
    int32_t minPieces = 1, maxPieces = 5;  ///< 3 x 3 and 2 x 2 together
    bool bigNeeded = false;  ///< exactly one 3 x 3 (a barracks, with its add-on's room)
    bool gapNeeded = false;  ///< exactly one open cell, placed as a 1 x 1 piece that the search closes
    int32_t nodeBudget = 200;   ///< sets of footprints tried per count and way at most; given up beyond
    /// Also search across the ways units take (beyond covering the narrowest
    /// cut): off for wide areas, where that search is slow to give up.
    bool acrossWays = true;
};

/// Calls accept(pieces) for every closing set of pieces the problem allows,
/// fewest pieces first, until accept returns true; true then, false when
/// none was accepted (`outOfBudget` when the budget ran out on the way).
bool searchWall(const WallProblem& problem, const std::function<bool(const std::vector<WallPiece>&)>& accept,
                bool& outOfBudget);
