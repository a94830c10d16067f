// The twins of mineral fields and geysers: each field's twin is the one at
// its twin position; a pair differs in kind or amount, a field without one
// there is paired with an unmatched field near that position (moved) or has
// none (missing).
#include <cmath>

#include "analysis/twin_parts.h"

namespace {

bool isMineralField(const Resource& r) { return r.kind == Minerals || r.kind == RichMinerals; }

/// The resource nearest to (x, y) within (reachX, reachY) along each axis,
/// among those `usable` allows; -1 where none.
template <typename Usable>
int32_t nearestResource(const MapAnalysis& map, float x, float y, float reachX, float reachY, Usable usable) {
    int32_t best = -1;
    float bestDistance = 0.0f;
    for (size_t r = 0; r < map.resources.size(); ++r) {
        if (!usable((int32_t)r)) continue;
        const MapPoint& p = map.resources[r].location;
        const float dx = std::fabs(p.x - x), dy = std::fabs(p.y - y);
        if (dx > reachX || dy > reachY) continue;
        const float d = std::hypot(dx, dy);
        if (best < 0 || d < bestDistance) {
            best = (int32_t)r;
            bestDistance = d;
        }
    }
    return best;
}

/// Cells the footprint of the resource at `location` covers, from its stamp.
const PlacedBlocker* stampOf(const MapAnalysis& map, const MapPoint& location) {
    for (const PlacedBlocker& b : map.placedBlockers)
        if (b.resource && b.location.x == location.x && b.location.y == location.y) return &b;
    return nullptr;
}

}  // namespace

void findResourceTwins(const MapAnalysis& map, const TwinMapping& mapping, std::vector<TwinGroup>& groups,
                       std::vector<uint8_t>& resourceCells) {
    for (const PlacedBlocker& b : map.placedBlockers)
        if (b.resource)
            for (int32_t cell : b.cells) resourceCells[(size_t)cell] = 1;

    const size_t count = map.resources.size();
    std::vector<float> twinX(count), twinY(count);
    std::vector<int32_t> twin(count, -1);
    for (size_t r = 0; r < count; ++r) {
        const Resource& resource = map.resources[r];
        mapping.point(resource.location.x, resource.location.y, twinX[r], twinY[r]);
        // A mineral field always lies east-west, two cells by one: where the
        // transform swaps the axes its twin cannot lie exactly at the twin
        // position, only up to half a cell off along each axis.
        const float slack = mapping.swapsAxes() && isMineralField(resource) ? 0.5f : 0.0f;
        twin[r] = nearestResource(map, twinX[r], twinY[r], kTwinPlaceTolerance + slack, kTwinPlaceTolerance + slack,
                                  [](int32_t) { return true; });
    }
    std::vector<uint8_t> isTwin(count, 0);
    for (size_t r = 0; r < count; ++r)
        if (twin[r] >= 0) isTwin[(size_t)twin[r]] = 1;

    auto add = [&](TwinKind kind, size_t r, float x, float y) {
        TwinGroup group;
        group.kind = kind;
        group.x = map.resources[r].location.x;
        group.y = map.resources[r].location.y;
        group.twinX = x;
        group.twinY = y;
        if (const PlacedBlocker* stamp = stampOf(map, map.resources[r].location)) group.cellList = stamp->cells;
        group.cells = (int32_t)group.cellList.size();
        groups.push_back(std::move(group));
    };
    std::vector<uint8_t> paired(count, 0);
    for (size_t r = 0; r < count; ++r) {
        const int32_t t = twin[r];
        if (t >= 0) {
            // A pair is reported once: of a transform that is its own inverse
            // from its first field; along a quarter turn's cycle every link.
            if (t == (int32_t)r || (mapping.selfInverse() && t < (int32_t)r && twin[(size_t)t] == (int32_t)r)) continue;
            const Resource &a = map.resources[r], &b = map.resources[(size_t)t];
            if (a.kind != b.kind)
                add(TwinKind::ResourceKind, r, b.location.x, b.location.y);
            else if (std::fabs(a.amount - b.amount) >= 0.5f)
                add(TwinKind::ResourceAmount, r, b.location.x, b.location.y);
            continue;
        }
        if (paired[r]) continue;
        // No field at the twin position: the nearest field there that is no
        // other field's twin and has none itself moved; else it is missing.
        const int32_t moved = nearestResource(map, twinX[r], twinY[r], kTwinMovedReach, kTwinMovedReach, [&](int32_t o) {
            return o != (int32_t)r && twin[(size_t)o] < 0 && !isTwin[(size_t)o] && !paired[(size_t)o];
        });
        if (moved >= 0) {
            paired[(size_t)moved] = 1;
            add(TwinKind::ResourceMoved, r, map.resources[(size_t)moved].location.x,
                map.resources[(size_t)moved].location.y);
        } else {
            add(TwinKind::ResourceMissing, r, twinX[r], twinY[r]);
        }
    }
}
