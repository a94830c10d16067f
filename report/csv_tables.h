// The batch tool's tables of one analysed map: start locations with their
// bases and choke, base-to-base distances, bases, walls, and the map's
// summary row.
#pragma once
#include <string>
#include <vector>

#include "analysis/base_measures.h"
#include "grid/map_analysis.h"

extern const std::vector<std::string> kStartsHeader;
extern const std::vector<std::string> kDistancesHeader;
extern const std::vector<std::string> kMapsHeader;
extern const std::vector<std::string> kBasesHeader;
extern const std::vector<std::string> kWallsHeader;
extern const std::vector<std::string> kTwinsHeader;

/// The three tables' rows for one map, as CSV field texts.
struct MapReport {
    std::vector<std::vector<std::string>> starts;     ///< one row per start location, map order
    std::vector<std::vector<std::string>> distances;  ///< main-main pairs, then main-nat and main-3rd, per start
    std::vector<std::vector<std::string>> bases;      ///< one row per base, analysis order
    /// One row per building of every wall, then its add-on ("addon") or gap
    /// ("gap"); a wall without buildings has none.
    std::vector<std::vector<std::string>> walls;
    /// One row per group of the twin check (none where the map has no twins).
    std::vector<std::vector<std::string>> twins;
    std::vector<std::string> summary;                 ///< the map's row of maps.csv up to its status
};

/// Builds the rows from a fully analysed map; `file` is the map path as given.
/// Computes the paths it reports (ground and cliff-walk fields are cached on `map`).
MapReport buildMapReport(MapAnalysis& map, const std::string& file);
