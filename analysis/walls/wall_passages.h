// The passages a start location's wall must close, as the wall search takes
// them: the territory of each kind of wall, its narrowest cut's passages,
// each with the search's order and the most structures it may take.
#pragma once
#include <cstddef>
#include <vector>

#include "analysis/walls/wall_checks.h"
#include "analysis/walls/wall_territory.h"

/// The most structures of a wall: per passage eight depots and a barracks
/// (Terran); eight in all (Protoss).
constexpr int32_t kMostDepots = 8;
constexpr int32_t kMostProtoss = 8;

/// Where the walls of start location `s` keep units: its own side and its enemies'.
WallSides wallSides(const MapAnalysis& map, size_t s);

struct WallPassages {
    std::vector<WallPassage> list;  ///< in the order they are walled: the barracks' (Terran) first
    bool closable = true;           ///< false: some way out has no ground to close it
    /// Terran: the passages' problems take depots only (the first one also
    /// its barracks); Protoss: as many of any structure as the cap allows.
};

/// The passages of the wall of `kind` of start location `s`: Terran, those
/// of its home, the one the rush path takes first (its problem needs the
/// barracks); Protoss, those of its home and its natural's region, with the
/// natural's town-hall spot kept free and inside. Empty where nothing leads
/// from an enemy into them.
WallPassages wallPassages(const MapAnalysis& map, const WallGrid& grid, size_t s, WallKind kind);
