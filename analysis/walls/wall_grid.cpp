// Wall grids and building footprints.
#include "analysis/walls/wall_grid.h"

#include <cmath>

// Turns the map analysis into the cell layers that wall search and proof read, and converts
// between map positions, grid cells and footprints. Rock discs are marked first, because the layer
// pass needs them to tell a rock's covered cells from its open corners. Grid cells are map cells
// less `left` and `bottom`; conversions do not clamp, so a result can lie outside the grid and
// needs `contains` before indexing.
int32_t WallGrid::cellX(float mapX) const { return (int32_t)std::floor(mapX) - left; }
int32_t WallGrid::cellY(float mapY) const { return (int32_t)std::floor(mapY) - bottom; }

WallGrid wallGridOf(const MapAnalysis& map) {
    WallGrid grid;
    grid.left = map.playableMinPoint.pointX;
    grid.bottom = map.playableMinPoint.pointY;
    grid.width = map.gridWidth;
    grid.height = map.gridHeight;
    const size_t cells = (size_t)grid.width * (size_t)grid.height;
    grid.walk.assign(cells, 0);
    grid.standing.assign(cells, 0);
    grid.build.assign(cells, 0);
    // Without a full set of flags the grid keeps its size but stays closed in all three layers.
    if (map.cellFlags.size() != cells * kPathTypeCount) return grid;
    // The cells within the round footprint of some rock; a rock whose
    // footprint is no square keeps all of it (every cell as far as it reaches).
    std::vector<uint8_t> round(cells, 0);
    for (const MapAnalysis::Rock& rock : map.rocks) {
        const int32_t side = (int32_t)std::lround(std::sqrt((double)rock.cells));
        // 36 cells give side 6, a square; 12 give side 3, and 9 is not 12, so the whole box is
        // marked.
        const bool square = side * side == rock.cells;
        const float radius = (float)side * 0.5f + 0.1875f;
        const float gx = rock.location.x - (float)grid.left, gy = rock.location.y - (float)grid.bottom;
        for (int32_t y = (int32_t)std::floor(gy) - side - 1; y <= (int32_t)std::floor(gy) + side + 1; ++y)
            for (int32_t x = (int32_t)std::floor(gx) - side - 1; x <= (int32_t)std::floor(gx) + side + 1; ++x) {
                if (!grid.contains(x, y)) continue;
                const float dx = (float)x + 0.5f - gx, dy = (float)y + 0.5f - gy;
                // Side 6: the corner cell's centre is 3.54 away, beyond 3.1875, so it stays open.
                // Side 4: 2.12 against 2.1875, covered.
                if (!square || dx * dx + dy * dy <= radius * radius) round[grid.index(x, y)] = 1;
            }
    }
    for (int32_t y = 0; y < grid.height; ++y)
        for (int32_t x = 0; x < grid.width; ++x) {
            const size_t c = grid.index(x, y);
            grid.standing[c] = map.cellFlags[c * kPathTypeCount + Ground];
            grid.build[c] = map.cellFlags[c * kPathTypeCount + Buildable];
            // Ground that is closed only because a destructible stands on it.
            const bool rock = map.cellFlags[c * kPathTypeCount + GroundNoDestructibles] && !grid.standing[c];
            grid.walk[c] = grid.standing[c] || (rock && !round[c]);
        }
    return grid;
}

void footprintCorner(const WallGrid& grid, const MapPoint& center, int32_t size, int32_t& x, int32_t& y) {
    // Both sizes: the cell half the side below the centre, rounded to the cell.
    x = (int32_t)std::floor(center.x - (float)size * 0.5f + 0.25f) - grid.left;
    y = (int32_t)std::floor(center.y - (float)size * 0.5f + 0.25f) - grid.bottom;
}

MapPoint footprintCenter(const WallGrid& grid, int32_t x, int32_t y, int32_t size) {
    return MapPoint::fromMap((float)(x + grid.left) + (float)size * 0.5f, (float)(y + grid.bottom) + (float)size * 0.5f);
}

// For a barracks with corner (x, y) this covers cells x+3..x+4, y..y+1, the room the search
// reserves.
MapPoint addonCenter(const MapPoint& barracks) { return MapPoint::fromMap(barracks.x + 2.5f, barracks.y - 0.5f); }

bool powers(const MapPoint& pylon, const MapPoint& structure) {
    const float dx = structure.x - pylon.x, dy = structure.y - pylon.y;
    // Compared squared, so no root is needed; exactly 6.5 still powers.
    return dx * dx + dy * dy <= 6.5f * 6.5f;
}

int32_t buildingSize(WallBuildingType type) {
    switch (type) {
        case Barracks:
        case Gateway:
        case CyberneticsCore:
        case Forge: return 3;
        default: return 2;
    }
}

const char* buildingName(WallBuildingType type) {
    // Indexed by the enum's value, so the order here must follow WallBuildingType.
    static const char* const kNames[] = {"SupplyDepot", "Barracks",     "Pylon",        "Gateway",
                                         "CyberneticsCore", "Forge", "PhotonCannon", "ShieldBattery"};
    return (int)type >= 0 && (int)type < 8 ? kNames[type] : "?";
}
