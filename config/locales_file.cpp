// Reader of "locales.txt": one locale code per line, in order of preference.
#include <algorithm>

#include "log/log.h"
#include "config/config_file.h"
#include "config/config_tables.h"

void readLocalesFile(const std::string& directory, ConfigTables& tables) {
    ConfigFile file(directory, "locales.txt");
    const char* where = file.path.c_str();
    std::string line, code, extra;
    while (file.nextLine(line)) {
        LineTokenizer tokens(line);
        if (!tokens.next(" ", code)) continue;
        if (std::find(knownLocales.begin(), knownLocales.end(), code) == knownLocales.end()) {
            logWarning("Invalid locale '%s' at %s:%d, ignoring.\n", code.c_str(), where, file.lineNumber);
            continue;
        }
        // The first appearance fixes the order; a repetition (also on a
        // reload) is silently ignored.
        std::vector<std::string>& preferred = tables.preferredLocales;
        if (std::find(preferred.begin(), preferred.end(), code) == preferred.end()) preferred.push_back(code);
        if (tokens.next(" ", extra))
            logWarning("Invalid extra token '%s' at %s:%d, ignoring.\n", extra.c_str(), where, file.lineNumber);
    }
}
