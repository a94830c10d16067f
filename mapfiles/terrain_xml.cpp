// The t3Terrain.xml reader: version and dimension checks, then every ramp of
// the ramp list.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "log/log.h"
#include "grid/map_analysis.h"
#include "mapfiles/map_archive.h"
#include "mapfiles/map_limits.h"
#include "mapfiles/xml_text.h"

namespace {
// Walks from the terrain element through heightMap to rampList and hands each ramp to applyRamp.
// Text enters through parseTerrainXml or parseTerrainXmlText, and both end in useTerrainXml, which
// takes an already parsed document. The version and dimension checks come before the first ramp,
// so a file refused by them applies none.
const char* const kFile = kTerrainXmlFile;
}  // namespace

int MapAnalysis::parseTerrainXml(const char* text) {
    // parseTerrainXmlText takes a writable buffer, so the constant text is copied, without its
    // terminating zero.
    std::vector<char> copy(text, text + std::strlen(text));
    return parseTerrainXmlText(copy.data(), copy.size());
}

int MapAnalysis::parseTerrainXmlText(char* text, size_t size) {
    pugi::xml_document document;
    const bool parsed = parseXmlText(document, text, size);
    // Nodes are handles into `document`, which must stay alive until the ramps are applied.
    return useTerrainXml(document, parsed);
}

int MapAnalysis::useTerrainXml(const pugi::xml_document& document, bool parsed) {
    if (!parsed) {
        logWarning("Could not parse %s.\n", kFile);
        return -1;
    }
    const pugi::xml_node terrain = firstElement(document, "terrain");
    if (!terrain) {
        logWarning("%s has no terrain element.\n", kFile);
        return -1;
    }
    const char* version = attributeOf(terrain, "version");
    if (!version) {
        logWarning("%s has no version, file version 112 or 113 expected.\n", kFile);
        return -1;
    }
    // 114 is what the current editor writes; its ramp list has the same form.
    if (std::strcmp(version, "112") != 0 && std::strcmp(version, "113") != 0 && std::strcmp(version, "114") != 0) {
        logWarning("%s is version %s, file version 112 or 113 expected.\n", kFile, version);
        return -1;
    }
    const pugi::xml_node heightMap = firstElement(terrain, "heightMap");
    if (!heightMap) {
        logWarning("%s has no heightMap element.\n", kFile);
        return -1;
    }
    const char* dim = attributeOf(heightMap, "dim");
    if (!dim) {
        logWarning("%s does not specify dimensions for the heightMap.\n", kFile);
        return -1;
    }
    unsigned width = 0, height = 0;  // numbers that could not be read show as 0
    const int read = std::sscanf(dim, "%u %u", &width, &height);
    // A dim of "176" alone leaves height at 0 and read at 1; hasTerrainPoints sees that 0 before
    // the count is tested.
    if (!hasTerrainPoints(kFile, width, height) || read != 2) return -1;
    const pugi::xml_node rampList = firstElement(heightMap, "rampList");
    if (!rampList) return -1;
    int32_t count = 0;
    for (pugi::xml_node ramp = firstElement(rampList); ramp; ramp = nextElement(ramp)) {
        // The count is passed before it grows: the 4096th element arrives as 4095 and is applied,
        // the 4097th as 4096 and ends the loop.
        if (!belowLimit((size_t)count++, kMaxRamps, kReportedRamps, "ramps")) break;
        applyRamp(ramp);
    }
    return 0;
}
