// The blink and siege scores of a whole grid at once. Target offset by
// target offset, the walks from 64 start cells of a row go together, one
// bit per start in a 64-bit word; the cells the walks visit come from one
// StepPattern per offset instead of a walk per start.
#pragma once
#include <cstdint>
#include <vector>

#include "grid/map_analysis.h"

struct TargetOffset {
    int dx, dy;
};

/// Offsets of the targets from `shortest` to `longest` cells away, in the
/// order a cell tries them (dx outer, dy inner); they depend only on the range.
std::vector<TargetOffset> targetOffsets(int shortest, int longest);

/// counts[y * gridWidth + x] = the number of targets that count for cell
/// (x, y), that is crossingScore / 2. Returns false, counts untouched, for a
/// grid wider or higher than StepPattern::kMaxGridSide or targets farther
/// than StepPattern::kMaxSteps.
bool countCrossings(const MapAnalysis& analysis, int shortest, int longest, std::vector<int32_t>& counts);
