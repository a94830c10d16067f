// The twin check against the game's grids.
#include "tools/truth/twin_truth.h"

#include <cstdio>

#include "analysis/twin_transforms.h"

// Counts the walk cells listed by the twin check for which the game's own pathing grid shows no
// difference between cell and twin, and prints that count within a map's summary line. Each cell
// goes through the check's mapping to its twin, both are shifted from the analysis's playable-area
// grid to whole-map coordinates, and the pair is looked up in the truth data.
long twinWalkCellsTheGameAgreesOn(const MapAnalysis& map, const TruthData& truth) {
    const TwinCheck& twins = map.twins;
    if (twins.transform == TwinTransform::NoTransform) return 0;
    const TwinMapping mapping = TwinMapping::of(map, twins);
    const std::vector<uint8_t> excluded = excludedCells(map, truth);
    const int32_t left = map.playableMinPoint.pointX, bottom = map.playableMinPoint.pointY;
    // The upper bounds are exclusive, and all bounds are tested before `excluded` is indexed.
    auto compared = [&](int32_t x, int32_t y) {
        return x >= truth.x0 && y >= truth.y0 && x < truth.x1 && y < truth.y1 && x < truth.width &&
               y < truth.height && !excluded[(size_t)y * (size_t)truth.width + (size_t)x];
    };
    long count = 0;
    for (const TwinGroup& group : twins.groups) {
        if (group.kind != TwinKind::Walk) continue;
        for (int32_t cell : group.cellList) {
            const int32_t twin = mapping.cell(cell);
            if (twin < 0) continue;
            // Cell indices count from the playable area's corner. With gridWidth 100, left 10 and
            // bottom 20, cell 205 is (5, 2) there and (15, 22) on the map.
            const int32_t x = cell % map.gridWidth + left, y = cell / map.gridWidth + bottom;
            const int32_t tx = twin % map.gridWidth + left, ty = twin / map.gridWidth + bottom;
            // Adds 1 or 0 per listed cell, so a pair with both cells listed counts twice.
            count += compared(x, y) && compared(tx, ty) && truth.pathing.at(x, y) == truth.pathing.at(tx, ty);
        }
    }
    return count;
}

std::string twinCheckLine(const MapAnalysis& map, const TruthData& truth) {
    const TwinCheck& twins = map.twins;
    char line[320];
    std::snprintf(line, sizeof line,
                  "%-22s %-18s about (%.1f, %.1f), agreement %6.2f %% | walk %4d (%ld where the game's twins agree) | "
                  "build %4d | resources %2d | objects %2d | unreachable %4d (%d buildable)\n",
                  truth.folder.c_str(), twinTransformName(twins.transform), twins.centerX, twins.centerY,
                  twins.agreement, twins.walkCells, twinWalkCellsTheGameAgreesOn(map, truth), twins.buildCells,
                  twins.resources, twins.objects, map.unreachable.walkCells, map.unreachable.buildCells);
    return line;
}
