// Blink and siege scores and their cache.
//
// The work per cell is the same as a plain walk over every target and every
// shifted line, only with exits that cannot change the result: a walk stops
// once its outcome is settled, and a table of closed-cell counts skips every
// walk whose surroundings hold no closed cell (such a walk can meet no gap,
// and a shifted line there is clear). A line from (x0, y0) to (x1, y1) only
// visits cells within one cell of the box spanned by its ends, which is the
// box the table is asked about.
#include "render/overlay_map.h"

#include <cmath>

std::vector<float> overlayMap;
bool overlayMapBuilt = false;
int overlayMapMode = 0;
const MapAnalysis* overlayMapAnalysis = nullptr;
// A later analysis may be allocated where the previous one was, so the
// address alone does not tell them apart; the serial does.
static uint64_t overlayMapSerial = 0;

namespace {

struct TargetOffset {
    int dx, dy;
};

// Offsets in range, in the order the targets are tried (dx outer, dy inner);
// they depend only on the range, not on the cell.
std::vector<TargetOffset> targetOffsets(int shortest, int longest) {
    std::vector<TargetOffset> offsets;
    for (int dx = -longest; dx <= longest; ++dx)
        for (int dy = -longest; dy <= longest; ++dy) {
            if (std::abs(dx) <= 2 || std::abs(dy) <= 2) continue;
            float dist = (float)std::sqrt((double)(float)(dx * dx + dy * dy));
            if (dist < (float)shortest || std::floor(dist) > (float)longest) continue;
            offsets.push_back({dx, dy});
        }
    return offsets;
}

// Counts of closed ground (GroundNoResources not set) over the grid, as
// prefix sums: [Size: (gridWidth+1)*(gridHeight+1)].
struct ClosedCellTable {
    int width = 0, height = 0;
    std::vector<int32_t> prefix;

    explicit ClosedCellTable(const MapAnalysis& analysis) : width(analysis.gridWidth), height(analysis.gridHeight) {
        prefix.assign((size_t)(width + 1) * (size_t)(height + 1), 0);
        for (int y = 0; y < height; ++y) {
            int32_t row = 0;
            for (int x = 0; x < width; ++x) {
                row += analysis.flag(x, y, GroundNoResources) ? 0 : 1;
                at(x + 1, y + 1) = at(x + 1, y) + row;
            }
        }
    }
    int32_t& at(int x, int y) { return prefix[(size_t)y * (size_t)(width + 1) + (size_t)x]; }
    int32_t get(int x, int y) const { return prefix[(size_t)y * (size_t)(width + 1) + (size_t)x]; }

    /// True when the inclusive box may hold a closed cell; cells outside the
    /// grid are closed, so a box reaching outside always does.
    bool anyClosed(int xa, int ya, int xb, int yb) const {
        if (xa < 0 || ya < 0 || xb >= width || yb >= height) return true;
        return get(xb + 1, yb + 1) - get(xa, yb + 1) - get(xb + 1, ya) + get(xa, ya) > 0;
    }
    /// Whether the walk between two cells may visit a closed cell.
    bool lineMayMeetClosed(int x0, int y0, int x1, int y1) const {
        return anyClosed(std::min(x0, x1) - 1, std::min(y0, y1) - 1, std::max(x0, x1) + 1, std::max(y0, y1) + 1);
    }
};

struct CrossingScorer {
    const MapAnalysis& analysis;
    int width, height;
    int longest;
    std::vector<TargetOffset> offsets;
    const ClosedCellTable* closed;  ///< may be null: then every walk is made

    CrossingScorer(const MapAnalysis& analysis, int shortest, int longest, const ClosedCellTable* closed)
        : analysis(analysis), width(analysis.gridWidth), height(analysis.gridHeight), longest(longest),
          offsets(targetOffsets(shortest, longest)), closed(closed) {}

    bool standable(int x, int y) const { return analysis.inGrid(x, y) && analysis.flag(x, y, GroundNoDestructibles); }
    bool openGround(int x, int y) const { return analysis.inGrid(x, y) && analysis.flag(x, y, GroundNoResources); }

    // Closed ground met and open ground again after it, before the target.
    bool crossesGap(int x, int y, int tx, int ty) const {
        if (closed && !closed->lineMayMeetClosed(x, y, tx, ty)) return false;
        int gapSeen = 0;
        bool gapCrossed = false;
        walkLine(x, y, tx, ty, [&](int cx, int cy) -> bool {
            if (openGround(cx, cy)) {
                if (gapSeen >= 1) gapCrossed = true;
            } else {
                ++gapSeen;
            }
            return !gapCrossed;
        });
        return gapCrossed;
    }

    // A line shifted by one cell that runs over open ground all the way.
    bool bypassed(int x, int y, int tx, int ty) const {
        for (int ox = -1; ox <= 1; ++ox)
            for (int oy = -1; oy <= 1; ++oy) {
                if (ox == 0 && oy == 0) continue;
                int sx = x + ox, sy = y + oy, ex = tx + ox, ey = ty + oy;
                if (!analysis.inGrid(sx, sy) || !analysis.inGrid(ex, ey)) continue;
                if (closed && !closed->lineMayMeetClosed(sx, sy, ex, ey)) return true;
                bool clear = true;
                walkLine(sx, sy, ex, ey, [&](int cx, int cy) -> bool {
                    if (!openGround(cx, cy)) clear = false;
                    return clear;
                });
                if (clear) return true;
            }
        return false;
    }

    float score(int x, int y) const {
        if (!standable(x, y)) return 0.0f;
        // No closed cell anywhere near: no line from here can cross a gap.
        if (closed && !closed->anyClosed(x - longest - 1, y - longest - 1, x + longest + 1, y + longest + 1))
            return 0.0f;
        float score = 0.0f;
        for (const TargetOffset& offset : offsets) {
            int tx = x + offset.dx, ty = y + offset.dy;
            if (tx <= 0 || tx >= width || ty <= 0 || ty >= height) continue;
            if (!analysis.flag(tx, ty, GroundNoDestructibles)) continue;
            if (!crossesGap(x, y, tx, ty)) continue;
            if (!bypassed(x, y, tx, ty)) score += 2.0f;
        }
        return score;
    }
};

bool rangeOfMode(int mode, int& shortest, int& longest) {
    if (mode == 1) {
        shortest = 0;
        longest = 8;
        return true;
    }
    if (mode == 2) {
        shortest = 10;
        longest = 13;
        return true;
    }
    return false;
}

}  // namespace

float crossingScore(const MapAnalysis& analysis, int x, int y, int shortest, int longest) {
    if (analysis.cellFlags.size() < (size_t)analysis.gridWidth * (size_t)analysis.gridHeight * kPathTypeCount)
        return 0.0f;
    CrossingScorer scorer(analysis, shortest, longest, nullptr);
    return scorer.score(x, y);
}

void buildOverlayMap(const MapAnalysis& analysis, int mode) {
    overlayMapMode = mode;
    overlayMapAnalysis = &analysis;
    overlayMapBuilt = true;
    overlayMapSerial = analysis.serial;
    int width = analysis.gridWidth, height = analysis.gridHeight;
    overlayMap.assign((size_t)width * (size_t)height, 0.0f);
    int shortest = 0, longest = 0;
    if (!rangeOfMode(mode, shortest, longest)) return;
    if (analysis.cellFlags.size() < (size_t)width * (size_t)height * kPathTypeCount) return;
    ClosedCellTable closed(analysis);
    CrossingScorer scorer(analysis, shortest, longest, &closed);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) overlayMap[(size_t)y * (size_t)width + (size_t)x] = scorer.score(x, y);
}

void ensureOverlayMap(const MapAnalysis& analysis, int mode) {
    if (overlayMapBuilt && overlayMapMode == mode && overlayMapAnalysis == &analysis &&
        overlayMapSerial == analysis.serial)
        return;
    buildOverlayMap(analysis, mode);
}
