// Named float constants, colours and resource types, looked up in the map's
// own level, then the user's, then the built-in one.
#include "log/log.h"
#include "grid/map_analysis.h"

// Tries the map's table, then the user's, then the built-in one, and the first entry found hides
// those behind it. The casts give the three tables one pointer type to loop over. A name in none
// of them is a fatal error.
float MapAnalysis::floatConstant(const std::string& name) const {
    for (const ConfigTables* level : {(const ConfigTables*)&mapConfig, (const ConfigTables*)&userConfig, (const ConfigTables*)&builtinConfig}) {
        auto it = level->constants.floatConstants.find(name);
        if (it != level->constants.floatConstants.end()) return it->second;
    }
    fatalError("No internal entry for float constant %s.\n", name.c_str());
}

// Returns a reference into the table that matched, not a copy, so it holds only while that entry
// stays there.
const Color& MapAnalysis::namedColor(const std::string& name) const {
    for (const ConfigTables* level : {(const ConfigTables*)&mapConfig, (const ConfigTables*)&userConfig, (const ConfigTables*)&builtinConfig}) {
        auto it = level->colors.find(name);
        if (it != level->colors.end()) return it->second;
    }
    fatalError("No internal entry for color %s.\n", name.c_str());
}

const ResourceType* MapAnalysis::resourceType(const std::string& unitType) const {
    for (const ConfigTables* level : {(const ConfigTables*)&mapConfig, (const ConfigTables*)&userConfig, (const ConfigTables*)&builtinConfig}) {
        auto it = level->resourceTypes.find(unitType);
        if (it != level->resourceTypes.end()) return &it->second;
    }
    // Unlike a constant or colour, an unlisted unit type is an ordinary answer, so callers must
    // check for null.
    return nullptr;
}
