// Clustering the resources into bases, the map's resource totals, and the
// town-hall spot of every base.
#include <algorithm>
#include <cmath>

#include "analysis/analysis_steps.h"
#include "analysis/bounded_search.h"
#include "log/log.h"

namespace {

/// A resource joins a base only when its ground distance to it is below this [Units: cells].
constexpr float kBaseJoinDistance = 25.0f;
/// Margin on the straight-line test that rules a base out before any search [Units: cells].
constexpr float kAirSlack = 0.01f;
/// Starting value of the best town-hall score (above any reachable sum).
constexpr int64_t kNoTownHallScore = 268435456;
/// Half the side of the 5 x 5 town-hall block [Units: cells].
constexpr int32_t kTownHallHalf = 2;
/// How far beyond its resources a town hall is looked for first [Units: cells].
constexpr int32_t kNearMargin = 12;
/// Rounds of moving resources to their nearest base; real maps settle in one
/// or two, and a cycle between equal distances cannot run on.
constexpr int kSettlePasses = 8;

struct NearbyBase {
    bool usable = false;
    int32_t base = -1;  ///< index into bases, -1 for none
};

/// The open cell a resource is reached from: the one under its position. A
/// mineral field covers the cell west of it too; a doodad may close the one
/// under the position, and the field is then reached through the other, as
/// its twin on a turned map would be through its own.
PathNode* resourceNode(MapAnalysis& analysis, const Resource& resource) {
    const MapPoint& at = resource.location;
    PathNode* node = analysis.nodeAt(at.playCellX, at.playCellY, GroundNoResources);
    if (node == nullptr && resource.kind != Gas && resource.kind != RichGas)
        node = analysis.nodeAt(at.playCellX - 1, at.playCellY, GroundNoResources);
    return node;
}

/// Which existing base the resource belongs to. A resource off the grid or on
/// a cell closed for GroundNoResources is not usable: it joins no base.
/// Only distances below the joining limit decide anything. A path is never
/// shorter than the straight line between its ends (each step costs its own
/// length, up to float rounding far below kAirSlack), so bases whose target
/// lies farther than that in a straight line cannot be joined, and the search
/// from the resource runs only until the nearer targets are settled; their
/// distances are the values a whole field would give.
NearbyBase findNearbyBase(MapAnalysis& analysis, const Resource& resource, BoundedSearch& search,
                          std::vector<int32_t>& targets, std::vector<int32_t>& near) {
    NearbyBase result;
    PathNode* own = resourceNode(analysis, resource);
    if (own == nullptr) {
        logWarning("Resource at %.1f, %.1f is in an unpathable cell.\n", (double)resource.location.x,
                       (double)resource.location.y);
        return result;
    }
    result.usable = true;
    targets.clear();
    near.clear();
    for (const Base& base : analysis.bases) {
        PathNode* target = analysis.nodeAt(base.location.playCellX, base.location.playCellY, GroundNoResources);
        if (target == nullptr) {
            // The mean position may fall on a closed cell (between mineral
            // lines and a cliff, say): measure to the first resource instead,
            // whose cell was usable when the base was made.
            if (base.baseResources.empty()) fatalError("A potential base with zero resources?\n");
            target = resourceNode(analysis, analysis.resources[(size_t)base.baseResources[0]]);
            if (target == nullptr) fatalError("A resource without a valid location?\n");
        }
        targets.push_back(target->index);
        const float dx = target->location.x - own->location.x, dy = target->location.y - own->location.y;
        if (target != own && std::sqrt(dx * dx + dy * dy) < kBaseJoinDistance + kAirSlack) near.push_back(target->index);
    }
    if (!near.empty()) search.run(analysis, GroundNoResources, own->index, kBaseJoinDistance, &near);
    float best = kUnreachable;
    for (size_t b = 0; b < targets.size(); ++b) {
        const int32_t target = targets[b];
        float d = kUnreachable;
        if (target == own->index)
            d = 0.0f;
        else if (std::find(near.begin(), near.end(), target) != near.end())
            d = search.distance[(size_t)target];
        if (best > d && d < kBaseJoinDistance) {
            best = d;
            result.base = (int32_t)b;
        }
    }
    return result;
}

void addResourceToTotals(MapAnalysis& analysis, const Resource& resource) {
    switch (resource.kind) {
        case Minerals:
        case RichMinerals:
            analysis.totalMinerals += resource.amount;
            return;
        case Gas:
        case RichGas:
            analysis.totalGas += resource.amount;
            return;
    }
    fatalError("A placed resource has an unknown type!");
}

/// The mean position of the base's resources, summed in assignment order as 32-bit floats.
MapPoint meanResourcePosition(const MapAnalysis& analysis, const Base& base) {
    float sx = 0.0f, sy = 0.0f;
    for (int32_t r : base.baseResources) {
        sx += analysis.resources[r].location.x;
        sy += analysis.resources[r].location.y;
    }
    const float n = (float)base.baseResources.size();
    return MapPoint::fromMap(sx / n, sy / n);
}

/// 1 for every grid cell that is the middle of a 5 x 5 block open for
/// BuildableMain, with the block inside the grid and the middle at x, y >= 2.
/// The same for every base, so it is worked out once.
std::vector<uint8_t> townHallBlockMiddles(const MapAnalysis& analysis) {
    const int32_t w = analysis.gridWidth, h = analysis.gridHeight;
    std::vector<uint8_t> middle((size_t)w * (size_t)h, 0);
    for (int32_t y = kTownHallHalf; y < h - kTownHallHalf; ++y) {
        for (int32_t x = kTownHallHalf; x < w - kTownHallHalf; ++x) {
            bool open = true;
            for (int32_t dy = -kTownHallHalf; dy <= kTownHallHalf && open; ++dy)
                for (int32_t dx = -kTownHallHalf; dx <= kTownHallHalf && open; ++dx)
                    open = analysis.flag(x + dx, y + dy, BuildableMain);
            middle[(size_t)y * (size_t)w + (size_t)x] = open ? 1 : 0;
        }
    }
    return middle;
}

/// The qualifying block of least score within rows y0..y1 and columns
/// x0..x1, scanned in row order, strictly better replacing; false when none.
bool bestBlockIn(const MapAnalysis& analysis, const Base& base, const std::vector<uint8_t>& blockMiddle, int32_t x0,
                 int32_t y0, int32_t x1, int32_t y1, int64_t& best, int32_t& bestX, int32_t& bestY) {
    const int32_t w = analysis.gridWidth;
    best = kNoTownHallScore;
    bestX = bestY = -1;
    for (int32_t y = y0; y <= y1; ++y) {
        for (int32_t x = x0; x <= x1; ++x) {
            if (!blockMiddle[(size_t)y * (size_t)w + (size_t)x]) continue;
            int64_t score = 0;
            for (int32_t r : base.baseResources) {
                const MapPoint& p = analysis.resources[r].location;
                const int32_t dx = p.playCellX - x, dy = p.playCellY - y;
                score += (int64_t)std::sqrt((double)(dx * dx + dy * dy));
            }
            if (score < best) {
                best = score;
                bestX = x;
                bestY = y;
            }
        }
    }
    return bestX >= 0;
}

/// Moves the base to the qualifying block whose truncated distances to the
/// resource cells add up to the least; the first such block in row order wins.
/// Without any qualifying block the base keeps its mean resource position.
///
/// The search looks near the resources first: a block more than kNearMargin
/// cells beyond their bounding box is at least kNearMargin + 1 cells from
/// every resource, so it scores at least n (kNearMargin + 1). A nearby best
/// below that can be neither beaten nor tied from outside, and is the block
/// the whole grid would give; otherwise the whole grid is searched.
void placeTownHall(MapAnalysis& analysis, Base& base, const std::vector<uint8_t>& blockMiddle) {
    const int32_t w = analysis.gridWidth, h = analysis.gridHeight;
    if (base.baseResources.empty() || w <= kTownHallHalf || h <= kTownHallHalf) return;
    int32_t minX = w, minY = h, maxX = -1, maxY = -1;
    for (int32_t r : base.baseResources) {
        const MapPoint& p = analysis.resources[r].location;
        minX = std::min(minX, p.playCellX);
        minY = std::min(minY, p.playCellY);
        maxX = std::max(maxX, p.playCellX);
        maxY = std::max(maxY, p.playCellY);
    }
    int64_t best = 0;
    int32_t bestX = -1, bestY = -1;
    const int64_t outsideFloor = (int64_t)base.baseResources.size() * (kNearMargin + 1);
    const bool nearby = bestBlockIn(analysis, base, blockMiddle, std::max(kTownHallHalf, minX - kNearMargin),
                                    std::max(kTownHallHalf, minY - kNearMargin), std::min(w - 1, maxX + kNearMargin),
                                    std::min(h - 1, maxY + kNearMargin), best, bestX, bestY);
    if (!nearby || best >= outsideFloor)
        bestBlockIn(analysis, base, blockMiddle, kTownHallHalf, kTownHallHalf, w - 1, h - 1, best, bestX, bestY);
    if (bestX >= 0)
        base.location = MapPoint::fromMap((float)(bestX + playableLeft) + 0.5f, (float)(bestY + playableBottom) + 0.5f);
}

}  // namespace

namespace {
/// The cell a base's distances are measured from: its mean position, or
/// where that is closed, its first resource's cell.
const PathNode* baseNode(MapAnalysis& analysis, const Base& base) {
    const PathNode* node = analysis.nodeAt(base.location.playCellX, base.location.playCellY, GroundNoResources);
    if (node == nullptr) node = resourceNode(analysis, analysis.resources[(size_t)base.baseResources[0]]);
    return node;
}

/// Joining follows the order of the resources in the file, so a resource can
/// join a base that one placed later lies nearer to (a main taking a
/// neighbour's geyser on one side of a map, not on the other). Every
/// resource then moves to the base nearest to it (its own on a tie), all
/// against the same means, until none moves; bases left without resources go.
void settleResources(MapAnalysis& analysis, BoundedSearch& search, std::vector<int32_t>& targets) {
    const size_t count = analysis.resources.size();
    std::vector<int32_t> baseOf(count, -1), nearest(count, -1), candidates;
    std::vector<float> best(count, kUnreachable);
    std::vector<const PathNode*> cell(count, nullptr);
    for (size_t r = 0; r < count; ++r) cell[r] = resourceNode(analysis, analysis.resources[r]);
    for (int pass = 0; pass < kSettlePasses; ++pass) {
        for (size_t b = 0; b < analysis.bases.size(); ++b)
            for (int32_t r : analysis.bases[b].baseResources) baseOf[(size_t)r] = (int32_t)b;
        std::fill(nearest.begin(), nearest.end(), -1);
        std::fill(best.begin(), best.end(), kUnreachable);
        for (size_t b = 0; b < analysis.bases.size(); ++b) {
            const PathNode* from = baseNode(analysis, analysis.bases[b]);
            if (from == nullptr) continue;
            // Only resources within reach in a straight line can be nearer
            // by ground; one search from the base, stopped once their
            // distances are final, serves them all.
            targets.clear();
            candidates.clear();
            for (size_t r = 0; r < count; ++r) {
                if (baseOf[r] < 0 || cell[r] == nullptr) continue;
                const float dx = cell[r]->location.x - from->location.x, dy = cell[r]->location.y - from->location.y;
                if (std::sqrt(dx * dx + dy * dy) >= kBaseJoinDistance + kAirSlack) continue;
                targets.push_back(cell[r]->index);
                candidates.push_back((int32_t)r);
            }
            if (targets.empty()) continue;
            search.run(analysis, GroundNoResources, from->index, kBaseJoinDistance, &targets);
            for (int32_t r : candidates) {
                const float d = search.distance[(size_t)cell[(size_t)r]->index];
                if (d >= kBaseJoinDistance) continue;
                if (d < best[(size_t)r] || (d == best[(size_t)r] && (int32_t)b == baseOf[(size_t)r])) {
                    best[(size_t)r] = d;
                    nearest[(size_t)r] = (int32_t)b;
                }
            }
        }
        bool moved = false;
        for (size_t r = 0; r < count; ++r) {
            if (baseOf[r] < 0 || nearest[r] < 0 || nearest[r] == baseOf[r]) continue;
            std::vector<int32_t>& from = analysis.bases[(size_t)baseOf[r]].baseResources;
            from.erase(std::find(from.begin(), from.end(), (int32_t)r));
            analysis.bases[(size_t)nearest[r]].baseResources.push_back((int32_t)r);
            moved = true;
        }
        if (!moved) return;
        std::vector<Base> kept;
        for (Base& base : analysis.bases) {
            if (base.baseResources.empty()) continue;
            base.location = meanResourcePosition(analysis, base);
            kept.push_back(std::move(base));
        }
        analysis.bases.swap(kept);
    }
}
}  // namespace

void identifyBases(MapAnalysis& analysis) {
    // Clustering: each resource joins the nearest base within reach, measured
    // from the base's moving mean position; then the resources settle.
    BoundedSearch search;
    std::vector<int32_t> targets, near;
    for (size_t r = 0; r < analysis.resources.size(); ++r) {
        const Resource& resource = analysis.resources[r];
        NearbyBase nearby = findNearbyBase(analysis, resource, search, targets, near);
        if (!nearby.usable) continue;
        if (nearby.base >= 0) {
            Base& base = analysis.bases[nearby.base];
            base.baseResources.push_back((int32_t)r);
            addResourceToTotals(analysis, resource);
            base.location = meanResourcePosition(analysis, base);
        } else {
            Base base;
            base.location = resource.location;
            base.baseResources.push_back((int32_t)r);
            addResourceToTotals(analysis, resource);
            analysis.bases.push_back(std::move(base));
        }
    }

    if (analysis.bases.empty()) return;
    settleResources(analysis, search, targets);
    const std::vector<uint8_t> blockMiddle = townHallBlockMiddles(analysis);
    for (Base& base : analysis.bases) placeTownHall(analysis, base, blockMiddle);
}
