// Reader of "output.txt": "path = directory" and the names of output
// options to switch on, each on its own line.
#include "log/log.h"
#include "config/config_file.h"
#include "config/config_tables.h"

void readOutputFile(const std::string& directory, ConfigTables& tables) {
    ConfigFile file(directory, "output.txt");
    if (!file.isOpen()) return;
    // An existing file counts as settings even when no line is valid.
    tables.hasOutputSettings = true;
    const char* where = file.path.c_str();
    std::string line, key, path, extra;
    while (file.nextLine(line)) {
        LineTokenizer tokens(line);
        if (!tokens.next("=", key)) continue;
        key = trimSpaces(key);
        if (key.empty()) continue;
        if (key == "path") {
            if (!tokens.next("=", path)) {
                logWarning("Expected a path at %s:%d, ignoring line.\n", where, file.lineNumber);
                continue;
            }
            path = normalizeOutputPath(trimSpaces(path));
            if (!tables.outputPath.empty())
                logWarning("Output path being redefined at %s:%d.\n", where, file.lineNumber);
            tables.outputPath = path;
        } else if (knownOutputOptions.count(key) != 0) {
            // Options can only be switched on.
            if (tables.enabledOutputs.count(key) != 0)
                logWarning("Output option '%s' redefined at %s:%d.\n", key.c_str(), where, file.lineNumber);
            tables.enabledOutputs.insert(key);
        } else {
            logWarning("Unrecognized output option '%s' at %s:%d, ignorning line.\n", key.c_str(), where,
                       file.lineNumber);
            continue;
        }
        // Shown untrimmed, so the spaces around it are visible.
        if (tokens.next("=", extra))
            logWarning("Invalid extra token '%s' at %s:%d, ignoring.\n", extra.c_str(), where, file.lineNumber);
    }
}
