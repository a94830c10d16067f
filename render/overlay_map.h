// The blink and siege maps: for every cell, 2 points per target in range that
// lies beyond closed ground which no line shifted by one cell gets around.
// The scores of the whole grid are cached for one mode and one analysis.
#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>

#include "grid/map_analysis.h"

/// The cache: scores of `overlayMapMode` for `overlayMapAnalysis`.
extern std::vector<float> overlayMap;  ///< [Size: gridWidth*gridHeight] index y*gridWidth + x
extern bool overlayMapBuilt;           ///< false: there is no overlay map
extern int overlayMapMode;             ///< 1 blink, 2 siege
extern const MapAnalysis* overlayMapAnalysis;

/// Rebuilds the cache unless it already holds `mode` for this analysis.
void ensureOverlayMap(const MapAnalysis& analysis, int mode);
/// Scores every cell for mode 1 (blink, 0 to 8 cells) or 2 (siege, 10 to 13 cells).
void buildOverlayMap(const MapAnalysis& analysis, int mode);
/// The score of cell (x, y) for targets from `shortest` to `longest` cells away.
float crossingScore(const MapAnalysis& analysis, int x, int y, int shortest, int longest);

/// Slope of a line from (x0, y0) to a cell dx, dy away: float(y0 - y1) / float(x0 - x1).
inline float lineSlope(int dx, int dy) { return (float)(-dy) / (float)(-dx); }

/// Calls visit(x, y) for the cells on the way from (x0, y0) toward (x1, y1),
/// the end cell excluded: column by column when the slope is below 1 (every
/// negative slope included, so a steep falling line leaves rows out), row by
/// row otherwise. A visitor returning bool stops the walk by returning false.
template <class Visit>
void walkLine(int x0, int y0, int x1, int y1, Visit&& visit) {
    constexpr bool stoppable = std::is_same<decltype(visit(0, 0)), bool>::value;
    auto call = [&](int x, int y) -> bool {
        if constexpr (stoppable)
            return visit(x, y);
        else {
            visit(x, y);
            return true;
        }
    };
    if (x0 == x1) {
        if (y0 == y1) return;
        int step = y1 > y0 ? 1 : -1;
        for (int y = y0; y != y1; y += step)
            if (!call(x0, y)) return;
        return;
    }
    if (y0 == y1) {
        int step = x1 > x0 ? 1 : -1;
        for (int x = x0; x != x1; x += step)
            if (!call(x, y0)) return;
        return;
    }
    float m = (float)(y0 - y1) / (float)(x0 - x1);
    float c = (float)y0 - (float)x0 * m;
    if (m < 1.0f) {
        int step = x1 > x0 ? 1 : -1;
        for (int x = x0; x != x1; x += step)
            if (!call(x, (int)((float)x * m + c))) return;
    } else {
        float inverse = 1.0f / m;
        int step = y1 > y0 ? 1 : -1;
        for (int y = y0; y != y1; y += step)
            if (!call((int)(((float)y - c) * inverse), y)) return;
    }
}
