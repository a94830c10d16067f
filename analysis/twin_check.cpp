// The twin check: on a map whose spawns mirror each other, what differs from
// its twin. Objects and resources first, so that the cells they cover are
// put down to them and not listed again as cells.
#include "analysis/analysis_steps.h"
#include "analysis/twin_parts.h"

void checkTwins(MapAnalysis& map) {
    TwinCheck check;
    const TwinChoice choice = chooseTwinTransform(map);
    const TwinMapping& mapping = choice.mapping;
    check.transform = mapping.transform;
    check.agreement = choice.agreement;
    check.centerX = mapping.centerX();
    check.centerY = mapping.centerY();
    if (check.transform != TwinTransform::NoTransform) {
        const size_t cells = (size_t)map.gridWidth * (size_t)map.gridHeight;
        std::vector<uint8_t> resourceCells(cells, 0), objectCells(cells, 0);
        std::vector<TwinGroup> resources, objects, cellGroups;
        findResourceTwins(map, mapping, resources, resourceCells);
        findObjectTwins(map, mapping, objects, objectCells);
        for (size_t c = 0; c < cells; ++c) resourceCells[c] = resourceCells[c] | objectCells[c];
        findCellTwins(map, mapping, resourceCells, cellGroups);
        for (const TwinGroup& g : cellGroups) (g.kind == TwinKind::Walk ? check.walkCells : check.buildCells) += g.cells;
        check.resources = (int32_t)resources.size();
        check.objects = (int32_t)objects.size();
        check.groups = std::move(cellGroups);
        for (auto* list : {&resources, &objects})
            for (TwinGroup& g : *list) check.groups.push_back(std::move(g));
    }
    map.twins = std::move(check);
}
