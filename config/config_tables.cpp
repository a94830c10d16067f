// The process-wide configuration levels and the reading of all seven files.
#include "config/config_tables.h"

#include "config/data_files.h"

ConfigTables builtinConfig;
ConfigTables userConfig;

namespace {
using Reader = void (*)(const std::string& directory, ConfigTables& tables);
struct ConfigurationFile {
    const char* name;
    Reader read;
};
// Fixed order; nothing is emptied first, so a reload meets its earlier
// entries (each reader decides what a repeated entry means).
const ConfigurationFile kConfigurationFiles[] = {
    {"to-analyze.txt", readToAnalyzeFile}, {"locales.txt", readLocalesFile},
    {"constants.txt", readConstantsFile},  {"resources.txt", readResourcesFile},
    {"footprints.txt", readFootprintsFile},
    {"colors.txt", readColorsFile},        {"output.txt", readOutputFile},
};

void loadDefaults() {
    builtinConfig.hasOutputSettings = false;
    loadBuiltinDefaults(builtinConfig);
    userConfig.hasOutputSettings = false;
}
}  // namespace

void readConfiguration(const std::string& directory) {
    loadDefaults();
    for (const ConfigurationFile& file : kConfigurationFiles) file.read(directory, userConfig);
}

void readConfigurationFrom(const std::vector<std::string>& directories) {
    loadDefaults();
    for (const ConfigurationFile& file : kConfigurationFiles) {
        const std::string found = findDataFile(directories, file.name);
        // A file found nowhere is read from the first folder, where it is
        // missing too: the reader then changes nothing, as for any missing file.
        std::string directory = directories.empty() ? std::string(".") : directories.front();
        if (!found.empty()) directory = found.substr(0, found.size() - std::string(file.name).size() - 1);
        file.read(directory, userConfig);
    }
}
