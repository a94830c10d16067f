// Rows of the batch tables for one analysed map. Distances are the lengths
// the map view shows for the same pair of bases (computePath).
#include "app/batch_report.h"

#include "analysis/base_paths.h"
#include "app/batch_csv.h"

// Turns one analysed map into text cells for four tables: start locations, distances between
// bases, bases, and a single summary row for the map. buildMapReport drives it all; for a pair of
// bases, distancesBetween measures and distanceRow then formats. The header lists and the code
// that appends cells are tied by position alone, so a column added or moved in one must change in
// the other. A missing value becomes an empty cell rather than being left out, which keeps later
// columns under their headings.
const std::vector<std::string> kStartsHeader = {
    "start",     "x",         "y",         "main_x",          "main_y",  "main_influence",
    "natural_x", "natural_y", "natural_influence", "third_x", "third_y", "third_influence",
    "choke_x",   "choke_y"};
const std::vector<std::string> kDistancesHeader = {"from",   "from_kind",      "to",            "to_kind",
                                                   "ground", "cliff",          "air",           "ground_seconds",
                                                   "cliff_seconds", "air_seconds"};
// The two playable columns are filled from gridWidth and gridHeight.
const std::vector<std::string> kMapsHeader = {
    "map",   "file",  "file_safe_name", "playable_width",  "playable_height",  "start_locations", "bases",
    "minerals", "gas", "min_rush_ground", "max_rush_ground", "min_rush_seconds", "max_rush_seconds"};

const std::vector<std::string> kBasesHeader = {"base", "x", "y", "resources", "minerals", "gas"};

namespace {

// Indexed by the same kind number that baseOfKind and computePath take: 0, 1, 2.
const char* const kKindNames[3] = {"main", "nat", "3rd"};

// A kind other than 0 or 1 gives the third base. A negative result means the start location has no
// such base, so callers test it before using it as an index.
int32_t baseOfKind(const StartLocation& start, int kind) {
    return kind == 0 ? start.mainBase : (kind == 1 ? start.naturalBase : start.thirdBase);
}

/// Position and influence cells of one of a start location's bases (empty when it has none).
void appendBaseCells(const MapAnalysis& map, size_t s, int32_t base, std::vector<std::string>& row) {
    if (base < 0) {
        row.insert(row.end(), 3, std::string());
        return;
    }
    const Base& b = map.bases[(size_t)base];
    row.push_back(csvDecimal(b.location.x));
    row.push_back(csvDecimal(b.location.y));
    // influence is indexed by start location, so s must be the start location whose row is being
    // built.
    row.push_back(csvDecimal(b.influence[s]));
}

/// A traced length, or unreachable when either base lies on no node of the
/// layer (tracePath then reports 0.0, which is no distance).
float layerLength(MapAnalysis& map, const MapPoint& from, const MapPoint& to, PathType type, float traced) {
    if (map.nodeAt(from, type) == nullptr || map.nodeAt(to, type) == nullptr) return kUnreachable;
    return traced;
}

// exists speaks of the bases only: a pair can exist and still have a ground or cliff distance of
// kUnreachable.
struct BaseDistances {
    bool exists = false;  ///< both end bases exist
    float ground = kUnreachable, cliff = kUnreachable, air = kUnreachable;
};

BaseDistances distancesBetween(MapAnalysis& map, size_t from, int fromKind, size_t to, int toKind) {
    BaseDistances d;
    const int32_t a = baseOfKind(map.startLocations[from], fromKind);
    const int32_t b = baseOfKind(map.startLocations[to], toKind);
    // Must come before the casts below, which would turn -1 into a huge index.
    if (a < 0 || b < 0) return d;
    PathData paths;
    computePath(paths, map, (int)from, fromKind, (int)to, toKind);
    const MapPoint& pa = map.bases[(size_t)a].location;
    const MapPoint& pb = map.bases[(size_t)b].location;
    d.exists = true;
    d.ground = layerLength(map, pa, pb, Ground, paths.groundPathLength);
    d.cliff = layerLength(map, pa, pb, CWalk, paths.cwalkPathLength);
    // Taken as computed, without the node check that the ground and cliff lengths go through.
    d.air = paths.airPathLength;
    return d;
}

// Travel time at the given speed, or an empty cell for an unreachable distance. A distance exactly
// at the limit still counts as reachable, as in the rush test of buildMapReport.
std::string seconds(float distance, float speed) {
    return distance > kUnreachableLimit ? std::string() : csvDecimal(distance / speed);
}

std::vector<std::string> distanceRow(const MapAnalysis& map, size_t from, int fromKind, size_t to, int toKind,
                                     const BaseDistances& d) {
    std::vector<std::string> row = {map.startLocations[from].label, kKindNames[fromKind],
                                    map.startLocations[to].label, kKindNames[toKind]};
    // Four name cells plus six empty ones give the ten columns of kDistancesHeader.
    if (!d.exists) {
        row.insert(row.end(), 6, std::string());
        return row;
    }
    row.push_back(csvDistance(d.ground));
    row.push_back(csvDistance(d.cliff));
    row.push_back(csvDistance(d.air));
    row.push_back(seconds(d.ground, kGroundSpeed));
    row.push_back(seconds(d.cliff, kCliffSpeed));
    row.push_back(seconds(d.air, kAirSpeed));
    return row;
}

}  // namespace

MapReport buildMapReport(MapAnalysis& map, const std::string& file) {
    MapReport report;
    const size_t count = map.startLocations.size();
    for (size_t s = 0; s < count; ++s) {
        const StartLocation& start = map.startLocations[s];
        std::vector<std::string> row = {start.label, csvDecimal(start.location.x), csvDecimal(start.location.y)};
        appendBaseCells(map, s, start.mainBase, row);
        appendBaseCells(map, s, start.naturalBase, row);
        appendBaseCells(map, s, start.thirdBase, row);
        // A negative x marks a start location without a main choke; both choke cells then stay
        // empty.
        const bool hasChoke = start.mainChoke.x >= 0.0f;
        row.push_back(hasChoke ? csvDecimal(start.mainChoke.x) : std::string());
        row.push_back(hasChoke ? csvDecimal(start.mainChoke.y) : std::string());
        report.starts.push_back(row);
    }

    bool anyRush = false;
    // Starting values that the first reachable pair replaces: lengths 150 and 120 end as minimum
    // 120 and maximum 150. Without such a pair anyRush stays false and the rush cells are left
    // empty.
    float minRush = kUnreachable, maxRush = 0.0f;
    for (size_t s = 0; s < count; ++s) {
        // Pairs are measured in both directions, so three start locations give six main-to-main
        // rows.
        for (size_t o = 0; o < count; ++o) {
            if (o == s) continue;
            const BaseDistances d = distancesBetween(map, s, 0, o, 0);
            report.distances.push_back(distanceRow(map, s, 0, o, 0, d));
            // An unreachable pair keeps its row in the distances table but does not count towards
            // the shortest and longest rush.
            if (d.exists && d.ground <= kUnreachableLimit) {
                anyRush = true;
                if (minRush > d.ground) minRush = d.ground;
                if (maxRush < d.ground) maxRush = d.ground;
            }
        }
        // From the main to the same start location's natural and third; these lengths stay out of
        // the rush figures.
        for (int kind : {1, 2}) report.distances.push_back(distanceRow(map, s, 0, s, kind, distancesBetween(map, s, 0, s, kind)));
    }

    char amount[64];
    for (size_t b = 0; b < map.bases.size(); ++b) {
        const Base& base = map.bases[b];
        float minerals = 0.0f, gas = 0.0f;
        // Gas and RichGas add to gas, any other kind to minerals: amounts of 1500 and 900 in
        // minerals and 2250 in gas give 2400 and 2250, with 3 in the resources column.
        for (int32_t r : base.baseResources) {
            const Resource& resource = map.resources[(size_t)r];
            (resource.kind == Gas || resource.kind == RichGas ? gas : minerals) += resource.amount;
        }
        std::vector<std::string> row = {csvInteger((long long)b), csvDecimal(base.location.x),
                                        csvDecimal(base.location.y), csvInteger((long long)base.baseResources.size())};
        // The buffer can be reused for the next number because push_back copies its text into a
        // string.
        std::snprintf(amount, sizeof amount, "%.0f", (double)minerals);
        row.push_back(amount);
        std::snprintf(amount, sizeof amount, "%.0f", (double)gas);
        row.push_back(amount);
        report.bases.push_back(row);
    }
    // The first seven cells of kMapsHeader; the pushes below must follow its order. The resource
    // totals come from the map itself, not from adding up the base rows.
    report.summary = {map.mapName, file, map.fileSafeName, csvInteger(map.gridWidth), csvInteger(map.gridHeight),
                      csvInteger((long long)count), csvInteger((long long)map.bases.size())};
    std::snprintf(amount, sizeof amount, "%.0f", (double)map.totalMinerals);
    report.summary.push_back(amount);
    std::snprintf(amount, sizeof amount, "%.0f", (double)map.totalGas);
    report.summary.push_back(amount);
    report.summary.push_back(anyRush ? csvDecimal(minRush) : std::string());
    report.summary.push_back(anyRush ? csvDecimal(maxRush) : std::string());
    report.summary.push_back(anyRush ? csvDecimal(minRush / kGroundSpeed) : std::string());
    report.summary.push_back(anyRush ? csvDecimal(maxRush / kGroundSpeed) : std::string());
    return report;
}
