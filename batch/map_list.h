// Which maps the batch tool analyses and where its files go.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "config/config_tables.h"

/// Every ".SC2Map" and ".s2ma" file and every game-grids ".json" file under
/// `directory`, recursively, in byte-wise sorted order; false when the folder
/// cannot be read.
bool collectMapsUnder(const std::string& directory, std::vector<std::string>& maps);

/// The maps of "to-analyze.txt": plain entries first, then the maps under each
/// "r DIR" entry. Unreadable folders are named in `unreadable`.
std::vector<std::string> mapsToAnalyze(const ConfigTables& user, std::vector<std::string>& unreadable);

/// The output folder: the "path" of output.txt with its separators made local,
/// or "." when none is set.
std::string outputDirectory(const ConfigTables& user);

/// The user's outputs when output.txt was read, else the built-in defaults.
const std::set<std::string>& enabledOutputs(const ConfigTables& user, const ConfigTables& builtin);
