// The seven cell layers, the cliff levels and the ramps of a map built from
// the game's own grids instead of the map archive's files.
#pragma once
#include <cstdint>

#include "grid/map_analysis.h"
#include "mapfiles/game_grids.h"

/// The cliff levels of a map's terrain heights: level 1 is the lowest
/// ground that ground units stand on in more than a few cells, each level
/// 16 height steps (2 units) above the one below; cells more than half a
/// level below level 1 are level 0, the holes nothing stands in.
struct GameLevels {
    int32_t lowest = 0;  ///< the height byte of level 1

    static GameLevels of(const GameGrids& grids);
    uint8_t level(uint8_t height) const;
    /// How far `height` lies from the nearest level's own height [height steps].
    int32_t offLevel(uint8_t height) const;
};

/// Whether the terrain around map cell (x, y) is no cliff: no side
/// neighbour lies more than a quarter level higher or lower. Ramps climb
/// an eighth of a level per cell, cliffs half a level or more.
bool gentleTerrain(const GameGrids& grids, int32_t x, int32_t y);

/// Fills heightLevels, cellLevels, cellFlags and the ramp bands of `analysis`
/// (whose map area is set) from a checked record: ground from the pathing
/// grid, with the cells the capture cut out under town halls, resources and
/// rocks restored where the terrain allows, building from the placement
/// grid, cliff walking across cliffs of one level. The footprints of the
/// units are stamped afterwards, as for a map archive.
void buildGameGridLayers(MapAnalysis& analysis, const GameGrids& grids);
