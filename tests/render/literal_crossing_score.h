// The blink and siege score written out literally from its definition: every
// target, every line walk, no shortcuts. The tests compare the fast scoring
// with it.
#pragma once
#include <cmath>
#include <cstdlib>

#include "grid/map_analysis.h"

namespace literal {

// Scores a cell by walking a line to every target in range and counting the targets that lie
// behind a gap which no neighbouring parallel line avoids. The three variables here carry the
// result of a walk from the visitor lambdas back to referenceScore, so they have to be reset
// before each walk.
inline int gapSeen = 0;
inline bool gapCrossed = false;
inline int closedCount = 0;

inline bool refOpenGround(const MapAnalysis& a, int x, int y) { return a.inGrid(x, y) && a.flag(x, y, GroundNoResources); }

// The line walk written out again on its own, so that the reference does not
// share the code under test.
template <class Visit>
void refWalkLine(int x0, int y0, int x1, int y1, Visit visit) {
    // A walk visits its start but not its end, and nothing at all when both are the same cell.
    if (x0 == x1) {
        if (y0 != y1)
            for (int y = y0; y != y1; y += (y1 > y0 ? 1 : -1)) visit(x0, y);
    } else if (y0 == y1) {
        for (int x = x0; x != x1; x += (x1 > x0 ? 1 : -1)) visit(x, y0);
    } else {
        // From (0, 0) to (4, 2) the slope is 0.5, and truncation gives the cells (0, 0), (1, 0),
        // (2, 1) and (3, 1).
        float m = float(y0 - y1) / float(x0 - x1);
        float c = float(y0) - float(x0) * m;
        if (m < 1.0f)
            for (int x = x0; x != x1; x += (x1 > x0 ? 1 : -1)) visit(x, (int)(float(x) * m + c));
        else
            for (int y = y0; y != y1; y += (y1 > y0 ? 1 : -1)) visit((int)((float(y) - c) * (1.0f / m)), y);
    }
}

inline float referenceScore(const MapAnalysis& a, int x, int y, int shortest, int longest) {
    if (!a.inGrid(x, y) || !a.flag(x, y, GroundNoDestructibles)) return 0.0f;
    float score = 0.0f;
    for (int dx = -longest; dx <= longest; ++dx)
        for (int dy = -longest; dy <= longest; ++dy) {
            // Both offsets must exceed 2: (3, 3) is a candidate, (8, 2) is not.
            if (!(std::abs(dx) > 2 && std::abs(dy) > 2)) continue;
            int tx = x + dx, ty = y + dy;
            if (!(0 < tx && tx < a.gridWidth && 0 < ty && ty < a.gridHeight)) continue;
            if (!a.flag(tx, ty, GroundNoDestructibles)) continue;
            float dist = (float)std::sqrt((double)(float)(dx * dx + dy * dy));
            // The upper limit applies to the whole part of the distance: with longest = 8 the
            // offset (8, 3), 8.54 away, still counts.
            if (dist < shortest || std::floor(dist) > longest) continue;
            gapSeen = 0;
            gapCrossed = false;
            refWalkLine(x, y, tx, ty, [&](int cx, int cy) {
                if (refOpenGround(a, cx, cy)) {
                    // Open ground counts as the far side only once a closed cell has been passed.
                    if (gapSeen >= 1) gapCrossed = true;
                } else {
                    gapSeen = gapSeen + 1;
                }
            });
            if (!gapCrossed) continue;
            bool bypassed = false;
            for (int ox = -1; ox <= 1; ++ox)
                for (int oy = -1; oy <= 1; ++oy) {
                    if (ox == 0 && oy == 0) continue;
                    if (!a.inGrid(x + ox, y + oy) || !a.inGrid(tx + ox, ty + oy)) continue;
                    closedCount = 0;
                    refWalkLine(x + ox, y + oy, tx + ox, ty + oy, [&](int cx, int cy) {
                        if (!refOpenGround(a, cx, cy)) closedCount = closedCount + 1;
                    });
                    // One fully open line among the eight shifted ones is enough to walk around
                    // the gap, and the target then adds nothing.
                    if (closedCount == 0) bypassed = true;
                }
            if (!bypassed) score = score + 2;
        }
    return score;
}

}  // namespace literal
