// Writing the cell grid export. Row r, column i of a layer is map cell
// (LEFT + i, BOTTOM + H - 1 - r): north first, as a map is read on screen.
#include "app/grid_export.h"

#include <cstdio>

const char* const kPathTypeNames[kPathTypeCount] = {"GroundNoDestructibles", "Ground", "CWalkNoDestructibles",
                                                    "CWalk", "GroundNoResources", "Buildable", "BuildableMain"};

std::string gridExportText(const MapAnalysis& map) {
    const int32_t width = map.gridWidth, height = map.gridHeight;
    const bool haveFlags = map.cellFlags.size() == (size_t)width * (size_t)height * kPathTypeCount;
    char header[128];
    // The map's own origin: playableMinPoint is the terrain point (left, bottom).
    std::snprintf(header, sizeof header, "# tessary grid 1: %d %d %d %d\n", width, height,
                  map.playableMinPoint.pointX, map.playableMinPoint.pointY);
    std::string text = header;
    text.reserve(text.size() + (size_t)kPathTypeCount * ((size_t)(width + 1) * (size_t)height + 32));
    for (int t = 0; t < kPathTypeCount; ++t) {
        text += "layer ";
        text += kPathTypeNames[t];
        text += '\n';
        for (int32_t y = height - 1; y >= 0; --y) {
            for (int32_t x = 0; x < width; ++x) text += haveFlags && map.flag(x, y, t) ? '1' : '0';
            text += '\n';
        }
    }
    return text;
}

int writeGridExport(const MapAnalysis& map, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return -1;
    const std::string text = gridExportText(map);
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written ? 0 : -1;
}
