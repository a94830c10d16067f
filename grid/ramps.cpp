// Ramps of t3Terrain.xml: reading a ramp's corner points and cutting the ramp
// into the cell flags.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <pugixml.hpp>

#include "log/log.h"
#include "grid/terrain.h"

namespace {
/// Corner coordinates beyond this are not map positions [cells]; refused
/// before any float-to-integer conversion could overflow.
constexpr float kMaxCoordinate = 1.0e6f;
/// Longest straight walk and diagonal iteration budget [steps].
constexpr int kMaxStraightSteps = 1000;
constexpr int kMaxDiagonalIterations = 999;

struct Offset {
    int32_t x, y;
};
struct RampDirection {
    Offset step, side, offset, half;  ///< half: diagonal ramps only
};
const RampDirection kDirections[8] = {
    {{-1, 0}, {0, -1}, {-1, -1}, {0, 0}},   {{1, 0}, {0, 1}, {0, 0}, {0, 0}},
    {{0, 1}, {-1, 0}, {-1, 0}, {0, 0}},     {{0, -1}, {1, 0}, {0, -1}, {0, 0}},
    {{-1, 1}, {-1, -1}, {-1, -1}, {-1, 0}}, {{-1, -1}, {1, -1}, {0, -1}, {0, -1}},
    {{1, 1}, {-1, 1}, {-1, 0}, {0, 1}},     {{1, -1}, {1, 1}, {0, 0}, {1, 0}},
};

float snapToWhole(float v) {
    const float up = std::ceil(v), down = std::floor(v);
    if (up - v <= 0.1f) return up;
    if (v - down <= 0.1f) return down;
    return v;
}

/// The "c=(x, y)" group of a ramp corner text, snapped; false when absent or not numbers.
bool readRampCorner(const char* text, float& x, float& y) {
    const char* group = text ? std::strstr(text, "c=(") : nullptr;
    if (!group) return false;
    if (std::sscanf(group + 3, "%e, %e", &x, &y) != 2) return false;
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > kMaxCoordinate || std::fabs(y) > kMaxCoordinate)
        return false;
    x = snapToWhole(x);
    y = snapToWhole(y);
    return true;
}

/// Cell edits on grid cells; each skips cells outside the grid.
struct RampCells {
    MapAnalysis& map;
    bool haveFlags;
    int32_t band;  ///< this ramp's number, written into rampBandOfCell for every cell it opens

    uint8_t* at(int32_t x, int32_t y) {
        return haveFlags && map.inGrid(x, y) ? &map.cellFlags[MapAnalysis::cellTypeIndex(x, y, map.gridWidth, 0)] : nullptr;
    }
    /// Walkable but not buildable.
    void openForMovement(int32_t x, int32_t y) {
        if (uint8_t* c = at(x, y)) {
            for (int t = 0; t < kPathTypeCount; ++t) c[t] = 1;
            c[Buildable] = c[BuildableMain] = 0;
            map.rampBandOfCell[(size_t)y * (size_t)map.gridWidth + (size_t)x] = band;
        }
    }
    void openFully(int32_t x, int32_t y) {
        if (uint8_t* c = at(x, y)) {
            for (int t = 0; t < kPathTypeCount; ++t) c[t] = 1;
            map.rampBandOfCell[(size_t)y * (size_t)map.gridWidth + (size_t)x] = band;
        }
    }
    void wall(int32_t x, int32_t y) {
        if (uint8_t* c = at(x, y))
            c[GroundNoDestructibles] = c[Ground] = c[GroundNoResources] = c[Buildable] = c[BuildableMain] = 0;
    }
};
}  // namespace

MapPoint parseRampPoint(const char* text) {
    float x = 0.0f, y = 0.0f;
    if (!readRampCorner(text, x, y)) return MapPoint::fromMap(-1.0f, -1.0f);  // outside every map
    return MapPoint::fromMap(x, y);
}

void MapAnalysis::applyRamp(const pugi::xml_node& ramp) {
    const pugi::xml_attribute dirAttribute = ramp.attribute("dir");
    const pugi::xml_attribute leftAttribute = ramp.attribute("leftLo");
    const pugi::xml_attribute rightAttribute = ramp.attribute("rightLo");
    const char* dirText = dirAttribute ? dirAttribute.value() : nullptr;
    const char* leftText = leftAttribute ? leftAttribute.value() : nullptr;
    const char* rightText = rightAttribute ? rightAttribute.value() : nullptr;
    if (!dirText || !leftText || !rightText) {
        logWarning("Unexpected ramp definition, ignoring.\n");
        return;
    }
    const long dir = std::strtol(dirText, nullptr, 10);
    float lx = 0.0f, ly = 0.0f, rx = 0.0f, ry = 0.0f;
    if (dir < 0 || dir > 7 || !readRampCorner(leftText, lx, ly) || !readRampCorner(rightText, rx, ry)) {
        logWarning("Unexpected ramp data, ignoring.\n");
        return;
    }
    const RampDirection& d = kDirections[dir];
    const MapPoint leftLo = MapPoint::fromMap(lx, ly), rightLo = MapPoint::fromMap(rx, ry);
    const int32_t lX = leftLo.cellX + d.offset.x - playableLeft, lY = leftLo.cellY + d.offset.y - playableBottom;
    const int32_t rX = rightLo.cellX + d.offset.x - playableLeft, rY = rightLo.cellY + d.offset.y - playableBottom;
    const int32_t cx = d.step.x, cy = d.step.y, sx = d.side.x, sy = d.side.y, hx = d.half.x, hy = d.half.y;
    const bool haveFlags = cellFlags.size() == (size_t)gridWidth * (size_t)gridHeight * kPathTypeCount;
    if (haveFlags && rampBandOfCell.empty()) rampBandOfCell.assign((size_t)gridWidth * (size_t)gridHeight, -1);
    RampCells cells{*this, haveFlags, rampBandCount++};

    if (dir <= 3) {  // straight: a band four cells deep along the low edge
        cells.wall(lX - cx, lY - cy);
        cells.wall(lX - cx - sx, lY - cy - sy);
        int32_t px = lX, py = lY;
        for (int steps = 0; steps < kMaxStraightSteps && (px != rX || py != rY); ++steps) {
            cells.openForMovement(px, py);
            cells.openFully(px + sx, py + sy);
            cells.openForMovement(px - sx, py - sy);
            cells.openForMovement(px - 2 * sx, py - 2 * sy);
            px += cx;
            py += cy;
        }
        cells.wall(px, py);
        cells.wall(px - sx, py - sy);
        return;
    }

    // Diagonal: a staircase through both orthogonal cells of every step.
    cells.wall(lX - hx, lY - hy);
    cells.wall(lX - hx - sx, lY - hy - sy);
    cells.wall(lX - 2 * hx, lY - 2 * hy);
    cells.wall(lX - 2 * hx + sx, lY - 2 * hy + sy);
    auto openColumn = [&](int32_t x, int32_t y) {  // P, P + S, P - S, P - 2S
        cells.openForMovement(x, y);
        cells.openForMovement(x + sx, y + sy);
        cells.openForMovement(x - sx, y - sy);
        cells.openForMovement(x - 2 * sx, y - 2 * sy);
    };
    auto openHalfColumn = [&](int32_t x, int32_t y) {  // Q, Q + S, Q + 2S, Q - S, Q - 2S
        openColumn(x, y);
        cells.openForMovement(x + 2 * sx, y + 2 * sy);
    };
    // The game's ramp ends are a cell wider than the walk: of the first and
    // the last column only the cell on the high side (P + S) can be walked.
    auto endColumn = [&](int32_t x, int32_t y) {
        cells.openForMovement(x + sx, y + sy);
        cells.wall(x, y);
        cells.wall(x - sx, y - sy);
        cells.wall(x - 2 * sx, y - 2 * sy);
    };
    endColumn(lX, lY);
    int32_t qx = lX + hx - sx, qy = lY + hy - sy;
    openHalfColumn(qx, qy);
    int32_t px = qx + hx, py = qy + hy;
    for (int iterations = 0; px != rX || py != rY; ++iterations) {
        if (iterations == kMaxDiagonalIterations) {
            // The end cell is not on the ramp's diagonal: keep what was opened.
            logWarning("Ramp algorithm failed.\n");
            return;
        }
        openColumn(px, py);
        qx = px + hx - sx;
        qy = py + hy - sy;
        openHalfColumn(qx, qy);
        px = qx + hx;
        py = qy + hy;
    }
    endColumn(px, py);
    qx = px + hx;
    qy = py + hy;
    cells.wall(qx - sx, qy - sy);
    cells.wall(qx - 2 * sx, qy - 2 * sy);
    cells.wall(qx - 2 * sx + hx, qy - 2 * sy + hy);
    cells.wall(qx - sx + hx, qy - sy + hy);
}
