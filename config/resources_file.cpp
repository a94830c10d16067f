// Reader of "resources.txt": lines "kind unitType = amount", one per unit
// type that makes a resource, with the kinds minerals, gas, richMinerals and
// richGas.
#include <cmath>

#include "log/log.h"
#include "config/config_file.h"
#include "config/config_tables.h"

const char* const kResourceKindNames[4] = {"minerals", "gas", "richMinerals", "richGas"};

namespace {

int kindIndex(const std::string& word) {
    for (int k = 0; k < 4; ++k)
        if (word == kResourceKindNames[k]) return k;
    return -1;
}

}  // namespace

void readResourcesFile(const std::string& directory, ConfigTables& tables) {
    ConfigFile file(directory, "resources.txt");
    const char* where = file.path.c_str();
    std::string line, kindWord, name, value, extra;
    while (file.nextLine(line)) {
        LineTokenizer tokens(line);
        if (!tokens.next(" ", kindWord)) continue;
        const int kind = kindIndex(kindWord);
        if (kind < 0) {
            logWarning("Invalid resource kind '%s' at %s:%d, ignoring.\n", kindWord.c_str(), where, file.lineNumber);
            continue;
        }
        // The unit type runs to the "=", as a constant's name does.
        if (!tokens.next("=", name) || (name = trimSpaces(name)).empty()) {
            logWarning("Expected a unit type at %s:%d, ignoring line.\n", where, file.lineNumber);
            continue;
        }
        if (!tokens.next(" ", value)) {
            logWarning("Expected an amount at %s:%d, ignoring line.\n", where, file.lineNumber);
            continue;
        }
        if (tokens.next(" ", extra)) {
            logWarning("Invalid extra token '%s' at %s:%d, ignoring.\n", extra.c_str(), where, file.lineNumber);
            continue;
        }
        // An infinite or negative amount would turn every total it enters
        // into nonsense (and whole numbers in the reports into undefined ones).
        const float amount = static_cast<float>(parseDecimalFloat(value));
        if (!std::isfinite(amount) || amount < 0.0f) {
            logWarning("Invalid amount '%s' at %s:%d, ignoring.\n", value.c_str(), where, file.lineNumber);
            continue;
        }
        if (tables.resourceTypes.count(name) != 0)
            logWarning("Resource type '%s' being redefined at %s:%d.\n", name.c_str(), where, file.lineNumber);
        tables.resourceTypes[name] = ResourceType{static_cast<ResourceKind>(kind), amount};
    }
}
