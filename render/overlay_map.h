// The blink and siege maps: for every cell, 2 points per target in range that
// lies beyond closed ground which no line shifted by one cell gets around.
// The scores of the whole grid are cached for one mode and one analysis.
#pragma once
#include <cstdint>
#include <vector>

#include "grid/map_analysis.h"
#include "render/line_walk.h"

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
