// Choosing the twin transform of a map: it must carry every start location
// onto another, and of those that do, the one under which the walkable
// cells agree best wins.
#include <cmath>

#include "analysis/twin_parts.h"

bool carriesStartLocations(const MapAnalysis& map, const TwinMapping& mapping) {
    const size_t count = map.startLocations.size();
    if (count < 2 || !mapping.fits()) return false;
    for (size_t s = 0; s < count; ++s) {
        float tx = 0.0f, ty = 0.0f;
        mapping.point(map.startLocations[s].location.x, map.startLocations[s].location.y, tx, ty);
        bool found = false;
        for (size_t o = 0; o < count && !found; ++o) {
            const MapPoint& other = map.startLocations[o].location;
            found = o != s && std::fabs(other.x - tx) <= kTwinStartReach && std::fabs(other.y - ty) <= kTwinStartReach;
        }
        if (!found) return false;
    }
    return true;
}

double walkAgreement(const MapAnalysis& map, const TwinMapping& mapping) {
    // Row by row, the twin moves by a fixed step per cell: no transform is
    // looked up per cell.
    int32_t a[6];
    mapping.cellCoefficients(a);
    const size_t step = kPathTypeCount;
    const uint8_t* open = map.cellFlags.data() + GroundNoDestructibles;
    long opened = 0, agreeing = 0;
    for (int32_t y = 0; y < map.gridHeight; ++y) {
        int32_t tx = a[1] * y + a[2], ty = a[4] * y + a[5];
        for (int32_t x = 0; x < map.gridWidth; ++x, tx += a[0], ty += a[3]) {
            if (!open[((size_t)y * (size_t)map.gridWidth + (size_t)x) * step]) continue;
            ++opened;
            agreeing += tx >= 0 && ty >= 0 && tx < map.gridWidth && ty < map.gridHeight &&
                        open[((size_t)ty * (size_t)map.gridWidth + (size_t)tx) * step];
        }
    }
    return opened > 0 ? 100.0 * (double)agreeing / (double)opened : 0.0;
}

TwinChoice chooseTwinTransform(const MapAnalysis& map) {
    TwinChoice choice;
    if (map.cellFlags.size() != (size_t)map.gridWidth * (size_t)map.gridHeight * kPathTypeCount) return choice;
    // The quarter turn first: where it agrees as well as the half turn, the
    // map is a four-way copy, and the quarter turn compares more.
    const TwinTransform candidates[] = {TwinTransform::QuarterTurn, TwinTransform::HalfTurn,
                                        TwinTransform::MirrorX,     TwinTransform::MirrorY,
                                        TwinTransform::MirrorDiagonal, TwinTransform::MirrorAntiDiagonal};
    // Our playable area can be a cell wider than the game's on one side, so
    // the centre may also lie half a cell beside the area's centre; the
    // area's own centre first, so that it wins where the others only tie.
    const int32_t shifts[] = {0, -1, 1};
    TwinMapping best;
    for (TwinTransform candidate : candidates) {
        for (int32_t sy : shifts)
            for (int32_t sx : shifts) {
                TwinMapping mapping = TwinMapping::of(map, candidate);
                // A mirror line across x has no centre along y, and the other way round.
                if ((candidate == TwinTransform::MirrorX && sy != 0) || (candidate == TwinTransform::MirrorY && sx != 0))
                    continue;
                mapping.centerX2 += sx;
                mapping.centerY2 += sy;
                if (!carriesStartLocations(map, mapping)) continue;
                const double agreement = walkAgreement(map, mapping);
                if (best.transform == TwinTransform::NoTransform || agreement > choice.agreement) {
                    best = mapping;
                    choice.agreement = agreement;
                }
            }
    }
    if (best.transform != TwinTransform::NoTransform && choice.agreement >= kTwinAgreementFloor) choice.mapping = best;
    return choice;
}
