// Ramps as map features: the cells each ramp of the terrain opened for
// walking, the two cliff levels they join, and their upper and lower edges.
#include <algorithm>

#include "analysis/structure/structure_steps.h"

namespace {

constexpr int32_t kSideX[4] = {1, -1, 0, 0};
constexpr int32_t kSideY[4] = {0, 0, 1, -1};

/// The mean of the cells' centres [map coordinates].
MapPoint centreOf(const MapAnalysis& map, const std::vector<int32_t>& cells) {
    double sx = 0.0, sy = 0.0;
    for (int32_t c : cells) {
        sx += c % map.gridWidth + 0.5;
        sy += c / map.gridWidth + 0.5;
    }
    const double n = cells.empty() ? 1.0 : (double)cells.size();
    return MapPoint::fromMap((float)(sx / n) + playableLeftF, (float)(sy / n) + playableBottomF);
}

/// The cliff level ground units stand on at grid cell (x, y). A walkable
/// cell can read level 0 (its block's middle point lies in a hole beside a
/// ramp's end) where the ground around it is a level of the ramp: such a
/// cell stands on the level most of its walkable neighbours off the ramps
/// stand on (the higher of two as common).
int32_t standingLevel(const MapAnalysis& map, const std::vector<uint8_t>& onAnyRamp, int32_t x, int32_t y) {
    const int32_t level = map.cellLevel(x, y);
    if (level != 0) return level;
    int32_t count[256] = {0};
    for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx) {
            const int32_t nx = x + dx, ny = y + dy;
            if ((dx == 0 && dy == 0) || !map.inGrid(nx, ny) || !map.flag(nx, ny, GroundNoDestructibles)) continue;
            if (onAnyRamp[(size_t)ny * (size_t)map.gridWidth + (size_t)nx]) continue;
            ++count[map.cellLevel(nx, ny)];
        }
    int32_t best = 0;
    for (int32_t l = 1; l < 256; ++l)
        if (count[l] > 0 && (best == 0 || count[l] >= count[best])) best = l;
    return best;
}

}  // namespace

void findRamps(MapAnalysis& map) {
    map.ramps.clear();
    const int32_t w = map.gridWidth, h = map.gridHeight;
    const size_t cells = (size_t)w * (size_t)h;
    map.rampOfCell.assign(cells, -1);
    if (map.rampBandOfCell.size() != cells || map.cellFlags.size() != cells * kPathTypeCount) return;

    // A ramp's cells: those its band opened that ground units can still walk
    // and nobody can build on (the fully opened row of a straight ramp is
    // ground of the level above). Counting sort by band keeps them ascending.
    std::vector<int32_t> start((size_t)map.rampBandCount + 1, 0), order;
    auto isRampCell = [&](size_t c) {
        return map.rampBandOfCell[c] >= 0 && map.cellFlags[c * kPathTypeCount + GroundNoDestructibles] &&
               !map.cellFlags[c * kPathTypeCount + Buildable];
    };
    for (size_t c = 0; c < cells; ++c)
        if (isRampCell(c)) ++start[(size_t)map.rampBandOfCell[c] + 1];
    for (size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
    order.resize((size_t)start.back());
    {
        std::vector<int32_t> next(start.begin(), start.end() - 1);
        for (size_t c = 0; c < cells; ++c)
            if (isRampCell(c)) order[(size_t)next[(size_t)map.rampBandOfCell[c]]++] = (int32_t)c;
    }
    std::vector<uint8_t> onAnyRamp(cells, 0);
    for (int32_t c : order) onAnyRamp[(size_t)c] = 1;

    for (int32_t band = 0; band < map.rampBandCount; ++band) {
        const int32_t first = start[(size_t)band], last = start[(size_t)band + 1];
        if (first == last) continue;
        // The levels of the walkable ground beside the ramp.
        int32_t upper = -1, lower = 256;
        for (int32_t i = first; i < last; ++i) {
            const int32_t c = order[(size_t)i], x = c % w, y = c / w;
            for (int k = 0; k < 4; ++k) {
                const int32_t nx = x + kSideX[k], ny = y + kSideY[k];
                if (!map.inGrid(nx, ny)) continue;
                const size_t n = (size_t)ny * (size_t)w + (size_t)nx;
                if (onAnyRamp[n] || !map.flag(nx, ny, GroundNoDestructibles)) continue;
                const int32_t level = standingLevel(map, onAnyRamp, nx, ny);
                upper = std::max(upper, level);
                lower = std::min(lower, level);
            }
        }
        if (upper <= lower) continue;  // joins no two levels: a flat band, not a ramp

        Ramp ramp;
        ramp.upperLevel = upper;
        ramp.lowerLevel = lower;
        ramp.cells.assign(order.begin() + first, order.begin() + last);
        for (int32_t c : ramp.cells) {
            const int32_t x = c % w, y = c / w;
            bool besideUpper = false, besideLower = false;
            for (int k = 0; k < 4; ++k) {
                const int32_t nx = x + kSideX[k], ny = y + kSideY[k];
                if (!map.inGrid(nx, ny)) continue;
                const size_t n = (size_t)ny * (size_t)w + (size_t)nx;
                if (onAnyRamp[n] || !map.flag(nx, ny, GroundNoDestructibles)) continue;
                // Ground nearer the upper level than the lower one is the top.
                if (2 * standingLevel(map, onAnyRamp, nx, ny) > upper + lower)
                    besideUpper = true;
                else
                    besideLower = true;
            }
            if (besideUpper) ramp.upper.push_back(c);
            if (besideLower) ramp.lower.push_back(c);
        }
        if (ramp.upper.empty() || ramp.lower.empty()) continue;
        ramp.top = centreOf(map, ramp.upper);
        ramp.bottom = centreOf(map, ramp.lower);
        const int32_t id = (int32_t)map.ramps.size();
        for (int32_t c : ramp.cells) map.rampOfCell[(size_t)c] = id;
        map.ramps.push_back(std::move(ramp));
    }
}
