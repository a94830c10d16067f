// The turns and mirrors of a map's playable area, on grid cells and on
// points: what carries a cell or an object onto its twin.
#pragma once
#include <cstdint>

#include "grid/map_analysis.h"

/// "none", "halfTurn", "mirrorX", "mirrorY", "mirrorDiagonal",
/// "mirrorAntiDiagonal", "quarterTurn".
const char* twinTransformName(TwinTransform transform);
/// "walk", "build", "resourceMissing", "resourceKind", "resourceAmount",
/// "resourceMoved", "objectMissing", "objectMoved", "objectShape".
const char* twinKindName(TwinKind kind);

/// One transform on one map's grid, about a centre that lies on the
/// playable area's centre or half a cell beside it (kept doubled, so that
/// it is whole).
struct TwinMapping {
    TwinTransform transform = TwinTransform::NoTransform;
    int32_t width = 0, height = 0;     ///< grid size [cells]
    float left = 0.0f, bottom = 0.0f;  ///< playable origin [map coordinates]
    int32_t centerX2 = 0, centerY2 = 0;  ///< twice the centre, from the grid's south-west corner [cells]

    /// About the playable area's centre.
    static TwinMapping of(const MapAnalysis& map, TwinTransform transform);
    /// About the centre that `check` found.
    static TwinMapping of(const MapAnalysis& map, const TwinCheck& check);
    /// Whether the transform carries the playable area onto itself about
    /// this centre: the diagonals and the quarter turn need it square (our
    /// playable area may be one cell wider than the game's) and a centre
    /// whose doubled coordinates are both odd or both even; none carries nothing.
    bool fits() const;
    /// Whether it is its own inverse (all but the quarter turn).
    bool selfInverse() const { return transform != TwinTransform::QuarterTurn; }
    /// Whether it swaps the axes (the diagonals and the quarter turn).
    bool swapsAxes() const;
    /// The twin of grid cell (x, y); false where it lies outside the grid.
    bool cell(int32_t x, int32_t y, int32_t& tx, int32_t& ty) const;
    /// The transform on cells as whole numbers: the twin of (x, y) is
    /// (a[0] x + a[1] y + a[2], a[3] x + a[4] y + a[5]), the same as cell's.
    void cellCoefficients(int32_t a[6]) const;
    /// The same on a cell index (y*width + x); -1 outside the grid.
    int32_t cell(int32_t index) const;
    /// The cell whose twin is `index`; -1 outside the grid.
    int32_t inverseCell(int32_t index) const;
    /// The twin of a position [map coordinates].
    void point(float x, float y, float& tx, float& ty) const;
    /// The centre [map coordinates].
    float centerX() const { return left + 0.5f * (float)centerX2; }
    float centerY() const { return bottom + 0.5f * (float)centerY2; }
};

// Inline: the twin check looks up a twin for every cell of the grid.
inline void TwinMapping::cellCoefficients(int32_t a[6]) const {
    // Cell centres go to cell centres: (x + 0.5) about the centre c is
    // 2c - x - 0.5, the cell 2c - 1 - x; across the diagonal through c,
    // x + 0.5 - cx = y + 0.5 - cy.
    const int32_t sum = (centerX2 + centerY2) / 2, difference = (centerX2 - centerY2) / 2;
    auto set = [&](int32_t xx, int32_t xy, int32_t x0, int32_t yx, int32_t yy, int32_t y0) {
        a[0] = xx, a[1] = xy, a[2] = x0, a[3] = yx, a[4] = yy, a[5] = y0;
    };
    set(1, 0, 0, 0, 1, 0);  // none: each cell its own twin
    switch (transform) {
        case TwinTransform::NoTransform: break;
        case TwinTransform::HalfTurn: set(-1, 0, centerX2 - 1, 0, -1, centerY2 - 1); break;
        case TwinTransform::MirrorX: set(-1, 0, centerX2 - 1, 0, 1, 0); break;
        case TwinTransform::MirrorY: set(1, 0, 0, 0, -1, centerY2 - 1); break;
        case TwinTransform::MirrorDiagonal: set(0, 1, difference, 1, 0, -difference); break;
        case TwinTransform::MirrorAntiDiagonal: set(0, -1, sum - 1, -1, 0, sum - 1); break;
        case TwinTransform::QuarterTurn: set(0, -1, sum - 1, 1, 0, -difference); break;
    }
}

inline bool TwinMapping::cell(int32_t x, int32_t y, int32_t& tx, int32_t& ty) const {
    int32_t a[6];
    cellCoefficients(a);
    tx = a[0] * x + a[1] * y + a[2];
    ty = a[3] * x + a[4] * y + a[5];
    return tx >= 0 && ty >= 0 && tx < width && ty < height;
}

inline int32_t TwinMapping::cell(int32_t index) const {
    int32_t tx = 0, ty = 0;
    if (index < 0 || !cell(index % width, index / width, tx, ty)) return -1;
    return ty * width + tx;
}
