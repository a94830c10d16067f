// The cell grid as text for bot authors and map makers: the seven PathType
// layers as rows of '1' (open) and '0' (blocked), north row first.
#pragma once
#include <string>
#include <vector>

#include "grid/map_analysis.h"

/// Names of the seven layers in PathType order, as the export writes them.
extern const char* const kPathTypeNames[kPathTypeCount];

/// One layer as H rows of W characters, '1' open and '0' blocked, north row
/// first: the rows of the text export and of the JSON report's grids.
std::vector<std::string> gridLayerRows(const MapAnalysis& map, int type);

/// The whole export: "# tessary grid 1: W H LEFT BOTTOM", then per layer a
/// "layer <name>" line and H rows of W characters; every line ends with LF.
std::string gridExportText(const MapAnalysis& map);
/// Writes gridExportText to `path`; 0 or -1.
int writeGridExport(const MapAnalysis& map, const std::string& path);

/// The regions export: "# tessary regions 1: W H LEFT BOTTOM" (the grid of
/// gridExportText), then H rows, north row first, of W space-separated
/// integers: each cell's region id, -1 where the cell is in no region.
std::string regionExportText(const MapAnalysis& map);
/// Writes regionExportText to `path`; 0 or -1.
int writeRegionExport(const MapAnalysis& map, const std::string& path);
