// The twins of placed objects that block pathing. What matters to players is
// the cells an object covers, not its kind or its exact place: an object's
// twin is one covering exactly the twins of its cells (a rock mirrored into
// its mirror-image kind is a twin). An object without one is paired with an
// unmatched object near its twin position (moved, or in place with another
// shape) or stands alone (missing); either is reported where it makes a
// difference to the cells.
#include <algorithm>
#include <cmath>
#include <map>

#include "analysis/twin_parts.h"

namespace {

/// Whether a cell and its twin differ for walking or building, with or
/// without the rocks standing; false where either lies outside the grid.
bool differs(const MapAnalysis& map, int32_t a, int32_t b) {
    if (a < 0 || b < 0) return false;
    const uint8_t* here = &map.cellFlags[(size_t)a * kPathTypeCount];
    const uint8_t* there = &map.cellFlags[(size_t)b * kPathTypeCount];
    for (int type : {GroundNoDestructibles, Ground, Buildable})
        if (here[type] != there[type]) return true;
    return false;
}

/// Whether one of the object's cells differs from its twin (either way round a quarter turn).
bool makesDifference(const MapAnalysis& map, const TwinMapping& mapping, const PlacedBlocker& object) {
    for (int32_t cell : object.cells)
        if (differs(map, cell, mapping.cell(cell)) ||
            (!mapping.selfInverse() && differs(map, cell, mapping.inverseCell(cell))))
            return true;
    return false;
}

}  // namespace

void findObjectTwins(const MapAnalysis& map, const TwinMapping& mapping, std::vector<TwinGroup>& groups,
                     std::vector<uint8_t>& objectCells) {
    std::vector<size_t> objects;
    for (size_t b = 0; b < map.placedBlockers.size(); ++b)
        if (!map.placedBlockers[b].resource && !map.placedBlockers[b].cells.empty()) objects.push_back(b);

    std::map<std::vector<int32_t>, int> byCells;  // covered cells -> objects covering exactly them
    for (size_t b : objects) ++byCells[map.placedBlockers[b].cells];

    // Objects whose twin cells no object covers exactly, in file order.
    std::vector<size_t> unmatched;
    std::vector<int32_t> twinCells;
    for (size_t b : objects) {
        twinCells.clear();
        for (int32_t cell : map.placedBlockers[b].cells) twinCells.push_back(mapping.cell(cell));
        std::sort(twinCells.begin(), twinCells.end());
        if (twinCells.front() < 0 || !byCells.count(twinCells)) unmatched.push_back(b);
    }

    std::vector<uint8_t> paired(unmatched.size(), 0);
    for (size_t i = 0; i < unmatched.size(); ++i) {
        if (paired[i]) continue;
        paired[i] = 1;
        const PlacedBlocker& object = map.placedBlockers[unmatched[i]];
        float tx = 0.0f, ty = 0.0f;
        mapping.point(object.location.x, object.location.y, tx, ty);
        size_t partner = unmatched.size();
        float bestDistance = 0.0f;
        for (size_t j = 0; j < unmatched.size(); ++j) {
            if (paired[j]) continue;
            const MapPoint& p = map.placedBlockers[unmatched[j]].location;
            const float dx = std::fabs(p.x - tx), dy = std::fabs(p.y - ty);
            if (dx > kTwinMovedReach || dy > kTwinMovedReach) continue;
            const float d = std::hypot(dx, dy);
            if (partner == unmatched.size() || d < bestDistance) {
                partner = j;
                bestDistance = d;
            }
        }
        const PlacedBlocker* other = partner < unmatched.size() ? &map.placedBlockers[unmatched[partner]] : nullptr;
        if (other) paired[partner] = 1;
        if (!makesDifference(map, mapping, object) && !(other && makesDifference(map, mapping, *other))) continue;
        TwinGroup group;
        group.x = object.location.x;
        group.y = object.location.y;
        group.cellList = object.cells;
        group.cells = (int32_t)object.cells.size();
        if (other) {
            group.kind = bestDistance <= kTwinPlaceTolerance ? TwinKind::ObjectShape : TwinKind::ObjectMoved;
            group.twinX = other->location.x;
            group.twinY = other->location.y;
            for (int32_t cell : other->cells) objectCells[(size_t)cell] = 1;
        } else {
            group.kind = TwinKind::ObjectMissing;
            group.twinX = tx;
            group.twinY = ty;
        }
        for (int32_t cell : object.cells) objectCells[(size_t)cell] = 1;
        groups.push_back(std::move(group));
    }
}
