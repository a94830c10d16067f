// The process-wide configuration levels and the reading of all six files.
#include "config/config_tables.h"

ConfigTables builtinConfig;
ConfigTables userConfig;

void readConfiguration(const std::string& directory) {
    builtinConfig.hasOutputSettings = false;
    loadBuiltinDefaults(builtinConfig);
    userConfig.hasOutputSettings = false;
    // Fixed order; nothing is emptied first, so a reload meets its earlier
    // entries (each reader decides what a repeated entry means).
    readToAnalyzeFile(directory, userConfig);
    readLocalesFile(directory, userConfig);
    readConstantsFile(directory, userConfig);
    readFootprintsFile(directory, userConfig);
    readColorsFile(directory, userConfig);
    readOutputFile(directory, userConfig);
}
