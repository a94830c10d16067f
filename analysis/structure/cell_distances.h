// Ground distances over the cells of one layer, for the structure steps that
// only need to know which way a unit goes: side steps cost 5, diagonal steps
// 7 (1/5 cell), and a diagonal step needs both cells beside it open.
#pragma once
#include <cstdint>
#include <vector>

#include "grid/map_analysis.h"

constexpr int32_t kFarCells = INT32_MAX;  ///< distance of a cell no source reaches

/// Distances from the nearest of `sources` (grid cell indices) to every cell
/// of the grid open in `layer` [Units: 1/5 cell]; kFarCells elsewhere.
void cellDistances(const MapAnalysis& map, PathType layer, const std::vector<int32_t>& sources,
                   std::vector<int32_t>& distance);

/// Walks a shortest way back from grid cell `cell` to the nearest source of
/// `distance` (made by cellDistances on `layer`), calling visit(cell) for
/// every cell on it from `cell` on, until visit returns false or a source is
/// reached. Of equally short ways it takes the first in step order.
template <typename Visit>
void walkBack(const MapAnalysis& map, PathType layer, const std::vector<int32_t>& distance, int32_t cell, Visit visit) {
    static constexpr int32_t kX[8] = {1, -1, 0, 0, 1, 1, -1, -1}, kY[8] = {0, 0, 1, -1, 1, -1, 1, -1};
    static constexpr int32_t kCost[8] = {5, 5, 5, 5, 7, 7, 7, 7};
    const int32_t w = map.gridWidth;
    if (cell < 0 || (size_t)cell >= distance.size() || distance[(size_t)cell] == kFarCells) return;
    auto open = [&](int32_t x, int32_t y) { return map.inGrid(x, y) && map.flag(x, y, layer); };
    while (visit(cell) && distance[(size_t)cell] > 0) {
        const int32_t x = cell % w, y = cell / w, d = distance[(size_t)cell];
        int32_t previous = -1;
        for (int k = 0; k < 8 && previous < 0; ++k) {
            const int32_t nx = x + kX[k], ny = y + kY[k];
            if (!open(nx, ny) || (k >= 4 && (!open(nx, y) || !open(x, ny)))) continue;
            if (distance[(size_t)(ny * w + nx)] + kCost[k] == d) previous = ny * w + nx;
        }
        if (previous < 0) return;
        cell = previous;
    }
}

/// The open cell of `layer` nearest to a point within two cells (the point's
/// own cell first), or -1.
int32_t openCellNear(const MapAnalysis& map, PathType layer, const MapPoint& point);

/// True when side steps over the Ground layer (rocks and resources standing)
/// from the open cells within four cells of `from` reach a cell within four
/// cells of one of `to`, through cells not `closed` ([Size: grid cells]).
bool groundReaches(const MapAnalysis& map, const std::vector<uint8_t>& closed, const MapPoint& from,
                   const std::vector<MapPoint>& to);
