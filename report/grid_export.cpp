// Writing the cell grid export. Row r, column i of a layer is map cell
// (LEFT + i, BOTTOM + H - 1 - r): north first, as a map is read on screen.
#include "report/grid_export.h"

#include <cstdio>

#include "report/atomic_file.h"

const char* const kPathTypeNames[kPathTypeCount] = {"GroundNoDestructibles", "Ground", "CWalkNoDestructibles",
                                                    "CWalk", "GroundNoResources", "Buildable", "BuildableMain"};

std::vector<std::string> gridLayerRows(const MapAnalysis& map, int type) {
    const int32_t width = map.gridWidth, height = map.gridHeight;
    // A map without a height map has no flags: every cell reads as blocked.
    const bool haveFlags = map.cellFlags.size() == (size_t)width * (size_t)height * kPathTypeCount;
    std::vector<std::string> rows;
    rows.reserve((size_t)height);
    for (int32_t y = height - 1; y >= 0; --y) {
        std::string row((size_t)width, '0');
        for (int32_t x = 0; x < width; ++x)
            if (haveFlags && map.flag(x, y, type)) row[(size_t)x] = '1';
        rows.push_back(std::move(row));
    }
    return rows;
}

namespace {

/// "# tessary <what> 1: W H LEFT BOTTOM" and a line end. The map's own
/// origin: playableMinPoint is the terrain point (left, bottom).
std::string exportHeader(const MapAnalysis& map, const char* what) {
    char header[128];
    std::snprintf(header, sizeof header, "# tessary %s 1: %d %d %d %d\n", what, map.gridWidth, map.gridHeight,
                  map.playableMinPoint.pointX, map.playableMinPoint.pointY);
    return header;
}

}  // namespace

std::string gridExportText(const MapAnalysis& map) {
    std::string text = exportHeader(map, "grid");
    text.reserve(text.size() + (size_t)kPathTypeCount * ((size_t)(map.gridWidth + 1) * (size_t)map.gridHeight + 32));
    for (int t = 0; t < kPathTypeCount; ++t) {
        text += "layer ";
        text += kPathTypeNames[t];
        text += '\n';
        for (const std::string& row : gridLayerRows(map, t)) {
            text += row;
            text += '\n';
        }
    }
    return text;
}

int writeGridExport(const MapAnalysis& map, const std::string& path) {
    return writeFileAtomically(path, gridExportText(map));
}

std::string regionExportText(const MapAnalysis& map) {
    std::string text = exportHeader(map, "regions");
    const int32_t width = map.gridWidth, height = map.gridHeight;
    const bool haveRegions = map.regionOfCell.size() == (size_t)width * (size_t)height;
    char number[16];
    for (int32_t y = height - 1; y >= 0; --y) {
        for (int32_t x = 0; x < width; ++x) {
            const int32_t region = haveRegions ? map.regionOfCell[(size_t)y * (size_t)width + (size_t)x] : -1;
            std::snprintf(number, sizeof number, x == 0 ? "%d" : " %d", region);
            text += number;
        }
        text += '\n';
    }
    return text;
}

int writeRegionExport(const MapAnalysis& map, const std::string& path) {
    return writeFileAtomically(path, regionExportText(map));
}
