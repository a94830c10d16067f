// The Objects reader: start locations, watch towers, resources, BlockPathing
// points and the footprint requests of every unit and doodad.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "log/log.h"
#include "grid/footprint_stamping.h"
#include "grid/map_analysis.h"
#include "mapfiles/map_archive.h"
#include "mapfiles/map_limits.h"
#include "mapfiles/unit_types.h"
#include "mapfiles/xml_text.h"

namespace {
const char* const kFile = kObjectsFile;

/// Element and attribute names of the two dialects (index 0: dialect 1).
struct DialectNames {
    const char* point;
    const char* unit;
    const char* doodad;
    const char* type;
    const char* position;
    const char* rotation;
    const char* unitType;
    const char* resources;
    const char* watchTower;
};
const DialectNames kDialects[2] = {
    {"Point", "Unit", "Doodad", "type", "position", "rotation", "unitType", "resources", "Observatory"},
    {"ObjectPoint", "ObjectUnit", "ObjectDoodad", "Type", "Position", "Rotation", "UnitType", "Resources", "XelNagaTower"},
};

const char* const kUnitFootprintOrder[] = {"destruct", "unit",    "resource",           "nobuildmain",
                                           "nobuild",  "losb",    "collapsible_source", "collapsible_target"};
const char* const kDoodadFootprints[] = {"doodad", "nobuild", "losb"};

/// Coordinates beyond this are not map positions [cells]; they are refused
/// before any float-to-integer conversion could overflow.
constexpr float kMaxCoordinate = 1.0e6f;
/// Rotations beyond this are not angles [radians]; they count as 0.
constexpr float kMaxRotation = 1.0e4f;

/// The first two numbers of an "x,y,z" position, read as "%f,%f" would
/// read them (a float each, whitespace before it skipped, a comma between);
/// how many were read. The rest of the text is not looked at.
int readTwoNumbers(const char* text, float& x, float& y) {
    char* end = nullptr;
    x = std::strtof(text, &end);
    if (end == text) return 0;
    if (*end != ',') return 1;
    const char* second = end + 1;
    y = std::strtof(second, &end);
    return end == second ? 1 : 2;
}

bool endsWith(const std::string& text, const char* tail) {
    const size_t n = std::strlen(tail);
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

const char* identifier(const pugi::xml_node& element) {
    if (const char* id = attributeOf(element, "id")) return id;
    if (const char* id = attributeOf(element, "Id")) return id;  // the capitalised dialect's spelling
    return "(none)";
}

/// Map degrees from the file's radians: 0 points along +y in the file and is
/// 270 degrees here. 32-bit floats in this order.
float rotationDegrees(float radians) {
    const float halfPi = (float)(M_PI / 2.0);
    const float pi = (float)M_PI;
    float degrees = (radians - halfPi) * 180.0f / pi;
    if (degrees < 0.0f) degrees += 360.0f;
    return degrees;
}
}  // namespace

bool MapAnalysis::belowLimit(size_t count, size_t limit, uint32_t bit, const char* what) {
    if (count < limit) return true;
    if (!(limitsReported & bit)) {
        logWarning("The map has more than %zu %s; the rest are ignored.\n", limit, what);
        limitsReported |= bit;
    }
    return false;
}

int MapAnalysis::parseObjects(const char* text) {
    std::vector<char> copy(text, text + std::strlen(text));
    return parseObjectsText(copy.data(), copy.size());
}

int MapAnalysis::parseObjectsText(char* text, size_t size) {
    pugi::xml_document document;
    const bool parsed = parseXmlText(document, text, size);
    return useObjects(document, parsed);
}

int MapAnalysis::useObjects(const pugi::xml_document& document, bool parsed) {
    // The stamping step empties these; a read that is not stamped must not
    // leave its requests to the next map.
    pendingPlacedObjects.clear();
    pendingBlockPathing.clear();

    if (!parsed) {
        logWarning("Could not parse %s.\n", kFile);
        return -1;
    }
    const pugi::xml_node root = firstElement(document, "PlacedObjects");
    if (!root) {
        logWarning("%s is not valid.\n", kFile);
        return -1;
    }
    int dialect = 0;
    if (attributeOf(root, "version"))
        dialect = 1;
    else if (attributeOf(root, "Version"))
        dialect = 2;
    if (dialect == 0) {
        logWarning("%s has an unknown version.\n", kFile);
        return -1;
    }
    int32_t count = 0;
    for (pugi::xml_node element = firstElement(root); element; element = nextElement(element)) {
        if (!belowLimit((size_t)count++, kMaxPlacedObjects, kReportedObjects, "placed objects")) break;
        parsePlacedObject(dialect, element);
    }
    return 0;
}

void MapAnalysis::parsePlacedObject(int dialect, const pugi::xml_node& element) {
    if (dialect != 1 && dialect != 2) return;
    const DialectNames& names = kDialects[dialect - 1];
    const std::string elementName = element.name();
    if (elementName == "Group") return;

    const char* position = attributeOf(element, names.position);
    if (!position) {
        logError("PlacedObject id=%s has no position.\n", identifier(element));
        return;
    }
    float x = 0.0f, y = 0.0f;
    if (readTwoNumbers(position, x, y) < 2 || !std::isfinite(x) || !std::isfinite(y) ||
        std::fabs(x) > kMaxCoordinate || std::fabs(y) > kMaxCoordinate) {
        logWarning("PlacedObject id=%s has an unreadable position, ignoring.\n", identifier(element));
        return;
    }
    float radians = 0.0f;
    if (const char* rotation = attributeOf(element, names.rotation)) {
        char* end = nullptr;
        radians = std::strtof(rotation, &end);
        if (end == rotation || !std::isfinite(radians) || std::fabs(radians) > kMaxRotation)
            radians = 0.0f;
    }
    const float degrees = rotationDegrees(radians);
    const MapPoint location = MapPoint::fromMap(x, y);
    // The requests of one object share its number, so that stamping can tell objects apart.
    const uint32_t number = pendingPlacedObjects.empty() ? 0 : pendingPlacedObjects.back().object + 1;

    if (elementName == names.point) {
        const char* type = attributeOf(element, names.type);
        if (!type) return;
        if (std::strcmp(type, "StartLoc") == 0) {
            if (!belowLimit(startLocations.size(), kMaxStartLocations, kReportedStartLocations, "start locations"))
                return;
            StartLocation start;
            start.location = location;
            startLocations.push_back(start);
        } else if (std::strcmp(type, "BlockPathing") == 0) {
            if (!belowLimit(pendingBlockPathing.size(), kMaxBlockPathingPoints, kReportedBlockPathing,
                            "BlockPathing points"))
                return;
            pendingBlockPathing.push_back(location);
        }
        return;
    }

    if (elementName == names.doodad) {
        if (dialect == 2) {
            for (pugi::xml_node flag = firstElement(element, "Flag"); flag; flag = nextElement(flag, "Flag")) {
                const char* index = attributeOf(flag, "Index");
                const char* value = attributeOf(flag, "Value");
                if (index && value && std::strcmp(index, "NoDoodadFootprint") == 0 && std::strcmp(value, "1") == 0) return;
            }
        }
        const char* type = attributeOf(element, names.type);
        if (!type) return;
        const bool curtain = endsWith(type, "Curtain");
        for (const char* footprint : kDoodadFootprints)
            pendingPlacedObjects.push_back({location, degrees, footprint, type, number, curtain, true});
        return;
    }

    if (elementName != names.unit) return;
    const char* typeText = attributeOf(element, names.unitType);
    if (!typeText) return;
    const std::string unitType = typeText;
    // The capitalised dialect's files still carry the old tower and rich
    // mineral types; they are not part of the map there.
    if (dialect == 2 && (unitType == "Observatory" || unitType == "HighYieldMineralField")) return;
    for (const char* footprint : kUnitFootprintOrder)
        pendingPlacedObjects.push_back({location, degrees, footprint, unitType, number, false});

    if (unitType == names.watchTower) {
        WatchTower tower;
        tower.location = location;
        tower.radius = 22.0f;
        watchTowers.push_back(tower);
        return;
    }
    ResourceKind kind = Minerals;
    if (!resourceKindOfType(*this, unitType, kind)) return;
    if (!belowLimit(resources.size(), kMaxResources, kReportedResources, "mineral fields and geysers")) return;

    const bool insidePoints = location.playPointX >= 0 && location.playPointX < gridPointsWide &&
                              location.playPointY >= 0 && location.playPointY < gridPointsHigh &&
                              heightLevels.size() == (size_t)gridPointsWide * (size_t)gridPointsHigh;
    if (!insidePoints) {
        logWarning("Resource at %.1f, %.1f is outside the playable area.\n", (double)x, (double)y);
        return;
    }
    Resource resource;
    resource.location = location;
    resource.kind = kind;
    // The map's own amount wins over its type's.
    if (const char* amount = attributeOf(element, names.resources)) {
        const float value = std::strtof(amount, nullptr);
        resource.amount = std::isfinite(value) ? value : 0.0f;
    } else {
        resource.amount = defaultResourceAmount(*this, unitType, kind);
    }
    resource.level = terrainLevelAt(location);
    resources.push_back(resource);
}
