// A map analysed from its archive and from the game's grids, held side by
// side: the same bases, the same start-location tables (distances within a
// tolerance), regions over the same ground, and the walls found on the
// game's grids valid on them.
#pragma once
#include <string>
#include <vector>

#include "tools/truth/comparison.h"

/// Tolerances of the comparison.
constexpr float kHallTolerance = 1.0f;         ///< town halls, start-table positions [cells, either axis]
constexpr double kDistanceTolerance = 2.0;     ///< distances and what is made of them [percent]
constexpr double kRegionTolerance = 1.0;       ///< region ground in other regions [percent]

struct GameGridsComparison {
    size_t archiveBases = 0, gridBases = 0;
    float worstHallOffset = 0.0f;  ///< largest offset of a town hall from its twin [cells, either axis]
    /// One line per start-table value that differs (beyond the tolerance for
    /// the distances and influences), and per base without a twin.
    std::vector<std::string> tableProblems;
    /// What the comparison left out, and why: start-location labels where
    /// the two inputs give the map different playable areas (the clock
    /// positions count from the area's middle).
    std::vector<std::string> notes;
    double worstDistancePercent = 0.0;  ///< largest difference of a distance or influence [percent]
    size_t archiveRegions = 0, gridRegions = 0;
    long regionCells = 0;      ///< cells in a region of either analysis
    long regionDisagree = 0;   ///< of those, cells not in the twin of their archive region
    double regionPercent() const { return regionCells ? 100.0 * (double)regionDisagree / (double)regionCells : 0.0; }
    int wallsExpected = 0;  ///< two per start location
    int wallsFound = 0;     ///< walls with buildings, from the game's grids
    std::vector<std::string> wallProblems;  ///< a missing wall's reason, or a fault on the game's grids
    int wallsValid() const;

    bool holds() const;
};

/// Analyses `truth`'s archive and then the game-grids file `gridsFile` of the
/// same map and compares them. `error` is set (and the result empty) when
/// either cannot be loaded.
GameGridsComparison compareGameGridsWithArchive(const TruthData& truth, const std::string& gridsFile,
                                                std::string& error);

/// The table of a run: one line per map (bases, worst town-hall offset,
/// start-table problems, worst distance difference, regions, walls).
std::string gameGridsTable(const std::vector<std::pair<std::string, GameGridsComparison>>& rows);
