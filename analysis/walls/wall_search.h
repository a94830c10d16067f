// Searching for walls: the fewest footprints that close a passage, by an
// exact search. Every closing set must cover a cell of every way units
// still take, so the search places, again and again, one of the footprints
// that cover a cell of one such way; a bound from the narrowest cut left
// cuts off every branch that cannot close within the count, and each
// footprint, once tried, is left out of the branches after it, so that no
// set is tried twice. Counts go up one by one, so the first wall found has
// the fewest structures (then the fewest 3 x 3 ones, so the fewest cells).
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

/// One passage and what may close it.
struct WallProblem {
    const WallGrid* grid = nullptr;
    std::vector<int32_t> cells;  ///< the cells the search walks (`walk`), ascending grid indices
    /// [Size: grid cells] where footprint cells may stand (`room`), where an
    /// add-on may (`addonRoom`), where the gap may (`gapRoom`); the cells the
    /// search walks (`walk`): `from` cells (where a unit comes from), `to`
    /// cells (where it must not get), and the cells between them.
    std::vector<uint8_t> room, addonRoom, gapRoom, walk, from, to;
    /// [Size: grid cells] the walked cells units pass when a game starts
    /// (rocks standing): the way out through a gap must keep to them.
    std::vector<uint8_t> standing;
    int32_t maxBig = 1, maxSmall = 8;  ///< 3 x 3 and 2 x 2 footprints
    int32_t maxStructures = 9;         ///< 3 x 3 and 2 x 2 together, with any the wall adds (pylons)
    bool bigNeeded = false;  ///< exactly one 3 x 3 (the barracks)
    bool addons = false;     ///< every 3 x 3 keeps its add-on's room: the 2 x 2 east of its lower two rows
    bool gapNeeded = false;  ///< exactly one open cell, placed as a 1 x 1 piece that the search closes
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

/// A closing set the search offers for acceptance.
class WallLeaf {
public:
    virtual ~WallLeaf() = default;
    /// Its pieces (the gap among them, as a 1 x 1 piece).
    virtual const std::vector<WallPiece>& pieces() const = 0;
    /// How many structures the wall may still add (pylons to power it) within the count.
    virtual int32_t spare() const = 0;
    /// Whether one more 2 x 2 footprint fits there (room, and free).
    virtual bool fits(const WallPiece& piece) const = 0;
    /// With `more` footprints standing too, whether units still pass through the gap.
    virtual bool gapStaysOpen(const std::vector<WallPiece>& more) const = 0;
    /// The search's order of a point given at twice its grid coordinates.
    virtual WallOrder rank(int32_t x2, int32_t y2) const = 0;
};

/// Calls accept for every closing set the problem allows, fewest structures
/// first (a set that needs `n` pieces and `k` added structures counts n + k),
/// then fewest 3 x 3 pieces, then in the search's order, until accept
/// returns true; true then. False when no set of at most maxStructures is
/// accepted: every one was tried or shown by the bound not to close.
bool searchWall(const WallProblem& problem, const std::function<bool(const WallLeaf&)>& accept);

/// The fewest structures that can close the passage, by its narrowest cut
/// (a lower bound of every wall's count), or -1 where no footprints can.
int32_t wallLowerBound(const WallProblem& problem);
