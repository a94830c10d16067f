// Wall grids and building footprints.
#include "analysis/walls/wall_grid.h"

#include <cmath>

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
    grid.build.assign(cells, 0);
    if (map.cellFlags.size() != cells * kPathTypeCount) return grid;
    for (size_t c = 0; c < cells; ++c) {
        grid.walk[c] = map.cellFlags[c * kPathTypeCount + Ground];
        grid.build[c] = map.cellFlags[c * kPathTypeCount + Buildable];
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

MapPoint addonCenter(const MapPoint& barracks) { return MapPoint::fromMap(barracks.x + 2.5f, barracks.y - 0.5f); }

bool powers(const MapPoint& pylon, const MapPoint& structure) {
    const float dx = structure.x - pylon.x, dy = structure.y - pylon.y;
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
    static const char* const kNames[] = {"SupplyDepot", "Barracks",     "Pylon",        "Gateway",
                                         "CyberneticsCore", "Forge", "PhotonCannon", "ShieldBattery"};
    return (int)type >= 0 && (int)type < 8 ? kNames[type] : "?";
}
