// Range-tested cell questions asked by the map view.
#include "render/cell_queries.h"

bool cellFlagAt(const MapAnalysis* analysis, int x, int y, int type) {
    if (analysis == nullptr || type < 0 || type >= kPathTypeCount || !analysis->inGrid(x, y)) return false;
    // The flags hold kPathTypeCount entries per cell; a shorter array answers false instead of
    // being indexed.
    if (analysis->cellFlags.size() < (size_t)analysis->gridWidth * (size_t)analysis->gridHeight * kPathTypeCount)
        return false;
    return analysis->flag(x, y, type);
}

bool townHallFits(const MapAnalysis& analysis, const MapPoint& location) {
    // For playPointX 20 this covers columns 17 to 21. Cells beyond the grid come back false from
    // cellFlagAt, so a position too near the edge does not fit.
    for (int x = location.playPointX - 3; x <= location.playPointX + 1; ++x)
        for (int y = location.playPointY - 3; y <= location.playPointY + 1; ++y)
            if (!cellFlagAt(&analysis, x, y, BuildableMain)) return false;
    return true;
}
