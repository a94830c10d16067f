// Writing the twin check and the unreachable ground for the JSON report.
#include "report/twins_json.h"

#include "analysis/twin_transforms.h"

// Writes the results of the twin check and the unreachable ground as JSON. Both functions only
// read what is stored in map.twins and map.unreachable, so the analysis must have filled these
// before.
Json symmetryJson(const MapAnalysis& map) {
    const TwinCheck& check = map.twins;
    Json section;
    section["transform"] = twinTransformName(check.transform);
    // A negative agreement means there is none and gives null, while 0 is a real percentage and
    // stays a number.
    section["agreement"] = check.agreement < 0.0 ? Json(nullptr) : jsonNumber((float)check.agreement);
    section["walkCells"] = check.walkCells;
    section["buildCells"] = check.buildCells;
    section["resources"] = check.resources;
    section["objects"] = check.objects;
    Json groups = Json::array();
    for (const TwinGroup& g : check.groups)
        groups.push_back({{"kind", twinKindName(g.kind)},
                          {"center", {{"x", jsonNumber(g.x)}, {"y", jsonNumber(g.y)}}},
                          {"twin", {{"x", jsonNumber(g.twinX)}, {"y", jsonNumber(g.twinY)}}},
                          {"cells", g.cells}});
    section["groups"] = std::move(groups);
    return section;
}

Json unreachableJson(const MapAnalysis& map) {
    return {{"walkCells", map.unreachable.walkCells}, {"buildCells", map.unreachable.buildCells}};
}
