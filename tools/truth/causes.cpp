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

namespace {

/// How far from a ramp's low edge a cell counts as the ramp's [cells]: the
/// band the ramp cuts is four cells deep.
constexpr float kRampReach = 3.0f;
/// How far from a cell's middle a placed object may stand to be its cause
/// [cells, per axis]: the cell itself and its eight neighbours.
constexpr float kObjectReach = 1.5f;

struct PlacedKind {
    float x = 0.0f, y = 0.0f;
    std::string kind;
};

struct RampEdge {
    float x0, y0, x1, y1;  ///< leftLo and rightLo [map coordinates]
};

/// What the map's files say about each map cell, read for naming causes.
struct MapSources {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> painted;  ///< [Size: width*height] 1: a CellAttribute layer paints the cell
    std::vector<PlacedKind> objects;
    std::vector<RampEdge> ramps;
};

void readSources(const MapAnalysis& map, const std::string& mapFile, MapSources& sources) {
    sources.width = map.mapWidth;
    sources.height = map.mapHeight;
    const size_t cells = (size_t)map.mapWidth * (size_t)map.mapHeight;
    sources.painted.assign(cells, 0);
    ArchiveHandle archive = nullptr;
    if (!openMapArchive(mapFile, &archive)) return;
    std::vector<uint8_t> bytes;
    for (int i = 0; i < kCellAttributeLayerCount; ++i) {
        if (readArchiveFile(archive, kCellAttributeLayers[i].file, bytes) != 0 || bytes.size() != 4 + cells) continue;
        for (size_t c = 0; c < cells; ++c)
            if (bytes[4 + c] != 0) sources.painted[c] = 1;
    }
    if (readArchiveFile(archive, "Objects", bytes) == 0) {
        // The objects reader leaves one request per footprint type; its
        // resource checks warn on this bare analysis, so it reads quietly.
        MapAnalysis scratch("", "objects", "objects");
        {
            const QuietOutput quiet;
            bytes.push_back(0);
            scratch.parseObjectsText(reinterpret_cast<char*>(bytes.data()), bytes.size() - 1);
        }
        for (size_t i = 0; i < pendingPlacedObjects.size(); ++i) {
            const PlacedObject& request = pendingPlacedObjects[i];
            if (i > 0 && pendingPlacedObjects[i - 1].object == request.object) continue;
            sources.objects.push_back({request.location.x, request.location.y, request.objectName});
        }
        pendingPlacedObjects.clear();
        pendingBlockPathing.clear();
    }
    if (readArchiveFile(archive, "t3Terrain.xml", bytes) == 0) {
        pugi::xml_document document;
        bytes.push_back(0);
        if (parseXmlText(document, reinterpret_cast<char*>(bytes.data()), bytes.size() - 1)) {
            const pugi::xml_node heightMap = firstElement(firstElement(document, "terrain"), "heightMap");
            for (pugi::xml_node ramp = firstElement(firstElement(heightMap, "rampList")); ramp; ramp = nextElement(ramp)) {
                const char* left = attributeOf(ramp, "leftLo");
                const char* right = attributeOf(ramp, "rightLo");
                if (!left || !right) continue;
                const MapPoint a = parseRampPoint(left), b = parseRampPoint(right);
                sources.ramps.push_back({a.x, a.y, b.x, b.y});
            }
        }
    }
    SFileCloseArchive(archive);
}

float distanceToSegment(float px, float py, const RampEdge& e) {
    const float dx = e.x1 - e.x0, dy = e.y1 - e.y0;
    const float lengthSquared = dx * dx + dy * dy;
    float t = lengthSquared > 0.0f ? ((px - e.x0) * dx + (py - e.y0) * dy) / lengthSquared : 0.0f;
    t = std::min(1.0f, std::max(0.0f, t));
    return std::hypot(px - (e.x0 + t * dx), py - (e.y0 + t * dy));
}

/// True when the cliff levels of the 2 x 2 block holding map cell (x, y)
/// (its centre and four outer corners) are not all the same.
bool atCliff(const MapAnalysis& map, int32_t x, int32_t y) {
    if (map.heightLevels.size() != (size_t)map.gridPointsWide * (size_t)map.gridPointsHigh) return false;
    const int32_t left = map.playableMinPoint.pointX, bottom = map.playableMinPoint.pointY;
    const int32_t bx = x - (x & 1), by = y - (y & 1);
    const int32_t points[5][2] = {{bx + 1, by + 1}, {bx, by}, {bx + 2, by}, {bx, by + 2}, {bx + 2, by + 2}};
    int first = -1;
    for (const auto& p : points) {
        const int32_t px = p[0] - left, py = p[1] - bottom;
        if (px < 0 || py < 0 || px >= map.gridPointsWide || py >= map.gridPointsHigh) continue;
        const int level = map.heightLevels[(size_t)py * (size_t)map.gridPointsWide + (size_t)px];
        if (first < 0) first = level;
        if (level != first) return true;
    }
    return false;
}

std::string causeOf(const MapAnalysis& map, const MapSources& sources, int32_t x, int32_t y) {
    const float cx = (float)x + 0.5f, cy = (float)y + 0.5f;
    const PlacedKind* nearest = nullptr;
    float best = 0.0f;
    for (const PlacedKind& object : sources.objects) {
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

std::map<std::string, CauseCount> wrongCellCauses(const MapAnalysis& map, const std::string& mapFile,
                                                  const TruthComparison& comparison) {
    MapSources sources;
    readSources(map, mapFile, sources);
    std::map<std::string, CauseCount> causes;
    for (const CellMismatch& m : comparison.walkMismatches) {
        CauseCount& count = causes[causeOf(map, sources, m.x, m.y)];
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

std::vector<std::pair<Symmetry, SymmetryCount>> symmetryCounts(const MapAnalysis& map, const TruthData& truth) {
    const std::vector<uint8_t> excluded = excludedCells(map, truth);
    const int walkType = truth.revealed ? Ground : GroundNoDestructibles;
    const bool haveFlags = map.cellFlags.size() == (size_t)map.gridWidth * (size_t)map.gridHeight * kPathTypeCount;
    const int32_t left = map.playableMinPoint.pointX, bottom = map.playableMinPoint.pointY;
    const int32_t x0 = truth.x0, y0 = truth.y0, x1 = truth.x1, y1 = truth.y1;
    auto compared = [&](int32_t x, int32_t y) {
        return x >= x0 && y >= y0 && x < x1 && y < y1 && x < truth.width && y < truth.height &&
               !excluded[(size_t)y * (size_t)truth.width + (size_t)x];
    };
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
                switch (symmetry) {
                    case Symmetry::Turn180: tx = x0 + x1 - 1 - x; ty = y0 + y1 - 1 - y; break;
                    case Symmetry::MirrorX: tx = x0 + x1 - 1 - x; break;
                    case Symmetry::MirrorY: ty = y0 + y1 - 1 - y; break;
                    case Symmetry::Diagonal: tx = x0 + (y - y0); ty = y0 + (x - x0); break;
                    case Symmetry::AntiDiagonal: tx = x0 + (y1 - 1 - y); ty = y0 + (x1 - 1 - x); break;
                }
                if (!compared(x, y) || !compared(tx, ty)) continue;
                count.gameWalk += truth.pathing.at(x, y) != truth.pathing.at(tx, ty);
                count.gameBuild += truth.placement.at(x, y) != truth.placement.at(tx, ty);
                count.oursWalk += ours(x, y, walkType) != ours(tx, ty, walkType);
                count.oursBuild += ours(x, y, Buildable) != ours(tx, ty, Buildable);
            }
        }
        if (symmetry == Symmetry::Turn180 || count.gameWalk == 0) result.push_back({symmetry, count});
    }
    return result;
}
