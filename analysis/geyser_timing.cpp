// Geyser timing: a value per geyser from its offset to the town hall; 1291
// is the best offset, -1 an offset the table does not list.
#include "analysis/analysis_steps.h"

namespace {

/// Timing value of a geyser at (dx, dy) cells from the town hall, dy counted downward.
int32_t geyserTimingValue(int32_t dx, int32_t dy) {
    struct Entry {
        int32_t dy, dxFrom, dxTo, value;
    };
    static const Entry kTable[] = {
        {-7, -5, -5, 1371}, {-7, -4, -4, 1304}, {-7, -3, 3, 1291}, {-7, 4, 4, 1338}, {-7, 5, 5, 1377},
        {-6, -6, -6, 1388}, {-6, 6, 6, 1320},   {-5, -7, -7, 1320}, {-5, 7, 7, 1395}, {5, -7, -7, 1395},
        {5, 7, 7, 1338},    {6, -6, -6, 1320},  {6, 6, 6, 1388},    {7, -5, -5, 1395}, {7, -4, 4, 1291},
        {7, 5, 5, 1320},
    };
    if (dy >= -4 && dy <= 4 && (dx == -7 || dx == 7)) return 1291;
    for (const Entry& e : kTable)
        if (e.dy == dy && dx >= e.dxFrom && dx <= e.dxTo) return e.value;
    return -1;
}

}  // namespace

void computeGeyserTiming(MapAnalysis& analysis) {
    for (Base& base : analysis.bases) {
        base.geyserTiming.clear();
        for (int32_t r : base.baseResources) {
            const Resource& resource = analysis.resources[r];
            if (resource.kind != Gas && resource.kind != RichGas) continue;
            const int32_t dx = (int32_t)(resource.location.x - base.location.x);
            const int32_t dy = (int32_t)(base.location.y - resource.location.y);
            base.geyserTiming[r] = geyserTimingValue(dx, dy);
        }
    }
}
