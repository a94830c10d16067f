// The map's structure as bot authors and map makers think of it: regions of
// ground joined by chokes, the ramps between cliff levels, and the wall-offs
// of each start location. Plain records, owned by MapAnalysis and referring
// to each other by index.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "grid/map_point.h"

/// A connected part of the ground (no destructibles): an open area, a base's
/// surroundings, a plateau.
struct Region {
    int32_t cells = 0;             ///< number of cells
    int32_t level = 0;             ///< the cliff level most of its cells stand on
    int32_t centerCell = -1;       ///< grid cell index (y*gridWidth + x) of its most open cell
    std::vector<int32_t> bases;    ///< indices into MapAnalysis::bases whose town hall stands in it
    int32_t startLocation = -1;    ///< index into startLocations standing in it, -1 for none
    std::vector<int32_t> chokes;   ///< indices into MapAnalysis::chokes on its border, ascending
    /// Ground units of some start location get there once rocks and resources
    /// are cleared; false for an island of ground no start location stands on.
    bool reachable = true;
};

/// The boundary between two regions: a line of cells across the passage,
/// from one blocked side to the other.
struct Choke {
    int32_t regions[2] = {-1, -1};  ///< the two regions, ascending
    std::vector<int32_t> cells;     ///< grid cell indices of the line, from ends[0] to ends[1]
    MapPoint ends[2];               ///< where the line meets the blocked sides [map coordinates]
    MapPoint center;                ///< halfway between the ends
    float width = 0.0f;             ///< distance of the ends [Units: cells]
    int32_t ramp = -1;              ///< index into MapAnalysis::ramps when the choke is a ramp's top edge
    bool rocks = false;             ///< destructible rocks or debris stand on the line at the start of a game
    /// Mineral fields or geysers close the passage at the start of a game:
    /// it opens once they are mined out.
    bool minerals = false;
};

/// A ramp of the terrain: walkable cells joining two cliff levels.
struct Ramp {
    int32_t upperLevel = 0, lowerLevel = 0;
    std::vector<int32_t> cells;  ///< grid cell indices, ascending
    std::vector<int32_t> upper;  ///< ramp cells beside the upper level's ground, ascending
    std::vector<int32_t> lower;  ///< ramp cells beside the lower level's ground, ascending
    MapPoint top, bottom;        ///< centres of the upper and lower edge [map coordinates]
};

/// The structures walls are made of. Sizes: 2 x 2 for depots, pylons,
/// cannons and batteries; 3 x 3 for barracks, gateways, cores and forges.
enum WallBuildingType : int32_t {
    SupplyDepot,
    Barracks,
    Pylon,
    Gateway,
    CyberneticsCore,
    Forge,
    PhotonCannon,
    ShieldBattery,
};

struct WallBuilding {
    WallBuildingType type = SupplyDepot;
    MapPoint center;  ///< whole (x, y) for 2 x 2, (x.5, y.5) for 3 x 3 [map coordinates]
    int32_t size = 2;  ///< side [Units: cells]
};

enum WallKind : int32_t { MainRampWall, NaturalWall };

/// A wall-off of one start location, proved on the grid it was found on: the
/// Terran wall that seals the home (depots and a barracks at the main ramp's
/// top, a group more per other way out; sealed with the depots raised and
/// the add-ons not built) or the Protoss wall that closes the home and the
/// natural (3 x 3 and 2 x 2 structures, each within power of a pylon, one
/// cell left open). No buildings: none was found, and `reason` says why.
struct Wall {
    int32_t startLocation = -1;
    WallKind kind = MainRampWall;
    std::vector<WallBuilding> buildings;
    bool hasAddon = false;
    /// Centre of the first barracks' add-on (Terran); every barracks keeps
    /// the room of its own, at its centre + (2.5, -0.5).
    MapPoint addon;
    bool hasGap = false;
    MapPoint gap;    ///< centre of the one open cell (Protoss)
    int32_t groups = 0;  ///< passages the wall closes: one group of buildings each
    std::string reason;
};
