// One level of configuration (built-in, user, per map) and the process-wide
// levels. Lookups consult the map's own level, then the user's, then the
// built-in one; MapAnalysis::floatConstant and namedColor do the lookups.
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

/// Three floats from 0 to 1 (colours given as plain numbers are not clamped).
struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f;
};

struct ConstantTable {
    std::map<std::string, int32_t> intConstants;
    std::map<std::string, float> floatConstants;
    std::map<std::string, std::string> stringConstants;
};

using ColorTable = std::map<std::string, Color>;

/// What a resource unit of the map holds: minerals or vespene, plain or rich.
enum ResourceKind : int32_t { Minerals = 0, Gas = 1, RichMinerals = 2, RichGas = 3 };
/// The kinds' names, by ResourceKind, as resources.txt and the reports write them.
extern const char* const kResourceKindNames[4];

/// A unit type that makes a resource (resources.txt): its kind and what a
/// field of it holds when the map's entry names no amount [Units: resource units].
struct ResourceType {
    ResourceKind kind = Minerals;
    float amount = 0.0f;
};
/// unit type name -> ResourceType
using ResourceTable = std::map<std::string, ResourceType>;

/// Cell offsets read in pairs (dx, dy).
using Footprint = std::vector<int32_t>;
/// footprint type -> object name -> footprint. The blocks of footprints.txt
/// share one footprint between all the names declared before them, so the
/// table holds the footprints by value (copies are cheap and never edited).
using FootprintTable = std::map<std::string, std::map<std::string, Footprint>>;

struct ConfigTables {
    std::vector<std::string> toAnalyze;         ///< to-analyze.txt, plain lines
    std::vector<std::string> toAnalyzeR;        ///< to-analyze.txt, "r DIR" lines (recursive)
    std::vector<std::string> preferredLocales;  ///< locale codes in lookup order
    bool hasOutputSettings = false;
    std::string outputPath;
    std::set<std::string> enabledOutputs;
    ConstantTable constants;
    ColorTable colors;
    FootprintTable footprints;
    ResourceTable resourceTypes;
};

extern ConfigTables builtinConfig;
extern ConfigTables userConfig;

/// The recognised locale codes and output options, filled by initKnownNames.
extern std::vector<std::string> knownLocales;
extern std::set<std::string> knownOutputOptions;

void initKnownNames();
/// Appends the built-in locales, sets hasOutputSettings, adds the default
/// outputs, and stores the built-in constants, colours and resource types.
void loadBuiltinDefaults(ConfigTables& tables);

// The seven readers: `directory` has no trailing separator; a missing file
// changes nothing. Problems are warnings naming "path:line".
void readToAnalyzeFile(const std::string& directory, ConfigTables& tables);
void readLocalesFile(const std::string& directory, ConfigTables& tables);
void readConstantsFile(const std::string& directory, ConfigTables& tables);
void readResourcesFile(const std::string& directory, ConfigTables& tables);
void readFootprintsFile(const std::string& directory, ConfigTables& tables);
void readColorsFile(const std::string& directory, ConfigTables& tables);
void readOutputFile(const std::string& directory, ConfigTables& tables);

/// Start-up and "Reload Config": built-in defaults, then the seven readers on
/// userConfig in their fixed order. Neither level is emptied first.
void readConfiguration(const std::string& directory);
/// The same, each of the seven files read from the first of `directories`
/// that holds it (see config/data_files.h).
void readConfigurationFrom(const std::vector<std::string>& directories);

/// Six hexadecimal digits to a colour (callers validate the text).
Color parseHexColor(const std::string& sixDigits);

/// Shared text rules of the readers.
std::string cleanLine(const std::string& line);
std::string trimSpaces(const std::string& token);
std::string normalizeOutputPath(const std::string& path);
