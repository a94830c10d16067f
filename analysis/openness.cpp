// Openness: how far each open cell lies inside open ground, grown inward
// from the cells that touch a blocked cell or the grid edge.
#include "analysis/analysis_steps.h"
#include "paths/shortest_paths.h"

namespace {

/// A value above this has been assigned (unassigned cells hold -1.0).
constexpr float kAssignedAbove = -0.5f;

/// Assigns the openness of every open cell of `type` in wavefront passes; a
/// value written during a pass is seen by the others only from the next pass.
void propagateOpenness(MapAnalysis& analysis, PathType type) {
    const int32_t w = analysis.gridWidth, h = analysis.gridHeight;
    const std::vector<PathNode>& nodes = analysis.layerNodes[type];
    int32_t assigned = 0;
    bool firstPass = true;
    while (assigned < analysis.openCellCount[type]) {
        analysis.opennessScratch = analysis.openness;
        const std::vector<float>& snapshot = analysis.opennessScratch;
        const int32_t assignedBefore = assigned;
        for (int32_t x = 0; x < w; ++x) {
            for (int32_t y = 0; y < h; ++y) {
                if (!analysis.checkedFlag(x, y, type)) continue;
                const size_t here = MapAnalysis::cellTypeIndex(x, y, w, type);
                if (snapshot[here] > kAssignedAbove) continue;
                const PathNode* node = analysis.nodeAt(x, y, type);
                if (node == nullptr) continue;  // graphs built from other flags (never after the driver's order)
                float value;
                if (firstPass) {
                    // Seeds: cells lacking an orthogonal neighbour (blocked or off the grid).
                    bool edge = false;
                    for (int k = 0; k < 4; ++k) edge = edge || node->neighbours[k] < 0;
                    if (!edge) continue;
                    value = 1.0f;
                } else {
                    value = kUnreachable;
                    bool found = false;
                    for (int k = 0; k < 16; ++k) {
                        const int32_t m = node->neighbours[k];
                        if (m < 0) continue;
                        const MapPoint& at = nodes[m].location;
                        if (!analysis.inGrid(at.playCellX, at.playCellY)) continue;
                        const float theirs = snapshot[MapAnalysis::cellTypeIndex(at.playCellX, at.playCellY, w, type)];
                        if (theirs <= kAssignedAbove) continue;
                        const float candidate = theirs + stepCost[k];
                        if (value > candidate) value = candidate;
                        found = true;
                    }
                    if (!found) continue;
                }
                analysis.openness[here] = value;
                ++assigned;
            }
        }
        firstPass = false;
        // Every region is seeded in the first pass and grows every pass; a
        // pass without progress means the flags and graph disagree, so stop.
        if (assigned == assignedBefore) break;
    }
}

}  // namespace

void computeOpenness(MapAnalysis& analysis) {
    const int32_t w = analysis.gridWidth, h = analysis.gridHeight;
    const size_t size = (size_t)w * (size_t)h * kPathTypeCount;
    analysis.openness.assign(size, -1.0f);
    analysis.opennessScratch.assign(size, -1.0f);
    // Every entry starts unassigned; only the ground layer without
    // destructibles is computed, as it is the only one shown.
    propagateOpenness(analysis, GroundNoDestructibles);
}
