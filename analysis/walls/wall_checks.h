// The proof of a wall, on whichever grid it is held against (ours, or the
// game's): what is wrong with it, one line per fault; nothing when it holds.
#pragma once
#include <string>
#include <vector>

#include "analysis/walls/wall_grid.h"

/// Where a wall's two sides are.
struct WallSides {
    MapPoint start;                 ///< the start location: the side the wall keeps
    std::vector<MapPoint> enemies;  ///< the other start locations: the side it keeps out
    bool hasNatural = false;
    MapPoint naturalHall;           ///< the natural's town-hall centre: inside and free (natural walls)
};

/// True when a side-step search from the walkable cells near `from` (within
/// four cells) reaches a cell near one of `to`, through cells not `blocked`:
/// walkable cells of grid.walk, or of grid.standing with `standing`.
bool reachesAny(const WallGrid& grid, const std::vector<uint8_t>& blocked, const MapPoint& from,
                const std::vector<MapPoint>& to, bool standing = false);

/// Faults of `wall`, checked with side steps only (a unit passes between two
/// footprints only where they share no side and no corner):
/// - every footprint cell (and every barracks' add-on's) can be built on, none overlap;
/// - with the buildings standing (and the gap closed) no cell near the start
///   location reaches a cell near an enemy start location, rocks or not;
/// - a natural wall: with its gap open one does, rocks standing; every other structure stands
///   within power of a pylon; the natural's town-hall spot is free and
///   reached from the start.
std::vector<std::string> wallFaults(const WallGrid& grid, const Wall& wall, const WallSides& sides);
