// Regions, chokes, ramps and walls as JSON.
#include "report/structure_json.h"

#include "analysis/walls/wall_grid.h"

namespace {

// Turns the regions, chokes, ramps and walls of an analysed map into JSON arrays, one function for
// each. They share small helpers: point writes a rounded position, while cell and cells translate
// grid indices into map cells. The id of a region, choke or ramp is its index in the map's vector,
// so these lists must be written whole and in order, or references from elsewhere would point at
// the wrong entry.
Json point(const MapPoint& p) { return {{"x", jsonNumber(p.x)}, {"y", jsonNumber(p.y)}}; }

/// A grid cell index as the [x, y] of its map cell.
Json cell(const MapAnalysis& map, int32_t c) {
    // An index counts cells row by row, so the remainder is the column and the quotient the row.
    // With a grid 90 wide and its origin at (3, 4), index 185 is column 5, row 2, written as [8,
    // 6].
    return Json::array({c % map.gridWidth + map.playableMinPoint.pointX, c / map.gridWidth + map.playableMinPoint.pointY});
}

// Starting from Json::array() makes an empty list come out as [] rather than null.
Json cells(const MapAnalysis& map, const std::vector<int32_t>& list) {
    Json out = Json::array();
    for (int32_t c : list) out.push_back(cell(map, c));
    return out;
}

}  // namespace

Json regionsJson(const MapAnalysis& map) {
    Json list = Json::array();
    for (size_t r = 0; r < map.regions.size(); ++r) {
        const Region& region = map.regions[r];
        // centerCell is an index of the same row-by-row kind, split here into column and row.
        const MapPoint centre = MapPoint::fromGridCell(region.centerCell % map.gridWidth, region.centerCell / map.gridWidth);
        list.push_back({{"id", r},
                        {"cells", region.cells},
                        {"level", region.level},
                        {"center", point(centre)},
                        {"bases", region.bases},
                        {"startLocation", region.startLocation},
                        {"reachable", region.reachable}});
    }
    return list;
}

Json chokesJson(const MapAnalysis& map) {
    Json list = Json::array();
    for (size_t k = 0; k < map.chokes.size(); ++k) {
        const Choke& choke = map.chokes[k];
        // A choke always has two regions and two ends, and both are written in stored order.
        list.push_back({{"id", k},
                        {"regions", Json::array({choke.regions[0], choke.regions[1]})},
                        {"ends", Json::array({point(choke.ends[0]), point(choke.ends[1])})},
                        {"center", point(choke.center)},
                        {"width", jsonNumber(choke.width)},
                        {"cells", cells(map, choke.cells)},
                        {"ramp", choke.ramp},
                        {"rocks", choke.rocks},
                        {"minerals", choke.minerals}});
    }
    return list;
}

Json rampsJson(const MapAnalysis& map) {
    Json list = Json::array();
    for (size_t r = 0; r < map.ramps.size(); ++r) {
        const Ramp& ramp = map.ramps[r];
        list.push_back({{"id", r},
                        {"upperLevel", ramp.upperLevel},
                        {"lowerLevel", ramp.lowerLevel},
                        {"cells", cells(map, ramp.cells)},
                        {"upper", cells(map, ramp.upper)},
                        {"lower", cells(map, ramp.lower)},
                        {"top", point(ramp.top)},
                        {"bottom", point(ramp.bottom)}});
    }
    return list;
}

Json wallsJson(const MapAnalysis& map) {
    Json list = Json::array();
    for (const Wall& wall : map.walls) {
        // Whatever is not a MainRampWall is written as a Protoss natural wall, so a further wall
        // kind would need its own case here and at the add-on or gap below.
        const bool terran = wall.kind == MainRampWall;
        Json entry;
        entry["startLocation"] = wall.startLocation;
        entry["kind"] = terran ? "mainRamp" : "natural";
        entry["race"] = terran ? "terran" : "protoss";
        Json buildings = Json::array();
        for (const WallBuilding& b : wall.buildings)
            buildings.push_back({{"type", buildingName(b.type)},
                                 {"x", jsonNumber(b.center.x)},
                                 {"y", jsonNumber(b.center.y)},
                                 {"size", b.size}});
        entry["buildings"] = std::move(buildings);
        // Each wall gets just one of the two keys, by its kind; null under it says that this wall
        // has none.
        if (terran)
            entry["addon"] = wall.hasAddon ? point(wall.addon) : Json(nullptr);
        else
            entry["gap"] = wall.hasGap ? point(wall.gap) : Json(nullptr);
        entry["groups"] = wall.groups;
        // Tests the map's own list, which is untouched by the move of the local JSON array above.
        if (wall.buildings.empty()) entry["reason"] = wall.reason;
        list.push_back(std::move(entry));
    }
    return list;
}
