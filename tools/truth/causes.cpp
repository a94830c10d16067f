// Naming the cause of every cell that differs from the game's grids, and
// holding the symmetry of our grids against the game's.
#include "tools/truth/causes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <StormLib.h>
#include <pugixml.hpp>

#include "pipeline/quiet_output.h"
#include "grid/footprint_stamping.h"
#include "grid/terrain.h"
#include "mapfiles/cell_attributes.h"
#include "mapfiles/map_archive.h"
#include "mapfiles/xml_text.h"

// Parses the Objects file into a throwaway analysis, then takes the result out of the shared list
// pendingPlacedObjects. An archive without that file gives an empty list and leaves the shared
// lists as they were.
std::vector<PlacedObject> placedRequests(ArchiveHandle archive) {
    std::vector<PlacedObject> requests;
    std::vector<uint8_t> bytes;
    if (readArchiveFile(archive, "Objects", bytes) != 0) return requests;
    // The objects reader leaves one request per footprint type; its
    // resource checks warn on this bare analysis, so it reads quietly.
    MapAnalysis scratch("", "objects", "objects");
    {
        // The inner block ends the guard's life right after the parse, so only the parser runs
        // quietly.
        const QuietOutput quiet;
        // The parser gets text with a closing zero that its length argument does not count. The
        // pointer is taken after push_back, because growing the vector may move its bytes.
        bytes.push_back(0);
        scratch.parseObjectsText(reinterpret_cast<char*>(bytes.data()), bytes.size() - 1);
    }
    // The swap takes the requests without copying them. Both pending lists are then emptied, so
    // that nothing from this scratch parse is left in them for a later map analysis.
    requests.swap(pendingPlacedObjects);
    pendingPlacedObjects.clear();
    pendingBlockPathing.clear();
    return requests;
}

namespace {

/// How far from a ramp's low edge a cell counts as the ramp's [cells]: the
/// band the ramp cuts is four cells deep.
constexpr float kRampReach = 3.0f;
/// How far from a cell's middle a placed object may stand to be its cause
/// [cells, per axis]: the cell itself and its eight neighbours.
constexpr float kObjectReach = 1.5f;

// One placed object, in the same map coordinates as the cells: cell (x, y) has its middle at (x +
// 0.5, y + 0.5).
struct PlacedKind {
    float x = 0.0f, y = 0.0f;
    float rotation = 0.0f;  ///< degrees
    std::string kind;
};

struct RampEdge {
    float x0, y0, x1, y1;  ///< leftLo and rightLo [map coordinates]
};

/// What the map's files say about each map cell, read for naming causes.
struct MapSources {
    // Size of the whole map, not of the playable area; `painted` is indexed y * width + x.
    int32_t width = 0, height = 0;
    std::vector<uint8_t> painted;  ///< [Size: width*height] 1: a CellAttribute layer paints the cell
    std::vector<PlacedKind> objects;
    std::vector<RampEdge> ramps;
};

// Expects a fresh `sources`, since objects and ramps are appended. Each source that cannot be read
// is left empty, and causeOf then falls through to its later tests.
void readSources(const MapAnalysis& map, const std::string& mapFile, MapSources& sources) {
    sources.width = map.mapWidth;
    sources.height = map.mapHeight;
    const size_t cells = (size_t)map.mapWidth * (size_t)map.mapHeight;
    // Sized before the archive is opened, so causeOf can index it even when the opening fails and
    // the function returns early.
    sources.painted.assign(cells, 0);
    ArchiveHandle archive = nullptr;
    if (!openMapArchive(mapFile, &archive)) return;
    std::vector<uint8_t> bytes;
    for (int i = 0; i < kCellAttributeLayerCount; ++i) {
        // A layer is four leading bytes and then one byte per map cell. Any other length is
        // skipped: a 176 x 160 map has 28160 cells, so its layers must be 28164 bytes long.
        if (readArchiveFile(archive, kCellAttributeLayers[i].file, bytes) != 0 || bytes.size() != 4 + cells) continue;
        // The layers are joined: a cell stays painted once any one of them has a nonzero byte for
        // it.
        for (size_t c = 0; c < cells; ++c)
            if (bytes[4 + c] != 0) sources.painted[c] = 1;
    }
    const std::vector<PlacedObject> requests = placedRequests(archive);
    // An object's requests follow each other, so comparing with the previous one is enough to keep
    // one entry per object. Requests for objects 7, 7, 7, 9 leave two entries, from i = 0 and i =
    // 3.
    for (size_t i = 0; i < requests.size(); ++i) {
        const PlacedObject& request = requests[i];
        if (i > 0 && requests[i - 1].object == request.object) continue;
        sources.objects.push_back({request.location.x, request.location.y, request.rotation, request.objectName});
    }
    if (readArchiveFile(archive, "t3Terrain.xml", bytes) == 0) {
        pugi::xml_document document;
        bytes.push_back(0);
        if (parseXmlText(document, reinterpret_cast<char*>(bytes.data()), bytes.size() - 1)) {
            const pugi::xml_node heightMap = firstElement(firstElement(document, "terrain"), "heightMap");
            for (pugi::xml_node ramp = firstElement(firstElement(heightMap, "rampList")); ramp; ramp = nextElement(ramp)) {
                const char* left = attributeOf(ramp, "leftLo");
                const char* right = attributeOf(ramp, "rightLo");
                // A ramp that lacks either end of its low edge cannot be measured against, so it
                // is left out.
                if (!left || !right) continue;
                const MapPoint a = parseRampPoint(left), b = parseRampPoint(right);
                sources.ramps.push_back({a.x, a.y, b.x, b.y});
            }
        }
    }
    SFileCloseArchive(archive);
}

// Projects the point onto the edge's line as t, where 0 is the first end and 1 the second, and
// clamps t so that points past an end are measured to that end. For the edge (10, 10) to (14, 10)
// and the point (16.5, 12.5), t = 26 / 16 is cut to 1 and the distance is about 3.54, beyond
// kRampReach.
float distanceToSegment(float px, float py, const RampEdge& e) {
    const float dx = e.x1 - e.x0, dy = e.y1 - e.y0;
    const float lengthSquared = dx * dx + dy * dy;
    // An edge whose two ends coincide would divide by zero; t = 0 measures to that one point
    // instead.
    float t = lengthSquared > 0.0f ? ((px - e.x0) * dx + (py - e.y0) * dy) / lengthSquared : 0.0f;
    t = std::min(1.0f, std::max(0.0f, t));
    return std::hypot(px - (e.x0 + t * dx), py - (e.y0 + t * dy));
}

/// True when the cliff levels of the 2 x 2 block holding map cell (x, y)
/// (its centre and four outer corners) are not all the same.
bool atCliff(const MapAnalysis& map, int32_t x, int32_t y) {
    // Without a level for every grid point there is nothing to index, and the cell is reported as
    // not at a cliff.
    if (map.heightLevels.size() != (size_t)map.gridPointsWide * (size_t)map.gridPointsHigh) return false;
    const int32_t left = map.playableMinPoint.pointX, bottom = map.playableMinPoint.pointY;
    // Clearing the lowest bit rounds down to the block's even corner. Cell (7, 4) gives (6, 4), so
    // the points looked at are (7, 5), (6, 4), (8, 4), (6, 6) and (8, 6).
    const int32_t bx = x - (x & 1), by = y - (y & 1);
    const int32_t points[5][2] = {{bx + 1, by + 1}, {bx, by}, {bx + 2, by}, {bx, by + 2}, {bx + 2, by + 2}};
    int first = -1;
    for (const auto& p : points) {
        // The level grid starts at the playable area's lower left corner. Points outside it are
        // skipped, so a block at the border is judged by the points that remain.
        const int32_t px = p[0] - left, py = p[1] - bottom;
        if (px < 0 || py < 0 || px >= map.gridPointsWide || py >= map.gridPointsHigh) continue;
        const int level = map.heightLevels[(size_t)py * (size_t)map.gridPointsWide + (size_t)px];
        if (first < 0) first = level;
        if (level != first) return true;
    }
    return false;
}

// The order of the tests is the ranking of the causes: an object wins over paint, paint over a
// ramp, a ramp over a cliff. Moving a test changes the counts of every cause after it.
std::string causeOf(const MapAnalysis& map, const MapSources& sources, int32_t x, int32_t y) {
    const float cx = (float)x + 0.5f, cy = (float)y + 0.5f;
    const PlacedKind* nearest = nullptr;
    float best = 0.0f;
    for (const PlacedKind& object : sources.objects) {
        // The reach is a square, limits included, while the ranking below uses straight distance.
        // For cell (11, 9), with its middle at (11.5, 9.5), an object at (12.5, 10.5) is in reach
        // at distance 1.41. At equal distance the earlier object in the list stays.
        if (std::fabs(object.x - cx) > kObjectReach || std::fabs(object.y - cy) > kObjectReach) continue;
        const float d = std::hypot(object.x - cx, object.y - cy);
        if (!nearest || d < best) {
            nearest = &object;
            best = d;
        }
    }
    if (nearest) return "object " + nearest->kind;
    if (x >= 0 && y >= 0 && x < sources.width && y < sources.height &&
        sources.painted[(size_t)y * (size_t)sources.width + (size_t)x])
        return "painted";
    for (const RampEdge& ramp : sources.ramps)
        if (distanceToSegment(cx, cy, ramp) <= kRampReach) return "ramp";
    if (atCliff(map, x, y)) return "cliff";
    return "none";
}

}  // namespace

// Reads the map's files once for both layers. A cell that is wrong in walk and in build is counted
// in each, so total() counts layer errors and not distinct cells.
std::map<std::string, CauseCount> wrongCellCauses(const MapAnalysis& map, const std::string& mapFile,
                                                  const TruthComparison& comparison) {
    MapSources sources;
    readSources(map, mapFile, sources);
    std::map<std::string, CauseCount> causes;
    for (const CellMismatch& m : comparison.walkMismatches) {
        CauseCount& count = causes[causeOf(map, sources, m.x, m.y)];
        // `open` is our answer, not the game's: true means our grid has the cell open where the
        // game has it blocked.
        ++(m.open ? count.walkOpen : count.walkBlocked);
    }
    for (const CellMismatch& m : comparison.buildMismatches) {
        CauseCount& count = causes[causeOf(map, sources, m.x, m.y)];
        ++(m.open ? count.buildOpen : count.buildBlocked);
    }
    return causes;
}

std::string causeTable(const std::string& mapName, const std::map<std::string, CauseCount>& causes) {
    std::vector<std::pair<std::string, CauseCount>> rows(causes.begin(), causes.end());
    // The rows arrive in the map's alphabetical order, and the stable sort keeps that order
    // between causes with equal totals, so the same counts give the same table.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.second.total() > b.second.total(); });
    std::string text;
    char line[256];
    for (const auto& [cause, count] : rows) {
        std::snprintf(line, sizeof line, "%-22s %-40s | walk %4ld %4ld | build %4ld %4ld\n", mapName.c_str(),
                      cause.c_str(), count.walkOpen, count.walkBlocked, count.buildOpen, count.buildBlocked);
        text += line;
    }
    return text;
}

const char* symmetryName(Symmetry symmetry) {
    switch (symmetry) {
        case Symmetry::Turn180: return "turned 180";
        case Symmetry::MirrorX: return "mirrored left-right";
        case Symmetry::MirrorY: return "mirrored top-bottom";
        case Symmetry::Diagonal: return "mirrored on the diagonal";
        case Symmetry::AntiDiagonal: return "mirrored on the other diagonal";
    }
    return "";
}

namespace {
/// Moves cell (x, y) of the playable area to its twin under `symmetry`.
void twinCell(const TruthData& truth, Symmetry symmetry, int32_t& x, int32_t& y) {
    const int32_t x0 = truth.x0, y0 = truth.y0, x1 = truth.x1, y1 = truth.y1;
    // The cell is copied first because x is overwritten before y is worked out, and the diagonal
    // cases need the old x for the new y.
    const int32_t sx = x, sy = y;
    switch (symmetry) {
        // x1 and y1 lie one past the last cell, hence the - 1: with x0 = 10 and x1 = 20, column 10
        // goes to 19 and 19 back to 10.
        case Symmetry::Turn180: x = x0 + x1 - 1 - sx; y = y0 + y1 - 1 - sy; break;
        case Symmetry::MirrorX: x = x0 + x1 - 1 - sx; break;
        case Symmetry::MirrorY: y = y0 + y1 - 1 - sy; break;
        // Swaps the offsets from the area's corner. With the corner at (10, 20), cell (12, 27) has
        // offsets 2 and 7 and goes to (17, 22). The twin is sure to stay inside only when the area
        // is square.
        case Symmetry::Diagonal: x = x0 + (sy - y0); y = y0 + (sx - x0); break;
        case Symmetry::AntiDiagonal: x = x0 + (y1 - 1 - sy); y = y0 + (x1 - 1 - sx); break;
    }
}
}  // namespace

// Visits each cell of the playable area, so a differing pair is met from both ends and adds 2. A
// cell that is its own twin adds nothing.
std::vector<std::pair<Symmetry, SymmetryCount>> symmetryCounts(const MapAnalysis& map, const TruthData& truth) {
    const std::vector<uint8_t> excluded = excludedCells(map, truth);
    const int walkType = truth.revealed ? Ground : GroundNoDestructibles;
    // When the flags do not have the expected size, ours() answers false everywhere, and the
    // counts for our grid are then zero.
    const bool haveFlags = map.cellFlags.size() == (size_t)map.gridWidth * (size_t)map.gridHeight * kPathTypeCount;
    const int32_t left = map.playableMinPoint.pointX, bottom = map.playableMinPoint.pointY;
    const int32_t x0 = truth.x0, y0 = truth.y0, x1 = truth.x1, y1 = truth.y1;
    auto compared = [&](int32_t x, int32_t y) {
        return x >= x0 && y >= y0 && x < x1 && y < y1 && x < truth.width && y < truth.height &&
               !excluded[(size_t)y * (size_t)truth.width + (size_t)x];
    };
    // Our grid begins at the playable corner, so map coordinates are shifted first. Cells outside
    // it read as blocked.
    auto ours = [&](int32_t x, int32_t y, int type) {
        return haveFlags && map.inGrid(x - left, y - bottom) && map.flag(x - left, y - bottom, type);
    };
    std::vector<Symmetry> candidates = {Symmetry::Turn180, Symmetry::MirrorX, Symmetry::MirrorY};
    if (x1 - x0 == y1 - y0) {
        candidates.push_back(Symmetry::Diagonal);
        candidates.push_back(Symmetry::AntiDiagonal);
    }
    std::vector<std::pair<Symmetry, SymmetryCount>> result;
    for (Symmetry symmetry : candidates) {
        SymmetryCount count;
        for (int32_t y = y0; y < y1; ++y) {
            for (int32_t x = x0; x < x1; ++x) {
                int32_t tx = x, ty = y;
                twinCell(truth, symmetry, tx, ty);
                if (!compared(x, y) || !compared(tx, ty)) continue;
                count.gameWalk += truth.pathing.at(x, y) != truth.pathing.at(tx, ty);
                count.gameBuild += truth.placement.at(x, y) != truth.placement.at(tx, ty);
                count.oursWalk += ours(x, y, walkType) != ours(tx, ty, walkType);
                count.oursBuild += ours(x, y, Buildable) != ours(tx, ty, Buildable);
            }
        }
        // Only walk differences drop a mirror; one with build differences is still listed. The
        // results keep the order of the candidates, on which asymmetricCells relies to pick the
        // first exact one.
        if (symmetry == Symmetry::Turn180 || count.gameWalk == 0) result.push_back({symmetry, count});
    }
    return result;
}

namespace {
std::string objectsNear(const MapSources& sources, int32_t x, int32_t y) {
    const float cx = (float)x + 0.5f, cy = (float)y + 0.5f;
    std::string text;
    char item[160];
    for (const PlacedKind& object : sources.objects) {
        if (std::fabs(object.x - cx) > 2.5f || std::fabs(object.y - cy) > 2.5f) continue;
        std::snprintf(item, sizeof item, " %s(%.2f,%.2f r%.0f)", object.kind.c_str(), object.x, object.y,
                      object.rotation);
        text += item;
    }
    return text.empty() ? " -" : text;
}
}  // namespace

// Needs one symmetry that the game's walk grid has exactly; without one the text is empty, as it
// is when no pair qualifies.
std::string asymmetricCells(const MapAnalysis& map, const TruthData& truth, const std::string& mapFile) {
    const std::vector<uint8_t> excluded = excludedCells(map, truth);
    const int walkType = truth.revealed ? Ground : GroundNoDestructibles;
    const bool haveFlags = map.cellFlags.size() == (size_t)map.gridWidth * (size_t)map.gridHeight * kPathTypeCount;
    const int32_t left = map.playableMinPoint.pointX, bottom = map.playableMinPoint.pointY;
    auto compared = [&](int32_t x, int32_t y) {
        return x >= truth.x0 && y >= truth.y0 && x < truth.x1 && y < truth.y1 && x < truth.width &&
               y < truth.height && !excluded[(size_t)y * (size_t)truth.width + (size_t)x];
    };
    auto ours = [&](int32_t x, int32_t y, int type) {
        return haveFlags && map.inGrid(x - left, y - bottom) && map.flag(x - left, y - bottom, type);
    };
    std::string text;
    for (const auto& [symmetry, count] : symmetryCounts(map, truth)) {
        // The half turn is listed even when the game's grid breaks it, so exactness has to be
        // tested again here.
        if (count.gameWalk != 0) continue;
        MapSources sources;
        readSources(map, mapFile, sources);
        char line[256];
        for (int32_t y = truth.y0; y < truth.y1; ++y)
            for (int32_t x = truth.x0; x < truth.x1; ++x) {
                int32_t tx = x, ty = y;
                twinCell(truth, symmetry, tx, ty);
                // Keeps each pair once, from the end with the lower row-by-row index, and drops
                // cells that are their own twin. With width 200, cell (10, 5) has index 1010 and
                // its twin (19, 14) has 2819, so only the first end reports. The 64-bit products
                // avoid overflow.
                if ((int64_t)ty * truth.width + tx <= (int64_t)y * truth.width + x) continue;
                if (!compared(x, y) || !compared(tx, ty)) continue;
                for (int layer = 0; layer < 2; ++layer) {
                    const int type = layer == 0 ? walkType : Buildable;
                    const bool a = ours(x, y, type), b = ours(tx, ty, type);
                    const bool game = layer == 0 ? truth.pathing.at(x, y) : truth.placement.at(x, y);
                    const bool gameTwin = layer == 0 ? truth.pathing.at(tx, ty) : truth.placement.at(tx, ty);
                    // A pair is reported only where the game treats both cells alike in this
                    // layer. An exact walk symmetry does not promise that for build, so both
                    // layers need the test.
                    if (a == b || game != gameTwin) continue;
                    std::snprintf(line, sizeof line, "%s %s %s: %d %d ours %d / twin %d %d ours %d, game %d |",
                                  truth.folder.c_str(), symmetryName(symmetry), layer == 0 ? "walk" : "build", x, y,
                                  (int)a, tx, ty, (int)b, (int)game);
                    text += line + objectsNear(sources, x, y) + " ||" + objectsNear(sources, tx, ty) + "\n";
                }
            }
        break;
    }
    return text;
}
