// MapPoint: one position in every coordinate system of the map at once, and
// the process-wide playable origin that every conversion uses.
#pragma once
#include <cstdint>

/// Playable origin of the current map in cells, set by the MapInfo reader.
extern int32_t playableLeft;
extern int32_t playableBottom;
extern float playableLeftF;
extern float playableBottomF;
/// Scale of the pixel fields of MapPoint: 8 pixels per cell.
extern int32_t pixelsPerCell;
extern float pixelsPerCellF;

/// Sentinels for fields that do not apply to how a point was made.
constexpr int32_t kNoTerrainPoint = -12345;      ///< pointX/pointY of a point made from a cell
constexpr int32_t kNoPlayTerrainPoint = -34567;  ///< playPointX/Y of a point made from a cell
constexpr int32_t kNoCell = -23456;              ///< cellX/Y of a terrain-point-kind point
constexpr int32_t kNoPlayCell = -45678;          ///< playCellX/Y of a terrain-point-kind point

struct MapPoint {
    float x = 0.0f;  ///< map x [Units: cells]
    float y = 0.0f;  ///< map y, growing upward [Units: cells]
    int32_t pointX = kNoTerrainPoint;  ///< nearest terrain point (absolute)
    int32_t pointY = kNoTerrainPoint;
    int32_t cellX = kNoCell;  ///< map cell (absolute)
    int32_t cellY = kNoCell;
    int32_t playPointX = kNoPlayTerrainPoint;  ///< pointX - playableLeft
    int32_t playPointY = kNoPlayTerrainPoint;
    int32_t playCellX = kNoPlayCell;  ///< grid column: cellX - playableLeft
    int32_t playCellY = kNoPlayCell;  ///< grid row: cellY - playableBottom
    int32_t pixelX = 0;  ///< position in an 8-pixels-per-cell image of the playable area
    int32_t pixelY = 0;  ///< counted upward like y

    /// From map coordinates (objects and positions read from map files).
    static MapPoint fromMap(float x, float y);
    /// From an absolute map cell: the cell centre, no terrain point.
    static MapPoint fromMapCell(int32_t cellX, int32_t cellY);
    /// From a grid cell (playable-relative).
    static MapPoint fromGridCell(int32_t gridX, int32_t gridY);
};
