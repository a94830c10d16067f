// The list of the last maps opened, in the empty view under the hint text:
// one row per map (its file name, then its folder), the latest first, each
// opening its map when clicked.
#pragma once
#include <string>
#include <vector>

#include "render/view_placement.h"

struct RecentMapRow {
    std::string path;  ///< the map's absolute path
    PixelArea area;    ///< where the row lies in the window
};

/// The rows for the remembered recent maps; none while a map is shown.
std::vector<RecentMapRow> recentMapRows();
/// The map of the row under window point (x, y), "" for none.
std::string recentMapAt(int x, int y);
/// Draws the list's title and rows, the one under the pointer lit.
void drawRecentMaps();
