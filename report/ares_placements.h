// The wall-offs in the building-placement files a Python bot framework
// (AresSC2) reads for a bot's own walls: protoss_building_placements.yml
// and terran_building_placements.yml, one block per two-player map.
#pragma once
#include <string>
#include <vector>

#include "report/map_json.h"

constexpr const char* kProtossPlacementsFile = "protoss_building_placements.yml";
constexpr const char* kTerranPlacementsFile = "terran_building_placements.yml";

/// A map of the run as the placement files see it: its name and its JSON report.
struct PlacementMap {
    std::string name;  ///< the map's name
    Json report;       ///< its JSON report (startLocations, walls)
};

/// The map's key: its name without spaces and without a trailing "LE" or
/// "AIE" word ("Pylon AIE" -> "Pylon").
std::string placementKey(const std::string& mapName);

enum class PlacementRace { Protoss, Terran };

/// The text of one file: a comment naming the maps with more or fewer than
/// two start locations, then per two-player map (in the order given) its
/// block, or a comment line naming it and why it has none. Every point is
/// a building centre (or the natural wall's gap) of the report's walls.
std::string placementsYaml(const std::vector<PlacementMap>& maps, PlacementRace race);

/// Writes both files into `outputDir`; 0 or -1 (the files that could not
/// be written are named in `problems`).
int writePlacementFiles(const std::string& outputDir, const std::vector<PlacementMap>& maps,
                        std::vector<std::string>& problems);
