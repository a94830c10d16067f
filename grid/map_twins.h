// What the twin check finds on a map whose spawns mirror each other, and the
// ground no start location reaches. Plain records owned by MapAnalysis.
#pragma once
#include <cstdint>
#include <vector>

#include "grid/map_point.h"

/// The turns and mirrors of the playable area that may carry each start
/// location onto another. Cells (x, y) count from the playable area's
/// south-west cell, W x H cells: halfTurn (W-1-x, H-1-y), mirrorX (W-1-x, y),
/// mirrorY (x, H-1-y), mirrorDiagonal (y, x), mirrorAntiDiagonal
/// (W-1-y, H-1-x), quarterTurn (W-1-y, x), a quarter turn counter-clockwise.
/// The last three need a square playable area.
enum class TwinTransform : int32_t {
    NoTransform,
    HalfTurn,
    MirrorX,
    MirrorY,
    MirrorDiagonal,
    MirrorAntiDiagonal,
    QuarterTurn,
};

/// What differs from its twin.
enum class TwinKind : int32_t {
    Walk,             ///< cells ground units cannot walk whose twins they can
    Build,            ///< cells structures cannot be placed on whose twins they can (walking alike)
    ResourceMissing,  ///< a mineral field or geyser with nothing where its twin should be
    ResourceKind,     ///< its twin is of another kind
    ResourceAmount,   ///< its twin holds another amount
    ResourceMoved,    ///< its twin lies more than 0.1 cell off
    ObjectMissing,    ///< a placed object that blocks pathing with nothing where its twin should be
    ObjectMoved,      ///< its twin lies off its place
    ObjectShape,      ///< its twin stands in place but covers other cells
};

struct TwinGroup {
    TwinKind kind = TwinKind::Walk;
    float x = 0.0f, y = 0.0f;          ///< centre [map coordinates]
    float twinX = 0.0f, twinY = 0.0f;  ///< its twin's centre (of a moved object: where that object stands)
    int32_t cells = 0;                 ///< cells of the group, or that the object covers
    std::vector<int32_t> cellList;     ///< those cells, grid cell indices (y*gridWidth + x), ascending
};

struct TwinCheck {
    TwinTransform transform = TwinTransform::NoTransform;
    /// The point the transform turns about or the mirror line runs through
    /// [map coordinates]: the playable area's centre, or half a cell beside
    /// it where the start locations and the ground stand about that point.
    float centerX = 0.0f, centerY = 0.0f;
    /// Percent of the walkable cells whose twin is walkable too, under the
    /// best transform that carries the start locations; -1 where none does.
    double agreement = -1.0;
    int32_t walkCells = 0, buildCells = 0;  ///< cells in the walk and build groups
    int32_t resources = 0, objects = 0;     ///< resource and object groups
    std::vector<TwinGroup> groups;          ///< walk groups, build groups, resources, objects
};

/// Walkable cells (rocks taken away) that no start location reaches by
/// ground even with every rock destroyed and every field mined out.
struct UnreachableGround {
    int32_t walkCells = 0;
    int32_t buildCells = 0;  ///< buildable cells among them
    std::vector<uint8_t> cell;  ///< [Size: gridWidth*gridHeight] 1: unreachable walkable cell
};
