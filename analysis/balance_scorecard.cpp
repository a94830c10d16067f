// The balance scorecard of one analysed map.
#include "analysis/balance_scorecard.h"

#include <algorithm>
#include <cmath>

#include "analysis/analysis_steps.h"
#include "analysis/base_measures.h"

namespace {

// Turns the distance that stands for "no path" into an empty value, so it can't enter a sum or a
// mean. A distance exactly at the limit still counts as reachable.
std::optional<float> reachable(float distance) {
    if (distance > kUnreachableLimit) return std::nullopt;
    return distance;
}

// A negative index means the start location has no such base and gives null; any other index is
// used without a range check.
const Base* baseOf(const MapAnalysis& map, int32_t index) {
    return index < 0 ? nullptr : &map.bases[(size_t)index];
}

// Measured over the fields rooted at base `a`, which stay cached on the map. The pair loop in
// scoreBalance holds `a` fixed while `b` runs, so its later calls reuse them.
std::optional<float> groundBetween(MapAnalysis& map, int32_t a, int32_t b) {
    if (a < 0 || b < 0) return std::nullopt;
    return reachable(distancesBetweenBases(map, map.bases[(size_t)a], map.bases[(size_t)b]).ground);
}

// Minerals and gas go into one plain sum, so a spawn with less of one and equally more of the
// other scores the same.
std::optional<float> resourcesOf(const MapAnalysis& map, int32_t base) {
    if (base < 0) return std::nullopt;
    const BaseAmounts amounts = baseAmounts(map, map.bases[(size_t)base]);
    return amounts.minerals + amounts.gas;
}

/// Openness of the town-hall cell; empty off the grid or on a closed cell.
std::optional<float> opennessAt(const MapAnalysis& map, const Base* base) {
    // The grid test must come before the lookup, because the cell index below is computed without
    // a bounds check.
    if (base == nullptr || !map.inGrid(base->location) || map.openness.empty()) return std::nullopt;
    const float value = map.openness[MapAnalysis::cellTypeIndex(base->location.playCellX, base->location.playCellY,
                                                                map.gridWidth, GroundNoDestructibles)];
    // Closed cells hold a negative openness, which would otherwise pull down the mean.
    if (value < 0.0f) return std::nullopt;
    return value;
}

// Measures the passage again at the choke's cell instead of reading a stored width. A negative x
// counts as no choke, and a cell closed for GroundNoResources has no passage to measure.
std::optional<float> chokeWidth(const MapAnalysis& map, const StartLocation& start) {
    const MapPoint& choke = start.mainChoke;
    if (choke.x < 0.0f || !map.inGrid(choke) || !map.flag(choke.playCellX, choke.playCellY, GroundNoResources))
        return std::nullopt;
    return passageWidth(map, choke.playCellX, choke.playCellY);
}

}  // namespace

// Example: values 100 and 104 have mean 102 and spread 4 / 102 = 3.92 percent, which is flagged;
// 100 and 103 give 2.96 and are not. The old result is cleared first, so a measure can be scored
// again.
void scoreSpread(BalanceMeasure& measure) {
    measure.spreadPercent.reset();
    measure.flagged = false;
    size_t present = 0;
    double lowest = 0.0, highest = 0.0, sum = 0.0;
    for (const BalanceValue& v : measure.values) {
        if (!v.value) continue;
        const double x = *v.value;
        // The first value present sets both bounds; the initial zeros would otherwise act as a
        // measured minimum.
        lowest = present == 0 ? x : std::min(lowest, x);
        highest = present == 0 ? x : std::max(highest, x);
        sum += x;
        ++present;
    }
    if (present == 0) return;  // the measure applies to no spawn: nothing to compare
    // Relies on callers adding an entry for a spawn even when it has no value; leaving such
    // entries out would hide the difference. The spread stays empty here although the measure is
    // flagged.
    if (present < measure.values.size()) {
        measure.flagged = true;  // some spawns have it, others do not
        return;
    }
    const double mean = sum / (double)present;
    // All values equal (zero included) is no spread, whatever the mean.
    const double spread = highest == lowest || mean <= 0.0 ? 0.0 : (highest - lowest) / mean * 100.0;
    // Two decimals: a mirrored map's lengths may differ in the last float bit.
    measure.spreadPercent = std::round(spread * 100.0) / 100.0;
    // Compares the rounded spread, and strictly: 3.004 becomes 3.00 and is not flagged.
    measure.flagged = *measure.spreadPercent > kBalanceFlagPercent;
}

std::vector<BalanceMeasure> scoreBalance(MapAnalysis& map) {
    // The loop below fills these by position, so a measure inserted or moved here needs the
    // indices there changed with it.
    std::vector<BalanceMeasure> measures = {
        {"mainToMainGround", "cells", true, {}, {}, false},
        {"mainToMainSeconds", "seconds", true, {}, {}, false},
        {"naturalToNaturalGround", "cells", true, {}, {}, false},
        {"mainToNaturalGround", "cells", false, {}, {}, false},
        {"mainToThirdGround", "cells", false, {}, {}, false},
        {"mainResources", "resources", false, {}, {}, false},
        {"naturalResources", "resources", false, {}, {}, false},
        {"thirdResources", "resources", false, {}, {}, false},
        {"naturalOpenness", "cells", false, {}, {}, false},
        {"mainChokeWidth", "cells", false, {}, {}, false},
    };
    const int32_t count = (int32_t)map.startLocations.size();
    const float workerSpeed = travelSpeeds(map).ground;
    for (int32_t a = 0; a < count; ++a) {
        const StartLocation& sa = map.startLocations[(size_t)a];
        // Starting at a + 1 takes each pair once: three spawns give 0-1, 0-2 and 1-2. Two spawns
        // give a single pair, whose spread is 0 if it has a value.
        for (int32_t b = a + 1; b < count; ++b) {
            const StartLocation& sb = map.startLocations[(size_t)b];
            const std::optional<float> ground = groundBetween(map, sa.mainBase, sb.mainBase);
            measures[0].values.push_back({a, b, ground});
            // An unreachable pair stays empty here too, so both main-to-main measures lack the
            // same pairs.
            measures[1].values.push_back({a, b, ground ? std::optional<float>(*ground / workerSpeed) : std::nullopt});
            measures[2].values.push_back({a, b, groundBetween(map, sa.naturalBase, sb.naturalBase)});
        }
        measures[3].values.push_back({a, -1, groundBetween(map, sa.mainBase, sa.naturalBase)});
        measures[4].values.push_back({a, -1, groundBetween(map, sa.mainBase, sa.thirdBase)});
        measures[5].values.push_back({a, -1, resourcesOf(map, sa.mainBase)});
        measures[6].values.push_back({a, -1, resourcesOf(map, sa.naturalBase)});
        measures[7].values.push_back({a, -1, resourcesOf(map, sa.thirdBase)});
        measures[8].values.push_back({a, -1, opennessAt(map, baseOf(map, sa.naturalBase))});
        measures[9].values.push_back({a, -1, chokeWidth(map, sa)});
    }
    // Scoring waits until the lists are complete, because it compares the number of values present
    // with the list's size.
    for (BalanceMeasure& measure : measures) scoreSpread(measure);
    return measures;
}
