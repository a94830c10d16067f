// Rows of the batch tables for one analysed map. Distances are the lengths
// the map view shows for the same pair of bases (computePath).
#include "report/csv_tables.h"

#include <cstdio>

#include "analysis/twin_transforms.h"
#include "analysis/walls/wall_grid.h"
#include "report/csv.h"

// The column order here must match the order in which buildMapReport and its helpers append
// fields; nothing checks it. A start row is 3 fields, then 3 for each of the three bases, then 2
// for the choke: 14 in all.
const std::vector<std::string> kStartsHeader = {
    "start",     "x",         "y",         "main_x",          "main_y",  "main_influence",
    "natural_x", "natural_y", "natural_influence", "third_x", "third_y", "third_influence",
    "choke_x",   "choke_y"};
const std::vector<std::string> kDistancesHeader = {"from",   "from_kind",      "to",            "to_kind",
                                                   "ground", "cliff",          "air",           "ground_seconds",
                                                   "cliff_seconds", "air_seconds"};
// MapReport::summary fills the first 13 of these 16 columns; status, reason and balance_flags are
// left for the caller to append.
const std::vector<std::string> kMapsHeader = {
    "map",   "file",  "file_safe_name", "playable_width",  "playable_height",  "start_locations", "bases",
    "minerals", "gas", "min_rush_ground", "max_rush_ground", "min_rush_seconds", "max_rush_seconds",
    "status", "reason", "balance_flags"};

const std::vector<std::string> kBasesHeader = {"base", "x", "y", "resources", "minerals", "gas"};
const std::vector<std::string> kWallsHeader = {"startLocation", "kind", "type", "x", "y", "size"};
const std::vector<std::string> kTwinsHeader = {"transform", "kind", "x", "y", "twin_x", "twin_y", "cells"};

namespace {

// Indexed by the same kind number that baseOfKind takes: 0 main, 1 natural, 2 third.
const char* const kKindNames[3] = {"main", "nat", "3rd"};

// Returns an index into map.bases; the callers take a negative one as "no such base" and must test
// it before indexing.
int32_t baseOfKind(const StartLocation& start, int kind) {
    return kind == 0 ? start.mainBase : (kind == 1 ? start.naturalBase : start.thirdBase);
}

/// Position and influence cells of one of a start location's bases (empty when it has none).
void appendBaseCells(const MapAnalysis& map, size_t s, int32_t base, std::vector<std::string>& row) {
    // Three empty fields stand in for the missing base, so that the columns after it do not shift.
    if (base < 0) {
        row.insert(row.end(), 3, std::string());
        return;
    }
    const Base& b = map.bases[(size_t)base];
    row.push_back(csvDecimal(b.location.x));
    row.push_back(csvDecimal(b.location.y));
    // A base holds one influence value per start location, and s picks the one of the start this
    // row is about.
    row.push_back(csvDecimal(b.influence[s]));
}

// The lengths are computed only where exists is true, so readers have to test it first.
struct StartDistances {
    bool exists = false;  ///< both end bases exist
    BaseDistances lengths;
};

// The map is not const because the path fields computed here are cached on it.
StartDistances distancesBetween(MapAnalysis& map, size_t from, int fromKind, size_t to, int toKind) {
    StartDistances d;
    const int32_t a = baseOfKind(map.startLocations[from], fromKind);
    const int32_t b = baseOfKind(map.startLocations[to], toKind);
    if (a < 0 || b < 0) return d;
    d.exists = true;
    d.lengths = distancesBetweenBases(map, map.bases[(size_t)a], map.bases[(size_t)b]);
    return d;
}

// Tests the distance before dividing, so an unreachable pair gives an empty field instead of a
// huge time. A distance of 120 at speed 4 gives "30.0".
std::string seconds(float distance, float speed) {
    return distance > kUnreachableLimit ? std::string() : csvDecimal(distance / speed);
}

std::vector<std::string> distanceRow(const MapAnalysis& map, const TravelSpeeds& speed, size_t from, int fromKind,
                                     size_t to, int toKind, const StartDistances& d) {
    std::vector<std::string> row = {map.startLocations[from].label, kKindNames[fromKind],
                                    map.startLocations[to].label, kKindNames[toKind]};
    if (!d.exists) {
        // Three distances and three times stay empty, which keeps the row at ten fields while
        // still naming the pair.
        row.insert(row.end(), 6, std::string());
        return row;
    }
    const BaseDistances& l = d.lengths;
    row.push_back(csvDistance(l.ground));
    row.push_back(csvDistance(l.cliff));
    row.push_back(csvDistance(l.air));
    row.push_back(seconds(l.ground, speed.ground));
    row.push_back(seconds(l.cliff, speed.cliff));
    row.push_back(seconds(l.air, speed.air));
    return row;
}

}  // namespace

MapReport buildMapReport(MapAnalysis& map, const std::string& file) {
    MapReport report;
    const size_t count = map.startLocations.size();
    const TravelSpeeds speed = travelSpeeds(map);
    for (size_t s = 0; s < count; ++s) {
        const StartLocation& start = map.startLocations[s];
        std::vector<std::string> row = {start.label, csvDecimal(start.location.x), csvDecimal(start.location.y)};
        appendBaseCells(map, s, start.mainBase, row);
        appendBaseCells(map, s, start.naturalBase, row);
        appendBaseCells(map, s, start.thirdBase, row);
        // A negative x marks a start location without a main choke.
        const bool hasChoke = start.mainChoke.x >= 0.0f;
        row.push_back(hasChoke ? csvDecimal(start.mainChoke.x) : std::string());
        row.push_back(hasChoke ? csvDecimal(start.mainChoke.y) : std::string());
        report.starts.push_back(row);
    }

    bool anyRush = false;
    // The extremes start at opposite ends, so the first reachable pair sets both.
    float minRush = kUnreachable, maxRush = 0.0f;
    for (size_t s = 0; s < count; ++s) {
        // Both directions of a pair get a row of their own. With 4 starts that makes 12
        // main-to-main rows, plus 2 rows per start for its own natural and third: 20 in all.
        for (size_t o = 0; o < count; ++o) {
            if (o == s) continue;
            const StartDistances d = distancesBetween(map, s, 0, o, 0);
            report.distances.push_back(distanceRow(map, speed, s, 0, o, 0, d));
            const float ground = d.lengths.ground;
            // Unreachable pairs are kept out, otherwise one cut-off start would become the longest
            // rush. The length counts only when both bases exist.
            if (d.exists && ground <= kUnreachableLimit) {
                anyRush = true;
                if (minRush > ground) minRush = ground;
                if (maxRush < ground) maxRush = ground;
            }
        }
        for (int kind : {1, 2})
            report.distances.push_back(distanceRow(map, speed, s, 0, s, kind, distancesBetween(map, s, 0, s, kind)));
    }

    char amount[64];
    for (size_t b = 0; b < map.bases.size(); ++b) {
        const Base& base = map.bases[b];
        const BaseAmounts amounts = baseAmounts(map, base);
        std::vector<std::string> row = {csvInteger((long long)b), csvDecimal(base.location.x),
                                        csvDecimal(base.location.y), csvInteger((long long)base.baseResources.size())};
        // Amounts are printed as whole numbers. The buffer can be reused because push_back turns
        // it into a string of its own.
        std::snprintf(amount, sizeof amount, "%.0f", (double)amounts.minerals);
        row.push_back(amount);
        std::snprintf(amount, sizeof amount, "%.0f", (double)amounts.gas);
        row.push_back(amount);
        report.bases.push_back(row);
    }
    for (const Wall& wall : map.walls) {
        // The start is written as its index, not as the label that the starts and distances tables
        // use.
        const std::string start = csvInteger(wall.startLocation), kind = wall.kind == MainRampWall ? "mainRamp" : "natural";
        for (const WallBuilding& b : wall.buildings)
            report.walls.push_back(
                {start, kind, buildingName(b.type), csvDecimal(b.center.x), csvDecimal(b.center.y), csvInteger(b.size)});
        // Every barracks' add-on (the first one's is the wall's `addon`).
        for (const WallBuilding& b : wall.buildings)
            if (b.type == Barracks) {
                // The add-on's place is worked out from the barracks' centre. Its row has the same
                // six fields as a building's, with a fixed size of 2; the gap below has size 1.
                const MapPoint addon = addonCenter(b.center);
                report.walls.push_back({start, kind, "addon", csvDecimal(addon.x), csvDecimal(addon.y), "2"});
            }
        if (wall.hasGap)
            report.walls.push_back({start, kind, "gap", csvDecimal(wall.gap.x), csvDecimal(wall.gap.y), "1"});
    }
    // The transform is repeated on every row, so each row can be read on its own.
    for (const TwinGroup& g : map.twins.groups)
        report.twins.push_back({twinTransformName(map.twins.transform), twinKindName(g.kind), csvDecimal(g.x),
                                csvDecimal(g.y), csvDecimal(g.twinX), csvDecimal(g.twinY), csvInteger(g.cells)});
    report.summary = {map.mapName, file, map.fileSafeName, csvInteger(map.gridWidth), csvInteger(map.gridHeight),
                      csvInteger((long long)count), csvInteger((long long)map.bases.size())};
    std::snprintf(amount, sizeof amount, "%.0f", (double)map.totalMinerals);
    report.summary.push_back(amount);
    std::snprintf(amount, sizeof amount, "%.0f", (double)map.totalGas);
    report.summary.push_back(amount);
    // Without a reachable pair all four rush fields stay empty. Otherwise the times come from the
    // same two lengths: one speed applies to both, so the shortest way is also the quickest.
    report.summary.push_back(anyRush ? csvDecimal(minRush) : std::string());
    report.summary.push_back(anyRush ? csvDecimal(maxRush) : std::string());
    report.summary.push_back(anyRush ? csvDecimal(minRush / speed.ground) : std::string());
    report.summary.push_back(anyRush ? csvDecimal(maxRush / speed.ground) : std::string());
    return report;
}
