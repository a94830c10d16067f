// Resource kinds and amounts of unit types: the resource table, else the type's name.
#include "mapfiles/unit_types.h"

#include <cstring>

#include "log/log.h"

namespace {
bool endsWith(const std::string& text, const char* tail) {
    const size_t n = std::strlen(tail);
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
}  // namespace

bool resourceKindOfType(const MapAnalysis& analysis, const std::string& unitType, ResourceKind& kind) {
    if (const ResourceType* listed = analysis.resourceType(unitType)) {
        kind = listed->kind;
        return true;
    }
    if (contains(unitType, "MineralField")) {
        kind = contains(unitType, "Rich") ? RichMinerals : Minerals;
        return true;
    }
    if (endsWith(unitType, "Geyser")) {
        kind = contains(unitType, "Rich") ? RichGas : Gas;
        return true;
    }
    return false;
}

float defaultResourceAmount(MapAnalysis& analysis, const std::string& unitType, ResourceKind kind) {
    if (const ResourceType* listed = analysis.resourceType(unitType)) return listed->amount;
    const bool minerals = kind == Minerals || kind == RichMinerals;
    const float amount = analysis.floatConstant(minerals ? "defaultMineralAmount" : "defaultGeyserAmount");
    if (analysis.unlistedResourceTypes.insert(unitType).second)
        logWarning("Unit type %s is not in resources.txt: read as %s holding %.0f where the map names no amount.\n",
                   unitType.c_str(), kResourceKindNames[kind & 3], (double)amount);
    return amount;
}
