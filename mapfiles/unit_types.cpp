// Resource kinds and amounts from unit type names.
#include "mapfiles/unit_types.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {
bool endsWith(const std::string& text, const char* tail) {
    const size_t n = std::strlen(tail);
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
}  // namespace

// The mineral test comes first, so a name that also ends in "Geyser" still counts as minerals.
// "Rich" may stand anywhere in the name, but `richMinerals` has to equal all of it. `kind` is
// written only when the result is true.
bool resourceKindOfType(const std::string& unitType, const char* richMinerals, ResourceKind& kind) {
    if (contains(unitType, "MineralField")) {
        const bool rich = contains(unitType, "Rich") || unitType == richMinerals;
        kind = rich ? RichMinerals : Minerals;
        return true;
    }
    if (endsWith(unitType, "Geyser")) {
        kind = contains(unitType, "Rich") ? RichGas : Gas;
        return true;
    }
    return false;
}

// Walks back over the trailing digits: "MineralField750" stops at index 12, leaving "750" to
// convert. `amount` keeps its old value on false.
bool amountFromTypeName(const std::string& unitType, float& amount) {
    size_t start = unitType.size();
    while (start > 0 && unitType[start - 1] >= '0' && unitType[start - 1] <= '9') --start;
    if (start == unitType.size()) return false;
    const float value = std::strtof(unitType.c_str() + start, nullptr);
    // A run of digits too long for a float converts to infinity and counts as no amount.
    if (!std::isfinite(value)) return false;
    amount = value;
    return true;
}

float defaultResourceAmount(const MapAnalysis& analysis, const std::string& unitType, ResourceKind kind) {
    const bool minerals = kind == Minerals || kind == RichMinerals;
    float amount = 0.0f;
    // A geyser's trailing digits are ignored.
    if (minerals && amountFromTypeName(unitType, amount)) return amount;
    return analysis.floatConstant(minerals ? "defaultMineralAmount" : "defaultGeyserAmount");
}
