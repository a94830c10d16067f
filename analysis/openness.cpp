// Openness: how far each open cell lies inside open ground, grown inward
// from the cells that touch a blocked cell or the grid edge.
#include "analysis/analysis_steps.h"
#include "paths/shortest_paths.h"

namespace {

/// A value above this has been assigned (unassigned nodes hold -1.0).
constexpr float kAssignedAbove = -0.5f;

/// Assigns the openness of every node of `type` in wavefront passes: the
/// first pass seeds the nodes that lack an orthogonal neighbour (a blocked
/// cell or the grid edge) with 1; every later pass gives each node next to
/// the last pass's the least (neighbour's value + step) over its neighbours
/// assigned in earlier passes. A value written during a pass is seen by the
/// others only from the next pass on, so within a pass the order does not
/// matter, and only the nodes beside the last wave can be assigned: each pass
/// visits those instead of the whole grid. Values are kept per node, in
/// `opennessScratch`, and written into `openness` at the end.
void propagateOpenness(MapAnalysis& analysis, PathType type) {
    const std::vector<PathNode>& nodes = analysis.layerNodes[type];
    const int32_t* table = analysis.neighbourTable[type].data();
    const size_t n = nodes.size();
    std::vector<float>& value = analysis.opennessScratch;
    value.assign(n, -1.0f);

    std::vector<int32_t> wave, next;
    std::vector<float> nextValue;
    for (size_t i = 0; i < n; ++i) {
        const int32_t* links = table + i * 16;
        if (links[0] < 0 || links[1] < 0 || links[2] < 0 || links[3] < 0) {
            value[i] = 1.0f;
            wave.push_back((int32_t)i);
        }
    }
    std::vector<uint8_t> queued(n, 0);
    while (!wave.empty()) {
        next.clear();
        for (int32_t u : wave)
            for (int k = 0; k < 16; ++k) {
                const int32_t v = table[(size_t)u * 16 + (size_t)k];
                if (v >= 0 && value[(size_t)v] <= kAssignedAbove && !queued[(size_t)v]) {
                    queued[(size_t)v] = 1;
                    next.push_back(v);
                }
            }
        nextValue.resize(next.size());
        for (size_t i = 0; i < next.size(); ++i) {
            const int32_t* links = table + (size_t)next[i] * 16;
            float best = kUnreachable;
            for (int k = 0; k < 16; ++k) {
                const int32_t m = links[k];
                if (m < 0) continue;
                const float theirs = value[(size_t)m];
                if (theirs <= kAssignedAbove) continue;
                const float candidate = theirs + stepCost[k];
                if (best > candidate) best = candidate;
            }
            nextValue[i] = best;
        }
        for (size_t i = 0; i < next.size(); ++i) value[(size_t)next[i]] = nextValue[i];
        wave.swap(next);
    }
    const int32_t w = analysis.gridWidth;
    for (size_t i = 0; i < n; ++i) {
        const MapPoint& at = nodes[i].location;
        analysis.openness[MapAnalysis::cellTypeIndex(at.playCellX, at.playCellY, w, type)] = value[i];
    }
}

}  // namespace

void computeOpenness(MapAnalysis& analysis) {
    const int32_t w = analysis.gridWidth, h = analysis.gridHeight;
    const size_t size = (size_t)w * (size_t)h * kPathTypeCount;
    analysis.openness.assign(size, -1.0f);
    // Every entry starts unassigned; only the ground layer without
    // destructibles is computed, as it is the only one shown.
    propagateOpenness(analysis, GroundNoDestructibles);
}
