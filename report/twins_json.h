// The twin check and the unreachable ground in the JSON report.
#pragma once
#include "grid/map_analysis.h"
#include "report/map_json.h"

/// {"transform", "agreement" (percent, null where no transform carries the
/// start locations), "walkCells", "buildCells", "resources", "objects",
/// "groups": [{"kind", "center": {x, y}, "twin": {x, y}, "cells"}]}.
Json symmetryJson(const MapAnalysis& map);
/// {"walkCells", "buildCells"}.
Json unreachableJson(const MapAnalysis& map);
