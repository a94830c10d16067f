// Shared set-up of the map-file tests: built-in configuration, analyses
// prepared from a MapSpec, and loading a layout through a real archive.
#pragma once
#include <memory>
#include <string>

#include "grid/map_analysis.h"
#include "tests/support/map_builder.h"

/// Built-in locales, constants and colours, once per process; the user level is emptied.
void ensureBuiltinConfig();
/// An analysis with the layout's MapInfo read; with `terrain` also its height
/// map and the terrain pass, as the loader leaves them before the ramps.
std::unique_ptr<MapAnalysis> analysisFor(const MapSpec& layout, bool terrain = true);
/// Writes the layout as `fileName` in the temporary folder and runs loadMapFiles,
/// with `user` as the user configuration level when given.
std::unique_ptr<MapAnalysis> loadSpec(const MapSpec& layout, const std::string& fileName, int& result,
                                      const ConfigTables* user = nullptr);
/// Open flags of grid cell (x, y), one digit per PathType ("1111111").
std::string cellFlagText(const MapAnalysis& map, int32_t x, int32_t y);
