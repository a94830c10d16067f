// Fitting doodad footprints to the game's grids: around every placed doodad,
// counted in the doodad's own frame, which cells the game blocks where our
// grid leaves them open, and which cells of our footprint the game leaves
// open. Run it, take the proposals into footprints.txt, run it again until
// nothing changes.
#pragma once
#include <map>
#include <string>

#include "config/config_tables.h"
#include "tools/truth/comparison.h"

struct FootprintFit {
    static constexpr int32_t kReach = 5;  ///< offsets looked at, per axis
    static constexpr size_t kSide = 2 * kReach + 1;

    /// Counts per offset from the doodad's anchor cell, over its placements.
    struct Evidence {
        int placed = 0;
        int seen[kSide * kSide] = {};     ///< compared cells
        int open[kSide * kSide] = {};     ///< the game lets units walk there
        int blocked[kSide * kSide] = {};  ///< the game blocks walking there
        int missing[kSide * kSide] = {};  ///< blocked in the game, open in ours
    };
    std::map<std::string, Evidence> kinds;  ///< doodad kind -> evidence

    /// Adds the doodads of the current analysis `map` of `truth`'s map.
    void add(const MapAnalysis& map, const TruthData& truth);
    /// Footprint-file blocks for every kind whose fitted shape differs from
    /// the one `config` holds, each with a comment giving its evidence.
    std::string proposals(const ConfigTables& config) const;
};

/// The placed objects of `mapFile` (analysed as `map`) whose footprint in the user's table
/// covers map cell (x, y), each with its frame and the offset that does.
std::string coveringObjects(const MapAnalysis& map, const std::string& mapFile, int32_t x, int32_t y);
