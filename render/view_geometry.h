// Where things land in the map texture: 4 pixels per grid cell, the grid's
// left edge at x 16 and its top row at y 164, row 0 at the bottom.
#pragma once
#include "grid/map_analysis.h"

struct ViewGeometry {
    int gridWidth = 0;           ///< W [Units: cells]
    int gridHeight = 0;          ///< H [Units: cells]
    float playableMinX = 0.0f;   ///< playableMinPoint.x [Units: cells]
    int playableMinYInt = 0;     ///< (int)playableMinPoint.y

    static ViewGeometry of(const MapAnalysis& analysis) {
        ViewGeometry g;
        g.gridWidth = analysis.gridWidth;
        g.gridHeight = analysis.gridHeight;
        g.playableMinX = analysis.playableMinPoint.x;
        g.playableMinYInt = (int)analysis.playableMinPoint.y;
        return g;
    }
    /// Left edge of grid column i [Units: texture pixels].
    static int cellX0(int i) { return 16 + 4 * i; }
    /// Top edge of grid row j [Units: texture pixels].
    int cellY0(int j) const { return 160 + 4 * (gridHeight - j); }
    /// Grid cell drawn at texture pixel (x, y); false outside the grid.
    bool cellAt(float x, float y, int& i, int& j) const {
        if (x < 16.0f || y < 164.0f) return false;
        i = (int)((x - 16.0f) / 4.0f);
        j = gridHeight - (int)((y - 160.0f) / 4.0f);
        return i < gridWidth && j >= 0 && j < gridHeight;
    }
    /// Texture x of the integer map x coordinate X (a terrain point's pointX).
    int viewX(int X) const { return 4 * (int)((float)X - playableMinX + 1.0f) + 16; }
    /// Texture y of the integer map y coordinate Y.
    int viewY(int Y) const { return 4 * (playableMinYInt + gridHeight - Y) + 164; }
};
