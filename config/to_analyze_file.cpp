// Reader of "to-analyze.txt": one map path per line; "r " before a path
// marks a directory to be searched recursively.
#include "config/config_file.h"
#include "config/config_tables.h"

void readToAnalyzeFile(const std::string& directory, ConfigTables& tables) {
    ConfigFile file(directory, "to-analyze.txt");
    std::string line;
    while (file.nextLine(line)) {
        // The mark is tested before trimming: " r x" is a plain entry.
        bool recursive = line.size() >= 2 && line[0] == 'r' && line[1] == ' ';
        std::string entry = trimSpaces(recursive ? line.substr(2) : line);
        if (entry.empty()) continue;
        (recursive ? tables.toAnalyzeR : tables.toAnalyze).push_back(entry);
    }
}
