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
