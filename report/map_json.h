// The JSON report of one analysed map, for programs: the map, its start
// locations, bases, base-to-base distances, the balance scorecard and,
// optionally, the cell grids. The README documents every field with units.
#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "analysis/balance_scorecard.h"
#include "grid/map_analysis.h"

/// Objects keep their keys in the order written, so reports read top-down.
using Json = nlohmann::ordered_json;

/// The value of "tessary": the report's format version.
constexpr int kReportFormat = 1;

/// The whole report. `file` is the map path as given; the grids are added
/// when `withGrids` is set. Computes (and caches) the paths it reports.
Json mapJson(MapAnalysis& map, const std::string& file, const std::vector<BalanceMeasure>& balance,
             bool withGrids);

/// The report's text as `<fileSafeName>.json` holds it: indented by two, one line end.
std::string mapJsonText(const Json& report);

/// Members of the report, for readers that want one part: "map" (`file` as
/// in mapJson), "startLocations" and "bases".
Json mapSectionJson(const MapAnalysis& map, const std::string& file);
Json startLocationsJson(const MapAnalysis& map);
Json basesJson(const MapAnalysis& map);

/// The "balance" member: {"flagPercent", "flagged": [names], "measures": [...]}.
Json balanceJson(const std::vector<BalanceMeasure>& balance);

/// A float as a JSON number rounded to two decimals (so 31.3f reads 31.3).
Json jsonNumber(float value);
/// A length, or null above the unreachable limit.
Json jsonDistance(float value);
