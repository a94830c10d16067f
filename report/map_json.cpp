// Building the JSON report of one map. Lengths and positions are in cells
// (map coordinates), times in seconds, amounts in resource units.
#include "report/map_json.h"

#include <cmath>

#include "analysis/base_measures.h"
#include "report/grid_export.h"
#include "report/structure_json.h"
#include "report/twins_json.h"

namespace {

// Builds the report of one analysed map as an ordered JSON tree. mapJson calls one function per
// section, in the order in which the keys are to be read, and the sections copy their values out
// of the MapAnalysis. A value that does not exist becomes null: a negative base index, a length
// above kUnreachableLimit, an empty optional. Positions and lengths pass through jsonNumber, which
// rounds them to two decimals, and mapJsonText turns the finished tree into text.
Json baseIndex(int32_t base) { return base < 0 ? Json(nullptr) : Json(base); }

// The limit is tested on the length before the division, so an unreachable target gives null
// instead of a huge time. Otherwise the unrounded length is divided and only the result is
// rounded: 31.3 cells at speed 2.5 give 12.52.
Json seconds(float distance, float speed) {
    return distance > kUnreachableLimit ? Json(nullptr) : jsonNumber(distance / speed);
}

}  // namespace

Json mapSectionJson(const MapAnalysis& map, const std::string& file) {
    const int32_t left = map.playableMinPoint.pointX, bottom = map.playableMinPoint.pointY;
    Json section;
    section["name"] = map.mapName;
    section["file"] = file;
    section["fileSafeName"] = map.fileSafeName;
    section["mapSize"] = Json::array({map.mapWidth, map.mapHeight});
    // x1 and y1 lie one past the last playable cell: with left 3 and a grid 90 wide, x1 is 93
    // while the last column is 92.
    section["playable"] = {{"x0", left}, {"y0", bottom}, {"x1", left + map.gridWidth}, {"y1", bottom + map.gridHeight}};
    return section;
}

Json startLocationsJson(const MapAnalysis& map) {
    Json list = Json::array();
    for (const StartLocation& start : map.startLocations) {
        Json entry;
        entry["label"] = start.label;
        entry["x"] = jsonNumber(start.location.x);
        entry["y"] = jsonNumber(start.location.y);
        entry["main"] = baseIndex(start.mainBase);
        entry["natural"] = baseIndex(start.naturalBase);
        entry["third"] = baseIndex(start.thirdBase);
        // A negative x marks a start location without a main choke; y is not looked at.
        entry["choke"] = start.mainChoke.x < 0.0f
                             ? Json(nullptr)
                             : Json{{"x", jsonNumber(start.mainChoke.x)}, {"y", jsonNumber(start.mainChoke.y)}};
        entry["mainRegion"] = start.mainRegion;
        entry["naturalRegion"] = start.naturalRegion;
        entry["home"] = start.home;
        entry["homeExits"] = start.homeExits;
        entry["mainExit"] = start.mainExit;
        entry["mainRamp"] = start.mainRamp;
        entry["naturalChoke"] = start.naturalChoke;
        list.push_back(std::move(entry));
    }
    return list;
}

Json basesJson(const MapAnalysis& map) {
    Json list = Json::array();
    for (const Base& base : map.bases) {
        const BaseAmounts amounts = baseAmounts(map, base);
        Json entry;
        entry["x"] = jsonNumber(base.location.x);
        entry["y"] = jsonNumber(base.location.y);
        entry["minerals"] = std::lround(amounts.minerals);
        entry["gas"] = std::lround(amounts.gas);
        Json resources = Json::array();
        // baseResources holds indices into map.resources, so that vector must keep its order once
        // the bases are identified.
        for (int32_t r : base.baseResources) {
            const Resource& resource = map.resources[(size_t)r];
            // The mask keeps the name index between 0 and 3; a kind of 5 would be written with the
            // name of kind 1.
            resources.push_back({{"kind", kResourceKindNames[resource.kind & 3]},
                                 {"x", jsonNumber(resource.location.x)},
                                 {"y", jsonNumber(resource.location.y)},
                                 {"amount", std::lround(resource.amount)}});
        }
        entry["resources"] = std::move(resources);
        list.push_back(std::move(entry));
    }
    return list;
}

namespace {

/// Every unordered pair of bases once, from the lower index to the higher.
Json distances(MapAnalysis& map) {
    Json list = Json::array();
    // The speeds hold for the whole map, so they are fetched once, and one search object serves
    // every base.
    const TravelSpeeds speed = travelSpeeds(map);
    BoundedSearch search;
    std::vector<const Base*> later;
    for (size_t a = 0; a < map.bases.size(); ++a) {
        later.clear();
        // Collects the bases after a, so each pair is measured once: 4 bases give 3 + 2 + 1 = 6
        // entries. For the last base the list is empty and nothing is added. The pointers refer
        // into map.bases, which must not grow or be reordered meanwhile.
        for (size_t b = a + 1; b < map.bases.size(); ++b) later.push_back(&map.bases[b]);
        const std::vector<BaseDistances> lengths = distancesToBases(map, map.bases[a], later, search);
        for (size_t b = a + 1; b < map.bases.size(); ++b) {
            // The lengths come in the order of `later`, which starts at base a + 1: for a = 2 and
            // b = 5 the entry is number 2.
            const BaseDistances& d = lengths[b - a - 1];
            list.push_back({{"from", a},
                            {"to", b},
                            {"ground", jsonDistance(d.ground)},
                            {"cliff", jsonDistance(d.cliff)},
                            {"air", jsonNumber(d.air)},
                            {"groundSeconds", seconds(d.ground, speed.ground)},
                            {"cliffSeconds", seconds(d.cliff, speed.cliff)},
                            {"airSeconds", seconds(d.air, speed.air)}});
        }
    }
    return list;
}

// left and bottom are what a reader adds to a grid column and row to get map coordinates.
Json grids(const MapAnalysis& map) {
    Json section;
    section["width"] = map.gridWidth;
    section["height"] = map.gridHeight;
    section["left"] = map.playableMinPoint.pointX;
    section["bottom"] = map.playableMinPoint.pointY;
    Json layers;
    for (int t = 0; t < kPathTypeCount; ++t) layers[kPathTypeNames[t]] = gridLayerRows(map, t);
    section["layers"] = std::move(layers);
    return section;
}

}  // namespace

// Rounding happens in double because the JSON number is a double: 31.3f is about 31.2999992, times
// 100 rounds to 3130, and dividing gives the double that prints as 31.3. Rounded in float, the
// error would show in the text.
Json jsonNumber(float value) { return std::round((double)value * 100.0) / 100.0; }

Json jsonDistance(float value) { return value > kUnreachableLimit ? Json(nullptr) : jsonNumber(value); }

Json balanceJson(const std::vector<BalanceMeasure>& balance) {
    Json flagged = Json::array();
    Json measures = Json::array();
    for (const BalanceMeasure& measure : balance) {
        // Names are gathered in the same pass, so the flagged list follows the order of the
        // measures.
        if (measure.flagged) flagged.push_back(measure.name);
        Json values = Json::array();
        for (const BalanceValue& v : measure.values) {
            Json entry;
            // Only a measure per pair has a meaningful second index; otherwise `first` alone names
            // the start location.
            if (measure.perPair) {
                entry["from"] = v.first;
                entry["to"] = v.second;
            } else {
                entry["startLocation"] = v.first;
            }
            // A missing value keeps its entry, with null, so the reader still sees which start
            // location or pair lacks it.
            entry["value"] = v.value ? jsonNumber(*v.value) : Json(nullptr);
            values.push_back(std::move(entry));
        }
        Json entry;
        entry["measure"] = measure.name;
        entry["unit"] = measure.unit;
        entry["per"] = measure.perPair ? "pair" : "startLocation";
        entry["values"] = std::move(values);
        // A null spread does not mean unflagged: when only some start locations have a value, the
        // measure is flagged without a spread.
        entry["spreadPercent"] = measure.spreadPercent ? Json(*measure.spreadPercent) : Json(nullptr);
        entry["flagged"] = measure.flagged;
        measures.push_back(std::move(entry));
    }
    return {{"flagPercent", kBalanceFlagPercent}, {"flagged", std::move(flagged)}, {"measures", std::move(measures)}};
}

Json mapJson(MapAnalysis& map, const std::string& file, const std::vector<BalanceMeasure>& balance,
             bool withGrids) {
    Json report;
    report["tessary"] = kReportFormat;
    report["map"] = mapSectionJson(map, file);
    report["startLocations"] = startLocationsJson(map);
    report["bases"] = basesJson(map);
    report["distances"] = distances(map);
    report["balance"] = balanceJson(balance);
    report["regions"] = regionsJson(map);
    report["chokes"] = chokesJson(map);
    report["ramps"] = rampsJson(map);
    report["walls"] = wallsJson(map);
    report["symmetry"] = symmetryJson(map);
    report["unreachable"] = unreachableJson(map);
    // Without the option the "grids" key is absent, not null.
    if (withGrids) report["grids"] = grids(map);
    return report;
}

// Text outside ASCII stays as UTF-8, and invalid bytes, as a map name may hold, are replaced; the
// default handler would throw.
std::string mapJsonText(const Json& report) { return report.dump(2, ' ', false, Json::error_handler_t::replace) + "\n"; }
