// Counting, for every cell at once, the targets that count for the blink and
// siege maps: per target offset, (1) the start cells that stand, whose
// target stands and whose line crosses a gap, (2) the lines shifted by one
// cell beside those starts that run over open ground only, (3) the starts of
// step 1 that no such shifted line gets around. A shifted line from s + o
// toward the target + o is the line of start s + o along the same offset,
// so step 2 walks each line once for all its neighbours.
#include "render/crossing_counts.h"

#include <cmath>
#include <cstdlib>

#include "render/cell_bits.h"
#include "render/line_walk.h"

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

namespace {

// Rows of margin: a step's row, the row below it of a tie, and a shifted start.
constexpr int kRowMargin = StepPattern::kMaxSteps + 3;

// Open-ground bits of step k of the walks from the 64 starts (x .. x + 63, y)
// along `pattern`. Bits of the starts in `exact` are those of the float walk;
// the others may, at a tie, come from the wrong one of the two cells.
uint64_t stepBits(const CellBits& open, const StepPattern& pattern, int k, int x, int y, uint64_t exact) {
    const int sx = x + pattern.stepX[k], sy = y + pattern.stepY[k];
    uint64_t bits = open.read(sx, sy);
    if (!pattern.tie[k]) return bits;
    const uint64_t other = pattern.byColumn ? open.read(sx, sy - 1) : open.read(sx - 1, sy);
    // Where the two cells agree the walk reads their value whichever it
    // visits; where they differ the float walk says which one.
    for (uint64_t differ = (bits ^ other) & exact; differ != 0; differ &= differ - 1) {
        const int b = __builtin_ctzll(differ);
        const LineWalk line(x + b, y, x + b + pattern.dx, y + pattern.dy);
        int cx, cy;
        line.cell(k, cx, cy);
        const uint64_t bit = 1ull << b;
        bits = open.get(cx, cy) ? bits | bit : bits & ~bit;
    }
    return bits;
}

// The starts among `starts` whose walk meets closed ground and then open ground again.
uint64_t gapCrossed(const CellBits& open, const StepPattern& pattern, int x, int y, uint64_t starts) {
    uint64_t closedSeen = 0, crossed = 0;
    for (int k = 0; k < pattern.steps && (starts & ~crossed) != 0; ++k) {
        const uint64_t stepOpen = stepBits(open, pattern, k, x, y, starts & ~crossed);
        crossed |= closedSeen & stepOpen;
        closedSeen |= ~stepOpen;
    }
    return crossed & starts;
}

// The starts among `starts` whose walk runs over open ground only.
uint64_t allOpen(const CellBits& open, const StepPattern& pattern, int x, int y, uint64_t starts) {
    uint64_t clear = starts;
    for (int k = 0; k < pattern.steps && clear != 0; ++k) clear &= stepBits(open, pattern, k, x, y, clear);
    return clear;
}

}  // namespace

bool countCrossings(const MapAnalysis& analysis, int shortest, int longest, std::vector<int32_t>& counts) {
    const int width = analysis.gridWidth, height = analysis.gridHeight;
    if (width <= 0 || height <= 0 || width > StepPattern::kMaxGridSide || height > StepPattern::kMaxGridSide ||
        longest > StepPattern::kMaxSteps)
        return false;
    // Cells outside the grid read as 0: closed, not standable, no target.
    CellBits open, standable, targets, grid, pending, clearLines;
    for (CellBits* bits : {&open, &standable, &targets, &grid, &pending, &clearLines})
        bits->reset(width, height, kRowMargin);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            grid.set(x, y);
            if (analysis.flag(x, y, GroundNoResources)) open.set(x, y);
            if (analysis.flag(x, y, GroundNoDestructibles)) {
                standable.set(x, y);
                if (x > 0 && y > 0) targets.set(x, y);  // column 0 and row 0 are never targets
            }
        }
    counts.assign((size_t)width * (size_t)height, 0);
    const int across = CellBits::wordsAcross(width);

    for (const TargetOffset& offset : targetOffsets(shortest, longest)) {
        const StepPattern pattern(offset.dx, offset.dy);
        pending.clear();
        clearLines.clear();
        // 1. Standing starts with a standing target, whose line crosses a gap.
        for (int y = 0; y < height; ++y)
            for (int i = 0; i < across; ++i) {
                const int x = 64 * i;
                const uint64_t starts = standable.read(x, y) & targets.read(x + offset.dx, y + offset.dy);
                if (starts != 0) pending.store(i, y, gapCrossed(open, pattern, x, y, starts));
            }
        // 2. Clear lines from the neighbours of those starts, where the line lies in the grid.
        for (int y = 0; y < height; ++y)
            for (int i = 0; i < across; ++i) {
                const int x = 64 * i;
                uint64_t near = 0;
                for (int oy = -1; oy <= 1; ++oy)
                    near |= pending.read(x - 1, y + oy) | pending.read(x, y + oy) | pending.read(x + 1, y + oy);
                const uint64_t starts = near & grid.read(x, y) & grid.read(x + offset.dx, y + offset.dy);
                if (starts != 0) clearLines.store(i, y, allOpen(open, pattern, x, y, starts));
            }
        // 3. A start of step 1 counts unless one of its eight shifted lines is clear.
        for (int y = 0; y < height; ++y)
            for (int i = 0; i < across; ++i) {
                uint64_t counted = pending.stored(i, y);
                if (counted == 0) continue;
                const int x = 64 * i;
                for (int oy = -1; oy <= 1; ++oy)
                    for (int ox = -1; ox <= 1; ++ox)
                        if (ox != 0 || oy != 0) counted &= ~clearLines.read(x + ox, y + oy);
                for (; counted != 0; counted &= counted - 1)
                    ++counts[(size_t)y * (size_t)width + (size_t)(x + __builtin_ctzll(counted))];
            }
    }
    return true;
}
