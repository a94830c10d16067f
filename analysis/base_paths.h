// The base-to-base paths shown in the map view, already in view pixels.
#pragma once
#include <string>
#include <vector>

#include "grid/map_analysis.h"

/// The chosen paths and their labels; the window's application object holds one.
struct PathData {
    std::vector<MapPoint> groundPath;  ///< end base back to start base; x, y in view pixels
    std::vector<MapPoint> cwalkPath;
    std::vector<MapPoint> airPath;     ///< the two ends, start first
    float groundPathLength = 0.0f;     ///< [Units: cells] kUnreachable when unreachable
    float cwalkPathLength = 0.0f;
    float airPathLength = 0.0f;
    std::string fromLabel, toLabel;
    std::string fromKindText, toKindText;  ///< "main", "nat" or "3rd"
};

/// View pixel of a map position for the map texture (4 pixels per cell).
float viewPixelX(const MapAnalysis& analysis, float x);
float viewPixelY(const MapAnalysis& analysis, float y);

/// Paths between base kind fromKind (0 main, 1 nat, 2 3rd) of start location
/// fromIndex and toKind of toIndex; keeps the previous paths when an end base is missing.
void computePath(PathData& paths, MapAnalysis& analysis, int fromIndex, int fromKind, int toIndex, int toKind);
/// Appends the path nodes (end to start) to `list`; returns the length.
float tracePath(MapAnalysis& analysis, const MapPoint& from, const MapPoint& to, PathType type,
                std::vector<MapPoint>& list);
