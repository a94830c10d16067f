// The balance scorecard: how equal the spawns of a map are. Each measure is
// taken per start location (or per pair of start locations) and scored by
// its spread, (max - min) / mean in percent; a spread above
// kBalanceFlagPercent flags the measure.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "grid/map_analysis.h"

/// Spreads above this are flagged [Units: percent].
constexpr double kBalanceFlagPercent = 3.0;

/// One measured value: of one start location (`second` < 0) or of a pair.
struct BalanceValue {
    int32_t first = -1;            ///< start location index
    int32_t second = -1;           ///< the other start location of a pair, -1 for a single one
    std::optional<float> value;    ///< empty where the measure does not apply (no such base, unreachable)
};

struct BalanceMeasure {
    const char* name;  ///< e.g. "mainToMainGround"
    const char* unit;  ///< "cells", "seconds" or "resources"
    bool perPair;      ///< measured for every pair of start locations instead of every start location
    std::vector<BalanceValue> values;
    /// (max - min) / mean [Units: percent], rounded to two decimals; empty when
    /// no value applies anywhere, or when it applies to some spawns only.
    std::optional<double> spreadPercent;
    /// Spread above kBalanceFlagPercent, or a measure that some spawns lack.
    bool flagged = false;
};

/// The measures in report order: main-to-main ground distance and time and
/// natural-to-natural ground distance per pair; main-to-natural and
/// main-to-third ground distance, the resources of main, natural and third,
/// the openness at the natural's town hall and the main choke's width per
/// start location. Needs the whole analysis; caches ground fields on `map`.
std::vector<BalanceMeasure> scoreBalance(MapAnalysis& map);

/// The spread of a list of values as defined above; sets `flagged`.
void scoreSpread(BalanceMeasure& measure);
