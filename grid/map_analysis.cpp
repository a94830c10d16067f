// MapAnalysis construction, cell-flag access and open-cell counting.
#include "grid/map_analysis.h"

#include "log/log.h"

// Cell state sits in one flat array with kPathTypeCount flags per cell, which the setters write
// and countOpenCells totals. Setters skip cells outside the grid, whereas the checked accessors
// end the program there.
std::unique_ptr<MapAnalysis> currentAnalysis;

MapAnalysis::MapAnalysis(const std::string& directory, const std::string& base, const std::string& file)
    : mapDirectory(directory), baseName(base), fileName(file) {
    static uint64_t lastSerial = 0;
    // Raised before use, so the first analysis gets 1 and the default 0 is not handed out.
    serial = ++lastSerial;
}

bool MapAnalysis::checkedFlag(int32_t x, int32_t y, int type) const {
    if (!inGrid(x, y) || type < 0 || type >= kPathTypeCount)
        fatalError("Attempt to access data from unplayable cell (%d, %d)\n.", x, y);
    return flag(x, y, type);
}

size_t MapAnalysis::checkedCellTypeIndex(int32_t x, int32_t y, int type) const {
    if (!inGrid(x, y) || type < 0 || type >= kPathTypeCount)
        fatalError("Attempt to access data from unplayable cell (%d, %d).\n", x, y);
    return cellTypeIndex(x, y, gridWidth, type);
}

void MapAnalysis::setCellFlag(const MapPoint& p, int type, uint8_t value) {
    // The type is not tested here, so callers must pass one below kPathTypeCount.
    if (!inGrid(p) || cellFlags.empty()) return;
    // With gridWidth 10 and seven types, cell (3, 2) of type 1 is at (2*10 + 3)*7 + 1 = 162.
    cellFlags[cellTypeIndex(p.playCellX, p.playCellY, gridWidth, type)] = value;
}

void MapAnalysis::setCellFlags(const MapPoint& p, uint8_t value) {
    for (int t = 0; t < kPathTypeCount; ++t) setCellFlag(p, t, value);
}

void MapAnalysis::clearGroundAndBuildFlags(const MapPoint& p) {
    // The cliff-walking flags are left out, so a cell closed here can stay open to cliff walkers.
    static const int kTypes[] = {GroundNoDestructibles, Ground, GroundNoResources, Buildable, BuildableMain};
    for (int t : kTypes) setCellFlag(p, t, 0);
}

void MapAnalysis::clearBuildFlags(const MapPoint& p) {
    setCellFlag(p, Buildable, 0);
    setCellFlag(p, BuildableMain, 0);
}

PathNode* MapAnalysis::nodeAt(int32_t x, int32_t y, int type) {
    if (!inGrid(x, y) || nodeGrid.empty()) return nullptr;
    int32_t n = nodeGrid[cellTypeIndex(x, y, gridWidth, type)];
    // The index counts within its own type's layer, and the pointer lasts only until that vector
    // reallocates.
    return n < 0 ? nullptr : &layerNodes[type][n];
}

const PathNode* MapAnalysis::nodeAt(int32_t x, int32_t y, int type) const {
    return const_cast<MapAnalysis*>(this)->nodeAt(x, y, type);
}

void MapAnalysis::countOpenCells() {
    // Reset before the early return, so a repeated call neither adds to nor keeps old totals.
    for (int t = 0; t < kPathTypeCount; ++t) openCellCount[t] = 0;
    if (cellFlags.empty()) return;  // no height map: every cell counts as blocked
    for (int32_t x = 0; x < gridWidth; ++x)
        for (int32_t y = 0; y < gridHeight; ++y)
            for (int t = 0; t < kPathTypeCount; ++t)
                if (checkedFlag(x, y, t)) ++openCellCount[t];
}
