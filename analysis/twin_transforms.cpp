// The twin transforms on cells and points.
#include "analysis/twin_transforms.h"

#include <cmath>
#include <cstdlib>

const char* twinTransformName(TwinTransform transform) {
    switch (transform) {
        case TwinTransform::NoTransform: return "none";
        case TwinTransform::HalfTurn: return "halfTurn";
        case TwinTransform::MirrorX: return "mirrorX";
        case TwinTransform::MirrorY: return "mirrorY";
        case TwinTransform::MirrorDiagonal: return "mirrorDiagonal";
        case TwinTransform::MirrorAntiDiagonal: return "mirrorAntiDiagonal";
        case TwinTransform::QuarterTurn: return "quarterTurn";
    }
    // Reached only by a value that matches no enumerator.
    return "none";
}

const char* twinKindName(TwinKind kind) {
    switch (kind) {
        case TwinKind::Walk: return "walk";
        case TwinKind::Build: return "build";
        case TwinKind::ResourceMissing: return "resourceMissing";
        case TwinKind::ResourceKind: return "resourceKind";
        case TwinKind::ResourceAmount: return "resourceAmount";
        case TwinKind::ResourceMoved: return "resourceMoved";
        case TwinKind::ObjectMissing: return "objectMissing";
        case TwinKind::ObjectMoved: return "objectMoved";
        case TwinKind::ObjectShape: return "objectShape";
    }
    return "walk";
}

// The centre is kept doubled so that it stays a whole number: a grid 5 cells wide has its centre
// at 2.5, held as 5. Adding 1 to it moves the centre by half a cell.
TwinMapping TwinMapping::of(const MapAnalysis& map, TwinTransform transform) {
    TwinMapping mapping;
    mapping.transform = transform;
    mapping.width = map.gridWidth;
    mapping.height = map.gridHeight;
    mapping.left = (float)map.playableMinPoint.pointX;
    mapping.bottom = (float)map.playableMinPoint.pointY;
    mapping.centerX2 = map.gridWidth;
    mapping.centerY2 = map.gridHeight;
    return mapping;
}

// Rebuilds the mapping from a stored check, whose centre is in map coordinates and may be shifted
// from the grid's own. With left 10 and centerX 42.5 the doubled centre is 65; rounding absorbs
// float error.
TwinMapping TwinMapping::of(const MapAnalysis& map, const TwinCheck& check) {
    TwinMapping mapping = of(map, check.transform);
    mapping.centerX2 = (int32_t)std::lround(2.0f * (check.centerX - mapping.left));
    mapping.centerY2 = (int32_t)std::lround(2.0f * (check.centerY - mapping.bottom));
    return mapping;
}

bool TwinMapping::fits() const {
    if (transform == TwinTransform::NoTransform || width <= 0 || height <= 0) return false;
    if (!swapsAxes()) return true;
    // An odd sum would put cell centres on cell borders: with doubled centres 65 and 64 the
    // difference in point() is 0.5, and 2.5 would land on 3.0.
    return std::abs(width - height) <= 1 && (centerX2 + centerY2) % 2 == 0;
}

bool TwinMapping::swapsAxes() const {
    return transform == TwinTransform::MirrorDiagonal || transform == TwinTransform::MirrorAntiDiagonal ||
           transform == TwinTransform::QuarterTurn;
}

// Differs from cell() only for the quarter turn, where the cell mapped onto this one is not the
// cell this one maps to.
int32_t TwinMapping::inverseCell(int32_t index) const {
    if (selfInverse()) return cell(index);
    // Three quarter turns undo one.
    return cell(cell(cell(index)));
}

void TwinMapping::point(float x, float y, float& tx, float& ty) const {
    // Positions relative to the playable area's south-west corner.
    const float px = x - left, py = y - bottom, cx2 = (float)centerX2, cy2 = (float)centerY2;
    // Centre x plus centre y, and centre x minus centre y. A quarter turn about the centre gives
    // rx = cx - (py - cy) = sum - py and ry = cy + (px - cx) = px - difference.
    const float sum = 0.5f * (cx2 + cy2), difference = 0.5f * (cx2 - cy2);
    // Starting from the point itself lets the mirrors change one axis and leave the other.
    float rx = px, ry = py;
    switch (transform) {
        case TwinTransform::NoTransform: break;
        case TwinTransform::HalfTurn: rx = cx2 - px; ry = cy2 - py; break;
        case TwinTransform::MirrorX: rx = cx2 - px; break;
        case TwinTransform::MirrorY: ry = cy2 - py; break;
        case TwinTransform::MirrorDiagonal: rx = py + difference; ry = px - difference; break;
        case TwinTransform::MirrorAntiDiagonal: rx = sum - py; ry = sum - px; break;
        // Counter-clockwise: with both doubled centres 64, (10.5, 2.5) goes to (61.5, 10.5).
        case TwinTransform::QuarterTurn: rx = sum - py; ry = px - difference; break;
    }
    tx = rx + left;
    ty = ry + bottom;
}
