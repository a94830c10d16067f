// The batch tool's list of maps and its output folder.
#include "batch/map_list.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "mapfiles/game_grids.h"
#include "pipeline/analyze_map.h"

bool collectMapsUnder(const std::string& directory, std::vector<std::string>& maps) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::recursive_directory_iterator it(directory, fs::directory_options::skip_permission_denied, error);
    if (error) return false;
    std::vector<std::string> found;
    for (const fs::recursive_directory_iterator end; it != end; it.increment(error)) {
        if (error) return false;
        if (!it->is_regular_file(error)) continue;
        // JSON files in a folder are often reports: only game-grids files count.
        const std::string path = it->path().string();
        if (isMapPath(path) || (isGameGridsPath(path) && looksLikeGameGridsFile(path))) found.push_back(path);
    }
    std::sort(found.begin(), found.end());
    maps.insert(maps.end(), found.begin(), found.end());
    return true;
}

std::vector<std::string> mapsToAnalyze(const ConfigTables& user, std::vector<std::string>& unreadable) {
    std::vector<std::string> maps = user.toAnalyze;
    for (const std::string& directory : user.toAnalyzeR)
        if (!collectMapsUnder(directory, maps)) unreadable.push_back(directory);
    return maps;
}

std::string outputDirectory(const ConfigTables& user) {
    // The stored path uses backslashes as separators, whatever the user wrote.
    std::string path = user.outputPath;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path.empty() ? std::string(".") : path;
}

const std::set<std::string>& enabledOutputs(const ConfigTables& user, const ConfigTables& builtin) {
    return user.hasOutputSettings ? user.enabledOutputs : builtin.enabledOutputs;
}
