// Holding an analysed map against the grids the game itself reported for it:
// walkable and buildable cells, start locations, resources and the other
// neutral units of a truth folder (<Map>.SC2Map, pathing.txt, placement.txt,
// truth.json). Used by the truth test and the truth-check tool.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "grid/map_analysis.h"

/// A 0/1 grid over the whole map; cell (x, y) at index y * width + x (row 0 south).
struct TruthGrid {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> cells;
    bool at(int32_t x, int32_t y) const {
        return x >= 0 && y >= 0 && x < width && y < height && cells[(size_t)y * (size_t)width + (size_t)x] != 0;
    }
};

struct TruthUnit {
    std::string type;
    float x = 0.0f, y = 0.0f;
    float radius = 0.0f;  ///< [cells]; 0 for resources
};

/// What one truth folder says about its map.
struct TruthData {
    std::string folder;   ///< the folder's own name
    std::string mapFile;  ///< path of the archive in it
    std::string mapName;
    int32_t width = 0, height = 0;
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;  ///< playable area, x1 and y1 exclusive
    bool revealed = false;  ///< capture "revealed": every unit cut out of the pathing
    std::vector<TruthUnit> startLocations, minerals, geysers, neutrals;
    TruthGrid pathing, placement;
};

/// Reads a truth folder; 0, or -1 with `error` saying what is missing or malformed.
int readTruthFolder(const std::string& folder, TruthData& truth, std::string& error);

struct LayerAgreement {
    long cells = 0;           ///< compared cells
    long wronglyOpen = 0;     ///< open in our grid, blocked in the game's
    long wronglyBlocked = 0;  ///< blocked in ours, open in the game's
    double percent() const { return cells ? 100.0 * (double)(cells - wronglyOpen - wronglyBlocked) / (double)cells : 100.0; }
    void add(const LayerAgreement& other) {
        cells += other.cells;
        wronglyOpen += other.wronglyOpen;
        wronglyBlocked += other.wronglyBlocked;
    }
};

/// A compared cell where our grid and the game's differ.
struct CellMismatch {
    int32_t x = 0, y = 0;   ///< map cell
    bool open = false;      ///< open in ours (blocked in the game's); false: the reverse
};

struct TruthComparison {
    LayerAgreement walk;   ///< Ground ("revealed") or GroundNoDestructibles ("start") against pathing.txt
    LayerAgreement build;  ///< Buildable against placement.txt
    std::vector<CellMismatch> walkMismatches, buildMismatches;  ///< every differing cell, row by row from the south
    /// One line per base whose 5 x 5 town hall is not on buildable cells of the
    /// game or comes closer than two free cells to a mineral field or geyser.
    std::vector<std::string> townHallProblems;
    /// One line per fault of a wall of ours on the game's grids.
    std::vector<std::string> wallProblems;
    int wallsChecked = 0;  ///< walls with buildings held against the game's grids
};

/// Whole-map mask (index y * width + x) of the cells the comparison leaves
/// out: those under resources, start town halls and neutral units (whose
/// cut-outs depend on the capture) and where collapsing towers fall.
std::vector<uint8_t> excludedCells(const MapAnalysis& map, const TruthData& truth);

/// Compares the playable area, leaving out the cells under resources, start
/// town halls and neutral units (whose cut-outs depend on the capture) and the
/// area collapsing towers fall on.
TruthComparison compareWithTruth(const MapAnalysis& map, const TruthData& truth);

/// Analyses the map of every truth folder under `root` (in name order) with
/// the current configuration and compares it; folders that cannot be read or
/// analysed are listed in `failures`. Map loading's own output is not shown.
/// `eachMap`, when given, is called for every compared map while it is still
/// the current analysis.
std::vector<std::pair<std::string, TruthComparison>> checkTruthFolders(
    const std::string& root, std::vector<std::string>& failures,
    const std::function<void(const TruthData&, const TruthComparison&)>& eachMap = nullptr);

/// The table of a run: one line per map and a total line.
std::string truthTable(const std::vector<std::pair<std::string, TruthComparison>>& rows);
