// Searching for walls: sets of footprints that close a passage, found by
// placing, again and again, a footprint across the way a unit would still
// take through the passage, fewest footprints first.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "analysis/walls/wall_grid.h"

/// A footprint the search placed: its south-west grid cell and its side
/// (3 for a barracks or gateway, 2 for a depot, pylon, cannon or battery, 1
/// for the gap a natural wall leaves open).
struct WallPiece {
    int32_t x = 0, y = 0, size = 2;
};

/// A point the search's order measures from: the mean of `count` points,
/// held as the sums of twice their grid coordinates, so that it stays exact.
struct WallAnchor {
    int64_t x2 = 0, y2 = 0, count = 1;
    /// Squared distance of a point (twice its grid coordinates), times count squared.
    int64_t from(int64_t px2, int64_t py2) const {
        const int64_t dx = count * px2 - x2, dy = count * py2 - y2;
        return dx * dx + dy * dy;
    }
};

/// Distances from the three anchors, compared in turn.
struct WallOrder {
    int64_t near = 0, middle = 0, nearToo = 0;
    bool operator<(const WallOrder& o) const {
        if (near != o.near) return near < o.near;
        if (middle != o.middle) return middle < o.middle;
        return nearToo < o.nearToo;
    }
    bool operator==(const WallOrder& o) const { return near == o.near && middle == o.middle && nearToo == o.nearToo; }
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
    /// The search's order: cells and footprints nearest `near` first (the
    /// side the wall keeps), then nearest `middle` (the middle of the start
    /// locations), then nearest `nearToo`. A turn or mirror of a symmetric
    /// map keeps these distances, so twin passages are searched in twin order
    /// and get twin walls, whatever order the grid is read in.
    WallAnchor near, middle, nearToo;

    /// The order of a point given at twice its grid coordinates (a cell's
    /// centre at 2x + 1): smaller first.
    WallOrder rank(int32_t x2, int32_t y2) const;
    /// The order of a grid cell (its centre).
    WallOrder cellRank(int32_t cell) const;
};

/// Calls accept(pieces) for every closing set of pieces the problem allows,
/// fewest pieces first, until accept returns true; true then, false when
/// none was accepted (`outOfBudget` when the budget ran out on the way).
bool searchWall(const WallProblem& problem, const std::function<bool(const std::vector<WallPiece>&)>& accept,
                bool& outOfBudget);
