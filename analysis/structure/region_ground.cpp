// Region ground from the layers: a resource cell is open ground once the
// resource is gone when nothing but the resource (and maybe a rock) closed it.
#include "analysis/structure/region_ground.h"

bool minedBy(const Base& base, const Resource& resource) {
    const float dx = resource.location.x - base.location.x, dy = resource.location.y - base.location.y;
    return dx * dx + dy * dy <= kMinedReach * kMinedReach;
}

void regionGround(const MapAnalysis& map, std::vector<uint8_t>& ground, std::vector<uint8_t>& resource) {
    const size_t cells = (size_t)map.gridWidth * (size_t)map.gridHeight;
    ground.assign(cells, 0);
    resource.assign(cells, 0);
    if (map.cellFlags.size() != cells * kPathTypeCount) return;
    std::vector<uint8_t> rock(cells, 0);
    for (const MapPoint& p : map.destructibleCells)
        if (map.inGrid(p)) rock[(size_t)p.playCellY * (size_t)map.gridWidth + (size_t)p.playCellX] = 1;
    for (const MapPoint& p : map.resourceCells)
        if (map.inGrid(p)) resource[(size_t)p.playCellY * (size_t)map.gridWidth + (size_t)p.playCellX] = 1;
    for (size_t c = 0; c < cells; ++c) {
        const uint8_t* flags = &map.cellFlags[c * kPathTypeCount];
        // Resources leave GroundNoResources open and close GroundNoDestructibles;
        // a rock on a resource closes both, and only the rock list tells.
        ground[c] = flags[GroundNoDestructibles] || (resource[c] && (flags[GroundNoResources] || rock[c]));
        if (!ground[c]) resource[c] = 0;
    }
}
