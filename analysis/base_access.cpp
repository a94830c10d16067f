// Where every base meets the path graph of each layer: its own cell when that
// is open, otherwise the nearest open cell in each of eight directions.
#include <cmath>

#include "analysis/analysis_steps.h"
#include "log/log.h"

namespace {

/// Search directions, in the order the entries are made.
const int32_t kDirX[8] = {1, 1, 0, -1, -1, -1, 0, 1};
const int32_t kDirY[8] = {0, -1, -1, -1, 0, 1, 1, 1};
/// How far each direction is searched [Units: cells].
constexpr int32_t kSearchReach = 10;

float straightDistance(const MapPoint& a, const MapPoint& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return (float)std::sqrt((double)(dx * dx + dy * dy));
}

}  // namespace

void findBaseAccess(MapAnalysis& analysis) {
    for (Base& base : analysis.bases) {
        const int32_t bx = base.location.playCellX, by = base.location.playCellY;
        for (int t = 0; t < kPathTypeCount; ++t) {
            std::map<int32_t, float>& access = base.access[t];
            access.clear();
            if (const PathNode* own = analysis.nodeAt(bx, by, t)) {
                access[own->index] = straightDistance(own->location, base.location);
                continue;
            }
            for (int dir = 0; dir < 8; ++dir) {
                for (int32_t k = 1; k <= kSearchReach; ++k) {
                    const PathNode* n = analysis.nodeAt(bx + k * kDirX[dir], by + k * kDirY[dir], t);
                    if (n == nullptr) continue;
                    access[n->index] = straightDistance(n->location, base.location);
                    break;
                }
            }
            // Map data, not a broken contract: the base is then unreachable in this layer.
            if (access.empty()) logWarning("Cannot find any pathable cells near base for path type %d.\n", t);
        }
    }
}
