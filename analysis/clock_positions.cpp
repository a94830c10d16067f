// Clock-position labels of the start locations ("12 o'clock", or ordinals
// when two start locations share a position).
#include <cmath>
#include <cstdio>

#include "analysis/analysis_steps.h"

namespace {

constexpr int kSectorCount = 13;
/// Sector j covers angles below boundary j; sectors 0 and 12 are the two halves of 9 o'clock.
const char* const kSectorLabels[kSectorCount] = {
    "9 o'clock", "8 o'clock", "7 o'clock", "6 o'clock", "5 o'clock",  "4 o'clock", "3 o'clock",
    "2 o'clock", "1 o'clock", "12 o'clock", "11 o'clock", "10 o'clock", "9 o'clock"};

/// Sector boundaries in radians: -165 degrees, then 30-degree steps added as
/// 32-bit floats, so a start location exactly on a boundary lands where the
/// float sum puts it.
void sectorBoundaries(float (&boundary)[kSectorCount]) {
    boundary[0] = -2.8797934f;
    for (int j = 1; j < kSectorCount; ++j) boundary[j] = boundary[j - 1] + 0.5235988f;
}

}  // namespace

void assignClockPositions(MapAnalysis& analysis) {
    float boundary[kSectorCount];
    sectorBoundaries(boundary);
    // Centre of the playable area on the terrain-point lattice (integer halves).
    const float cx = (float)(playableLeft + analysis.gridPointsWide / 2);
    const float cy = (float)(playableBottom + analysis.gridPointsHigh / 2);

    bool taken[kSectorCount] = {false};
    bool collision = false;
    for (StartLocation& start : analysis.startLocations) {
        const float dy = start.location.y - cy;
        const float dx = start.location.x - cx;
        const float angle = (float)std::atan2((double)dy, (double)dx);
        int sector = kSectorCount - 1;  // angles of 195 degrees and more cannot occur
        for (int j = 0; j < kSectorCount; ++j) {
            if (boundary[j] > angle) {
                sector = j;
                break;
            }
        }
        if (taken[sector]) collision = true;
        if (sector == 0 || sector == kSectorCount - 1) {
            taken[0] = true;
            taken[kSectorCount - 1] = true;
        } else {
            taken[sector] = true;
        }
        std::snprintf(start.label, sizeof start.label, "%s", kSectorLabels[sector]);
    }
    // Two players at one clock position could not be told apart: number them all.
    if (collision) {
        int ordinal = 1;
        for (StartLocation& start : analysis.startLocations)
            std::snprintf(start.label, sizeof start.label, "%d", ordinal++);
    }
}
