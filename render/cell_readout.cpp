// Texts of the cell readout.
#include "render/cell_readout.h"

#include <cstdio>
#include <cstring>

#include "analysis/base_measures.h"
#include "analysis/twin_transforms.h"
#include "paths/shortest_paths.h"

// Expects (x, y) to be a grid cell. The size tests below cover tables that are shorter than the
// grid, not coordinates outside it: an x past the end of a row would select a cell of the next
// row.
std::array<std::string, 3> describeCell(MapAnalysis& analysis, int x, int y, int startIndex) {
    std::array<std::string, 3> lines;
    char buffer[160];
    const size_t cell = (size_t)y * (size_t)analysis.gridWidth + (size_t)x;

    // The level the view's height ticks show for this cell.
    const size_t point = (size_t)y * (size_t)analysis.gridPointsWide + (size_t)x;
    // Levels belong to terrain points, whose rows are gridPointsWide long, so they need an index
    // of their own and not that of the cell. Without an entry the level shown is 0.
    const int level = point < analysis.heightLevels.size() ? analysis.heightLevels[point] : 0;
    // Openness is stored with kPathTypeCount values per cell, one after another; with seven
    // layers, cell 10 starts at index 70. A missing entry counts as -1 and, like any negative
    // value, prints as "none".
    const size_t opennessIndex = cell * kPathTypeCount + GroundNoDestructibles;
    const float openness = opennessIndex < analysis.openness.size() ? analysis.openness[opennessIndex] : -1.0f;
    char opennessText[32];
    if (openness < 0.0f)
        std::snprintf(opennessText, sizeof opennessText, "none");
    else
        std::snprintf(opennessText, sizeof opennessText, "%.1f", openness);
    // The region holding the cell, and the choke whose line it lies on.
    char structureText[64];
    // A table that does not reach this cell gives -1, the same as a cell without a region or
    // choke.
    const int32_t region = cell < analysis.regionOfCell.size() ? analysis.regionOfCell[cell] : -1;
    const int32_t choke = cell < analysis.chokeOfCell.size() ? analysis.chokeOfCell[cell] : -1;
    // The region is tested first, so a choke is mentioned only for a cell that also has a region.
    // The choke's index is checked against the list before its width is read.
    if (region < 0)
        std::snprintf(structureText, sizeof structureText, "region none");
    else if (choke < 0 || (size_t)choke >= analysis.chokes.size())
        std::snprintf(structureText, sizeof structureText, "region %d", (int)region);
    else
        std::snprintf(structureText, sizeof structureText, "region %d   choke %d, width %.1f%s", (int)region,
                      (int)choke, analysis.chokes[(size_t)choke].width,
                      analysis.chokes[(size_t)choke].minerals ? ", minerals" : "");
    // Adding the playable origin turns grid coordinates into map coordinates: grid cell (2, 0)
    // with origin (10, 8) prints as x 12 y 8.
    std::snprintf(buffer, sizeof buffer, "x %d y %d   cliff level %d   openness %s   %s",
                  x + analysis.playableMinPoint.pointX, y + analysis.playableMinPoint.pointY, level, opennessText,
                  structureText);
    lines[0] = buffer;

    // Returns string literals, so the pointers stay valid for the snprintf below.
    auto yesNo = [&](PathType type) {
        const size_t index = cell * kPathTypeCount + type;
        return index < analysis.cellFlags.size() && analysis.cellFlags[index] != 0 ? "yes" : "no";
    };
    std::snprintf(buffer, sizeof buffer, "ground walk %s   cliff walk %s   build %s", yesNo(Ground), yesNo(CWalk),
                  yesNo(Buildable));
    lines[1] = buffer;
    // The cell's twin, where the map has twins.
    int32_t tx = 0, ty = 0;
    // The mapping is only made when the map has a transform, and tx and ty are used only when
    // cell() reports success.
    if (analysis.twins.transform != TwinTransform::NoTransform &&
        TwinMapping::of(analysis, analysis.twins).cell(x, y, tx, ty)) {
        // The buffer can be reused because lines[1] already holds its own copy of the text.
        std::snprintf(buffer, sizeof buffer, "   twin x %d y %d", tx + analysis.playableMinPoint.pointX,
                      ty + analysis.playableMinPoint.pointY);
        lines[1] += buffer;
    }

    // A negative or too large index means that no start is chosen; the first two lines are still
    // returned in full.
    if (startIndex < 0 || startIndex >= (int)analysis.startLocations.size()) {
        lines[2] = "ground distance: no start location chosen";
        return lines;
    }
    const StartLocation& start = analysis.startLocations[(size_t)startIndex];
    // The label is a fixed-size array; strnlen stops at its end even when no terminator is stored.
    const std::string label(start.label, strnlen(start.label, sizeof start.label));
    const float distance = pointDistance(analysis, start.location, MapPoint::fromGridCell(x, y), Ground);
    // Unreachable cells are recognised by the same limit as in Map.distance. Otherwise the time is
    // the length divided by the ground speed: 40 cells at a speed of 4 would print as 10.0 s.
    if (distance > kUnreachableLimit)
        std::snprintf(buffer, sizeof buffer, "ground from %s: unreachable", label.c_str());
    else
        std::snprintf(buffer, sizeof buffer, "ground from %s: %.1f cells, %.1f s", label.c_str(), distance,
                      distance / travelSpeeds(analysis).ground);
    lines[2] = buffer;
    return lines;
}
