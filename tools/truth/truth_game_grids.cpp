// Truth folders turned into game-grids files.
#include "tools/truth/truth_game_grids.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

/// terrain_height.txt: one '#' line, then the rows north first, one number
/// (0..255) per cell, separated by spaces.
bool readHeights(const std::string& path, int32_t width, int32_t height, std::vector<uint8_t>& out) {
    std::ifstream in(path);
    if (!in) return false;
    // One flat array, width cells per row, indexed as y * width + x.
    out.assign((size_t)width * (size_t)height, 0);
    int32_t row = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (row >= height) return false;
        std::istringstream values(line);
        // The file's first row is the northernmost, while y grows northwards: with height 200, row
        // 0 fills y = 199 and row 199 fills y = 0.
        const int32_t y = height - 1 - row;
        int32_t x = 0;
        // Reading stops at the end of the line or at the first thing that is no number; a row that
        // stops short then fails the width test below.
        for (int v = 0; values >> v; ++x) {
            if (x >= width || v < 0 || v > 255) return false;
            out[(size_t)y * (size_t)width + (size_t)x] = (uint8_t)v;
        }
        if (x != width) return false;
        ++row;
    }
    // Surplus rows have already failed inside the loop, so this catches a file with too few.
    return row == height;
}

}  // namespace

// Starts from an empty record, so nothing of an earlier map remains in `grids`. After a failure it
// may be partly filled and should not be used.
int truthGameGrids(const std::string& folder, const TruthData& truth, GameGrids& grids, std::string& error) {
    grids = GameGrids();
    grids.mapName = truth.mapName;
    grids.width = truth.width;
    grids.height = truth.height;
    grids.x0 = truth.x0;
    grids.y0 = truth.y0;
    grids.x1 = truth.x1;
    grids.y1 = truth.y1;
    grids.capture = truth.revealed ? GameCapture::Revealed : GameCapture::Start;
    for (const TruthUnit& s : truth.startLocations) grids.startLocations.push_back({s.x, s.y});
    grids.pathing = truth.pathing.cells;
    grids.placement = truth.placement.cells;
    // The heights are the one grid read here from the folder; the other two come from `truth`.
    if (!readHeights(folder + "/terrain_height.txt", truth.width, truth.height, grids.terrainHeight)) {
        error = "terrain_height.txt missing or not the map's size";
        return -1;
    }
    // All three kinds go into one list, minerals first, then geysers, then neutrals, told apart by
    // their type.
    for (const auto* list : {&truth.minerals, &truth.geysers, &truth.neutrals})
        for (const TruthUnit& u : *list) grids.units.push_back({u.type, u.x, u.y, u.radius, 0.0f});
    return checkGameGrids(grids, error);
}

std::vector<std::string> writeTruthGameGrids(const std::string& root, const std::string& outDir,
                                             std::vector<std::string>& failures) {
    namespace fs = std::filesystem;
    std::vector<std::string> folders, written;
    std::error_code ec;
    // With the error code, a root that cannot be opened yields no entries instead of an exception,
    // and the result is then empty.
    for (const fs::directory_entry& entry : fs::directory_iterator(root, ec))
        if (entry.is_directory(ec)) folders.push_back(entry.path().string());
    // Directory iteration has no defined order; sorting makes the output order repeatable.
    std::sort(folders.begin(), folders.end());
    fs::create_directories(outDir, ec);
    for (const std::string& folder : folders) {
        TruthData truth;
        GameGrids grids;
        std::string error;
        // The second call runs only if the first returned 0, so `error` belongs to the step that
        // failed. One bad folder does not stop the others.
        if (readTruthFolder(folder, truth, error) != 0 || truthGameGrids(folder, truth, grids, error) != 0) {
            failures.push_back(folder + ": " + error);
            continue;
        }
        const std::string path = outDir + "/" + truth.folder + ".json";
        std::ofstream out(path, std::ios::binary);
        out << gameGridsJson(grids).dump();
        if (!out) {
            failures.push_back(folder + ": could not write " + path);
            continue;
        }
        written.push_back(path);
    }
    return written;
}
