// Blink and siege scores and their cache.
//
// A whole grid is counted bit-parallel (crossing_counts.cpp). The scorer
// below makes the walks of one cell one by one, with exits that cannot change
// the result: a walk stops once its outcome is settled. It answers
// crossingScore and builds grids too large for the counting.
#include "render/overlay_map.h"

#include "render/crossing_counts.h"

std::vector<float> overlayMap;
bool overlayMapBuilt = false;
int overlayMapMode = 0;
const MapAnalysis* overlayMapAnalysis = nullptr;
// A later analysis may be allocated where the previous one was, so the
// address alone does not tell them apart; the serial does.
static uint64_t overlayMapSerial = 0;

namespace {

struct CrossingScorer {
    const MapAnalysis& analysis;
    int width, height;
    std::vector<TargetOffset> offsets;

    CrossingScorer(const MapAnalysis& analysis, int shortest, int longest)
        : analysis(analysis), width(analysis.gridWidth), height(analysis.gridHeight),
          offsets(targetOffsets(shortest, longest)) {}

    bool standable(int x, int y) const { return analysis.inGrid(x, y) && analysis.flag(x, y, GroundNoDestructibles); }
    bool openGround(int x, int y) const { return analysis.inGrid(x, y) && analysis.flag(x, y, GroundNoResources); }

    // Closed ground met and open ground again after it, before the target.
    bool crossesGap(int x, int y, int tx, int ty) const {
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

bool haveFlags(const MapAnalysis& analysis) {
    return analysis.cellFlags.size() >= (size_t)analysis.gridWidth * (size_t)analysis.gridHeight * kPathTypeCount;
}

}  // namespace

float crossingScore(const MapAnalysis& analysis, int x, int y, int shortest, int longest) {
    if (!haveFlags(analysis)) return 0.0f;
    CrossingScorer scorer(analysis, shortest, longest);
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
    if (!rangeOfMode(mode, shortest, longest) || !haveFlags(analysis)) return;
    std::vector<int32_t> counts;
    if (countCrossings(analysis, shortest, longest, counts)) {
        // A score is 2.0f added once per counted target: with a few hundred
        // targets at most, every partial sum is a whole number that a float
        // holds exactly, so the sum is 2 * count in any order.
        for (size_t cell = 0; cell < overlayMap.size(); ++cell) overlayMap[cell] = 2.0f * (float)counts[cell];
        return;
    }
    CrossingScorer scorer(analysis, shortest, longest);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) overlayMap[(size_t)y * (size_t)width + (size_t)x] = scorer.score(x, y);
}

void ensureOverlayMap(const MapAnalysis& analysis, int mode) {
    if (overlayMapBuilt && overlayMapMode == mode && overlayMapAnalysis == &analysis &&
        overlayMapSerial == analysis.serial)
        return;
    buildOverlayMap(analysis, mode);
}
