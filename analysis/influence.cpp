// Influence: how much each base belongs to each start location, and each
// start location's main, natural and third base.
#include <cmath>

#include "analysis/analysis_steps.h"
#include "log/log.h"
#include "paths/shortest_paths.h"

InfluenceWeights InfluenceWeights::lookUp(const MapAnalysis& analysis) {
    InfluenceWeights weights;
    weights.ground = analysis.floatConstant("influenceWeightGround");
    weights.cwalk = analysis.floatConstant("influenceWeightCWalk");
    weights.air = analysis.floatConstant("influenceWeightAir");
    return weights;
}

float influenceCost(MapAnalysis& analysis, const InfluenceWeights& weights, const StartLocation& start,
                    const Base* target, const MapPoint* point) {
    if ((target == nullptr) == (point == nullptr)) fatalError("Only a base or point should be non-null.");
    // A cut-off target still gets a finite, large cost: the grid's point counts.
    const float fallback = (float)(analysis.gridPointsWide + analysis.gridPointsHigh);
    auto layerDistance = [&](PathType type) {
        const float d = target != nullptr ? pointToBaseDistance(analysis, start.location, *target, type)
                                          : pointDistance(analysis, start.location, *point, type);
        return d > kUnreachableLimit ? fallback : d;
    };
    const float dG = layerDistance(Ground);
    float cost = weights.ground * dG + 0.0f;
    const float dC = layerDistance(CWalk);
    cost = weights.cwalk * dC + cost;
    const MapPoint& to = target != nullptr ? target->location : *point;
    const float ax = start.location.x - to.x;
    const float ay = start.location.y - to.y;
    const float dA = (float)std::sqrt((double)(ax * ax + ay * ay));
    cost = weights.air * dA + cost;
    return cost;
}

float influenceCost(MapAnalysis& analysis, const StartLocation& start, const Base* target, const MapPoint* point) {
    return influenceCost(analysis, InfluenceWeights::lookUp(analysis), start, target, point);
}

namespace {

/// Mean share of start location s at base b against every other start
/// location [percent]; 0.0 when there is nobody to share with.
float averageShare(const MapAnalysis& analysis, size_t s, const Base& base) {
    const size_t count = analysis.startLocations.size();
    if (count < 2) return 0.0f;
    float sum = 0.0f;
    for (size_t s2 = 0; s2 < count; ++s2)
        if (s2 != s) sum += base.shares[s][s2];
    return sum / (float)(count - 1);
}

}  // namespace

void computeInfluence(MapAnalysis& analysis) {
    const size_t count = analysis.startLocations.size();
    const InfluenceWeights weights = InfluenceWeights::lookUp(analysis);
    for (Base& base : analysis.bases) {
        base.shares.assign(count, std::vector<float>(count, 0.0f));
        for (size_t s = 0; s < count; ++s) {
            const float a = influenceCost(analysis, weights, analysis.startLocations[s], &base, nullptr);
            for (size_t s2 = 0; s2 < count; ++s2) {
                if (s2 == s) continue;
                const float b = influenceCost(analysis, weights, analysis.startLocations[s2], &base, nullptr);
                const float sum = b + a;
                // 100 * b / (a + b); two costs of zero (both on the base) share evenly.
                base.shares[s][s2] = sum > 0.0f ? (((sum * 0.5f) - a) / sum + 0.5f) * 100.0f : 50.0f;
            }
        }
    }
    for (Base& base : analysis.bases) {
        base.influence.assign(count, 0.0f);
        for (size_t s = 0; s < count; ++s) base.influence[s] = averageShare(analysis, s, base);
    }
}

void rankBases(MapAnalysis& analysis) {
    const float minimum = analysis.floatConstant("minInfluenceToConsiderNatOrThird");
    for (size_t s = 0; s < analysis.startLocations.size(); ++s) {
        StartLocation& start = analysis.startLocations[s];
        start.mainBase = start.naturalBase = start.thirdBase = -1;
        auto influenceOf = [&](int32_t b) { return analysis.bases[b].influence[s]; };
        // Insertion into three slots; a later base must be strictly better to
        // rank above an earlier one.
        for (size_t i = 0; i < analysis.bases.size(); ++i) {
            const int32_t b = (int32_t)i;
            const float v = influenceOf(b);
            if (v < minimum) continue;
            if (start.thirdBase >= 0 && !(v > influenceOf(start.thirdBase))) continue;
            start.thirdBase = b;
            if (start.naturalBase >= 0 && !(v > influenceOf(start.naturalBase))) continue;
            start.thirdBase = start.naturalBase;
            start.naturalBase = b;
            if (start.mainBase >= 0 && !(v > influenceOf(start.mainBase))) continue;
            start.naturalBase = start.mainBase;
            start.mainBase = b;
        }
    }
}
