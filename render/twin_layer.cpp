// Drawing the Twins layer.
#include "render/twin_layer.h"

#include "analysis/twin_transforms.h"
#include "render/color_math.h"

// Queues the cells no start reaches first, then, for each twin group, its own cells as solid
// squares and their mapped counterparts as outlines in the same colour, and sends the whole batch
// once at the end. Either part is skipped when the analysis holds no data for it.
void drawTwins(const MapAnalysis& map, const ViewGeometry& geometry, OrderedFills& fills) {
    const int32_t w = map.gridWidth;
    const size_t cells = (size_t)w * (size_t)map.gridHeight;
    // Splits a row-major index into column and row: with w = 100 and gridHeight = 50, cell 205 is
    // column 5, row 2, so its square starts at x 36, y 352.
    auto fillCell = [&](int32_t cell, uint32_t color) {
        const int x0 = ViewGeometry::cellX0(cell % w), y0 = geometry.cellY0(cell / w);
        fills.add(x0, y0, x0 + 4, y0 + 4, color);
    };
    // The side strips cover only the two middle pixel rows, so the four strips share no corner
    // pixel.
    auto outlineCell = [&](int32_t cell, uint32_t color) {
        const int x0 = ViewGeometry::cellX0(cell % w), y0 = geometry.cellY0(cell / w);
        fills.add(x0, y0, x0 + 4, y0 + 1, color);
        fills.add(x0, y0 + 3, x0 + 4, y0 + 4, color);
        fills.add(x0, y0 + 1, x0 + 1, y0 + 3, color);
        fills.add(x0 + 3, y0 + 1, x0 + 4, y0 + 3, color);
    };
    // The size check keeps the loop from indexing past a mask that is empty or of another size.
    if (map.unreachable.cell.size() == cells) {
        const uint32_t color = colorToArgb(map.namedColor("unreachable"), 255);
        for (size_t c = 0; c < cells; ++c)
            if (map.unreachable.cell[c]) fillCell((int32_t)c, color);
    }
    if (map.twins.transform != TwinTransform::NoTransform && !map.twins.groups.empty()) {
        const TwinMapping mapping = TwinMapping::of(map, map.twins);
        const uint32_t cellColor = colorToArgb(map.namedColor("twinCell"), 255);
        const uint32_t objectColor = colorToArgb(map.namedColor("twinObject"), 255);
        for (const TwinGroup& group : map.twins.groups) {
            const bool cellsOnly = group.kind == TwinKind::Walk || group.kind == TwinKind::Build;
            const uint32_t color = cellsOnly ? cellColor : objectColor;
            for (int32_t cell : group.cellList) {
                // The sign is tested before the cast, as a negative index would become a huge
                // size_t.
                if (cell < 0 || (size_t)cell >= cells) continue;
                fillCell(cell, color);
                const int32_t twin = mapping.cell(cell);
                // A negative result gets no outline; the cell itself stays filled.
                if (twin >= 0) outlineCell(twin, color);
            }
        }
    }
    fills.send();
}
