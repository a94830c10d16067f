// The reason a map load failed, told from what the file is and how far the
// loader got.
#include "pipeline/load_failure.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "grid/map_analysis.h"
#include "pipeline/analyze_map.h"

std::string whyNotOpened(const std::string& path, const MapAnalysis* analysis) {
    if (!isMapInput(path)) return "only \".SC2Map\" and \".s2ma\" files are maps, and \".json\" files of the game's grids";
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return std::strerror(errno);
    if (S_ISDIR(info.st_mode)) return "it is a folder";
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::strerror(errno);
    std::fclose(file);
    if (analysis && !analysis->refusal.empty()) return analysis->refusal;
    // The loader names the map as soon as the archive opens, and reads the
    // map size before the height map; what is missing tells how far it got.
    if (!analysis || analysis->mapName.empty()) return "it is not a map archive, or it is damaged";
    if (analysis->gridWidth <= 0 || analysis->gridHeight <= 0) return "the archive holds no readable MapInfo file";
    return "the archive holds no readable height map (t3HeightMap)";
}

std::string fileNameOf(const std::string& path) {
    const size_t separator = path.find_last_of('/');
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string notOpenedLine(const std::string& path, const MapAnalysis* analysis) {
    return "Could not open " + fileNameOf(path) + ": " + whyNotOpened(path, analysis);
}
