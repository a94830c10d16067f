// Powering a natural wall: which of its 2 x 2 structures are pylons, and
// the pylons it must add, so that every other structure stands within 6.5
// cells of a pylon's centre.
#pragma once
#include <vector>

#include "analysis/walls/wall_search.h"

/// One passage's part of a natural wall, named: pylons first.
struct PoweredWall {
    std::vector<WallBuilding> buildings;
    std::vector<WallPiece> pieces;  ///< every footprint, the gap's and the pylons added too
    bool hasGap = false;
    MapPoint gap;
};

/// Names the leaf's pieces as Protoss structures and powers them with the
/// fewest pylons added (at most the leaf's spare, each where a 2 x 2 fits and
/// the gap, where `gap`, stays open), then with the fewest of its own 2 x 2
/// pieces made pylons; the `pylons` of other passages' parts power too.
/// False where no such choice powers them all.
bool powerWall(const WallLeaf& leaf, const WallGrid& grid, bool gap, const std::vector<MapPoint>& pylons,
               PoweredWall& out);
