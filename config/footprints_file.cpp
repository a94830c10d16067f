// Reader of "footprints.txt": blocks of cell offsets, each preceded by the
// (type, object name) declarations that share it.
//
// The file is read by a two-state machine. Outside a block, a line is either
// "TYPE NAME" (the name waits in TYPE's pending list) or "{" (a block opens).
// Inside a block, every line is an "x, y" pair until "}" hands the block's
// footprint to all pending names. The first definition of a (type, name)
// pair stays for the whole run, also across a reload.
#include "log/log.h"
#include "config/config_file.h"
#include "config/config_tables.h"

namespace {

/// The footprint types, in the order in which a closing block stores them.
const char* const kFootprintTypes[] = {"unit",    "doodad",      "destruct", "collapsible_source", "collapsible_target",
                                       "resource", "nobuildmain", "nobuild",  "losb"};
constexpr int kFootprintTypeCount = sizeof kFootprintTypes / sizeof kFootprintTypes[0];

int footprintTypeIndex(const std::string& word) {
    for (int i = 0; i < kFootprintTypeCount; ++i)
        if (word == kFootprintTypes[i]) return i;
    return -1;
}

}  // namespace

void readFootprintsFile(const std::string& directory, ConfigTables& tables) {
    ConfigFile file(directory, "footprints.txt");
    const char* where = file.path.c_str();
    std::vector<std::string> pending[kFootprintTypeCount];
    bool insideBlock = false;
    Footprint current;
    std::string line, first, second, extra;
    while (file.nextLine(line)) {
        LineTokenizer tokens(line);
        if (!insideBlock) {
            if (!tokens.next(" ", first)) continue;
            if (first == "{") {
                current.clear();
                insideBlock = true;
                if (tokens.next(" ", extra))
                    logWarning("Unexpected extra token %s at %s:%d, brace should have its own line.\n", extra.c_str(),
                               where, file.lineNumber);
                continue;
            }
            int type = footprintTypeIndex(first);
            if (type < 0) {
                logWarning("Unknown placed object type '%s' at %s:%d, ignoring line.\n", first.c_str(), where,
                           file.lineNumber);
                continue;
            }
            if (!tokens.next(" ", second)) {
                logWarning("Expected object name after %s at %s:%d, ignoring line.\n", first.c_str(), where,
                           file.lineNumber);
                continue;
            }
            pending[type].push_back(second);
            if (tokens.next(" ", extra))
                logWarning("Unexpected extra token %s at %s:%d, ignoring.\n", extra.c_str(), where, file.lineNumber);
            continue;
        }

        if (!tokens.next(" ,", first)) continue;
        if (first == "}") {
            for (int type = 0; type < kFootprintTypeCount; ++type) {
                if (pending[type].empty()) continue;  // a block without names leaves the table untouched
                std::map<std::string, Footprint>& byName = tables.footprints[kFootprintTypes[type]];
                for (const std::string& name : pending[type]) byName.emplace(name, current);  // keeps an existing entry
                pending[type].clear();
            }
            insideBlock = false;
            if (tokens.next(" ,", extra))
                logWarning("Unexpected extra token %s at %s:%d, brace should have its own line.\n", extra.c_str(),
                           where, file.lineNumber);
            continue;
        }
        if (!tokens.next(" ,", second)) {
            logWarning("Expected a second coordinate at %s:%d, ignoring line.\n", where, file.lineNumber);
            continue;
        }
        current.push_back(parseDecimalInt(first));
        current.push_back(parseDecimalInt(second));
        if (tokens.next(" ,", extra))
            logWarning("Unexpected extra token %s at %s:%d, ignoring.\n", extra.c_str(), where, file.lineNumber);
    }
    // A block still open at the end, and names still pending, are dropped.
}
