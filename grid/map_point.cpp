// MapPoint construction in its three ways.
#include "grid/map_point.h"

// Derives all coordinate systems of a point at once from the shared playable origin and pixel
// scale. Results are stored, so the origin must be set before points are made.
int32_t playableLeft = 0;
int32_t playableBottom = 0;
float playableLeftF = 0.0f;
float playableBottomF = 0.0f;
int32_t pixelsPerCell = 8;
float pixelsPerCellF = 8.0f;

MapPoint MapPoint::fromMap(float x, float y) {
    MapPoint p;
    p.x = x;
    p.y = y;
    // Casts truncate toward zero: x = 10.5 gives point 11 but cell 10.
    p.pointX = (int32_t)(x + 0.5f);
    p.pointY = (int32_t)(y + 0.5f);
    p.cellX = (int32_t)x;
    p.cellY = (int32_t)y;
    p.playPointX = p.pointX - playableLeft;
    p.playPointY = p.pointY - playableBottom;
    p.playCellX = p.cellX - playableLeft;
    p.playCellY = p.cellY - playableBottom;
    p.pixelX = (int32_t)((x - playableLeftF) * pixelsPerCellF);
    p.pixelY = (int32_t)((y - playableBottomF) * pixelsPerCellF);
    return p;
}

MapPoint MapPoint::fromMapCell(int32_t cellX, int32_t cellY) {
    MapPoint p;
    p.x = (float)cellX + 0.5f;
    p.y = (float)cellY + 0.5f;
    p.pointX = kNoTerrainPoint;
    p.pointY = kNoTerrainPoint;
    p.cellX = cellX;
    p.cellY = cellY;
    // terrainLevelAt tests playPointX for this sentinel and calls fatalError on it.
    p.playPointX = kNoPlayTerrainPoint;
    p.playPointY = kNoPlayTerrainPoint;
    p.playCellX = cellX - playableLeft;
    p.playCellY = cellY - playableBottom;
    // Half a cell reaches the centre: with playableLeft 4, cell 10 gives 8 * 6 + 4 = 52, matching
    // fromMap at x = 10.5.
    p.pixelX = pixelsPerCell * p.playCellX + pixelsPerCell / 2;
    p.pixelY = pixelsPerCell * p.playCellY + pixelsPerCell / 2;
    return p;
}

MapPoint MapPoint::fromGridCell(int32_t gridX, int32_t gridY) {
    // fromMapCell subtracts the origin again, so playCellX ends up equal to gridX.
    return fromMapCell(gridX + playableLeft, gridY + playableBottom);
}
