// Reading and writing the settings file: where it lives, its strict
// "key = value" text, and the one warning a damaged or unwritable file gives.
#include "app/settings_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "log/log.h"
#include "report/atomic_file.h"

WindowSettings rememberedSettings;

namespace {

/// A longer file is not one this program wrote [Units: bytes].
constexpr std::streamsize kLargestFile = 64 * 1024;

const char* const kHeader =
    "# Tessary remembers the window, the last map folder and the last maps here; written when the window closes.\n";

std::string environmentPath(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// A whole decimal integer in [low, high], blanks around it allowed.
bool parseWhole(const std::string& text, long low, long high, int& value) {
    const char* start = text.c_str();
    while (*start == ' ') ++start;
    if (*start == '\0') return false;
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(start, &end, 10);
    while (*end == ' ') ++end;
    if (errno != 0 || *end != '\0' || parsed < low || parsed > high) return false;
    value = (int)parsed;
    return true;
}

std::string withoutBlanksAround(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A path value: the rest of the line, only the blanks after "=" gone (a
// name may end in one); "" unless it is absolute (starts with "/").
std::string absolutePathValue(const std::string& value) {
    const size_t start = value.find_first_not_of(' ');
    if (start == std::string::npos || value[start] != '/') return std::string();
    return value.substr(start);
}

// mkdir -p with owner-only rights, as the base directory rules ask for
// folders made in the user's configuration tree.
bool makeFolders(const std::string& folder) {
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = slash == std::string::npos ? folder : folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    struct stat info;
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string settingsFolder() {
    // Relative values are to be ignored: they would depend on the working folder.
    const std::string config = environmentPath("XDG_CONFIG_HOME");
    if (!config.empty() && config[0] == '/') return config + "/tessary";
    const std::string home = environmentPath("HOME");
    if (!home.empty() && home[0] == '/') return home + "/.config/tessary";
    return std::string();
}

std::string settingsFilePath() {
    const std::string folder = settingsFolder();
    return folder.empty() ? std::string() : folder + "/settings.txt";
}

std::string formatSettings(const WindowSettings& settings) {
    std::ostringstream text;
    text << kHeader;
    if (settings.hasGeometry) {
        text << "windowX = " << settings.x << "\n"
             << "windowY = " << settings.y << "\n"
             << "windowWidth = " << settings.width << "\n"
             << "windowHeight = " << settings.height << "\n"
             << "windowMaximized = " << (settings.maximized ? 1 : 0) << "\n";
    }
    const std::string& folder = settings.lastMapFolder;
    if (!folder.empty() && folder.find_first_of("\r\n") == std::string::npos) text << "lastMapFolder = " << folder << "\n";
    for (const std::string& map : settings.recentMaps)
        if (!map.empty() && map.find_first_of("\r\n") == std::string::npos) text << "recentMap = " << map << "\n";
    return text.str();
}

int parseSettings(const std::string& text, WindowSettings& settings, std::string& problem) {
    if (text.find('\0') != std::string::npos) {
        problem = "it holds binary data";
        return -1;
    }
    WindowSettings read;
    int geometryKeys = 0;  // bits: x, y, width, height
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string trimmed = withoutBlanksAround(line);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        const size_t equals = line.find('=');
        if (equals == std::string::npos) {
            problem = "line " + std::to_string(number) + " is not \"key = value\"";
            return -1;
        }
        const std::string key = withoutBlanksAround(line.substr(0, equals));
        const std::string value = line.substr(equals + 1);
        // Positions may lie left of or above the first display; sizes are positive.
        bool valid = true;
        if (key == "windowX") {
            valid = parseWhole(value, -kLargestWindowSide, kLargestWindowSide, read.x);
            geometryKeys |= 1;
        } else if (key == "windowY") {
            valid = parseWhole(value, -kLargestWindowSide, kLargestWindowSide, read.y);
            geometryKeys |= 2;
        } else if (key == "windowWidth") {
            valid = parseWhole(value, 1, kLargestWindowSide, read.width);
            geometryKeys |= 4;
        } else if (key == "windowHeight") {
            valid = parseWhole(value, 1, kLargestWindowSide, read.height);
            geometryKeys |= 8;
        } else if (key == "windowMaximized") {
            int flag = 0;
            valid = parseWhole(value, 0, 1, flag);
            read.maximized = flag == 1;
        } else if (key == "lastMapFolder") {
            read.lastMapFolder = absolutePathValue(value);
            valid = !read.lastMapFolder.empty();
        } else if (key == "recentMap") {
            const std::string map = absolutePathValue(value);
            valid = !map.empty();
            // Beyond the count, and a map named twice, are not damage: they are left out.
            bool known = false;
            for (const std::string& earlier : read.recentMaps) known = known || earlier == map;
            if (valid && !known && read.recentMaps.size() < kRecentMapCount) read.recentMaps.push_back(map);
        }
        if (!valid) {
            problem = "line " + std::to_string(number) + " has a bad value for " + key;
            return -1;
        }
    }
    if (geometryKeys != 0 && geometryKeys != 15) {
        problem = "it names only part of the window's place and size";
        return -1;
    }
    read.hasGeometry = geometryKeys == 15;
    settings = read;
    return 0;
}

int loadRememberedSettings() {
    const std::string path = settingsFilePath();
    if (path.empty()) return 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) return 0;  // none yet: the first start
    std::string text(kLargestFile + 1, '\0');
    file.read(&text[0], kLargestFile + 1);
    text.resize((size_t)file.gcount());
    std::string problem;
    if ((std::streamsize)text.size() > kLargestFile) {
        problem = "it is too long";
    } else if (!file.eof() && file.fail()) {
        problem = "it cannot be read";
    } else if (parseSettings(text, rememberedSettings, problem) == 0) {
        return 0;
    }
    logWarning("Ignoring the damaged settings file %s (%s); the window starts at its default size.\n", path.c_str(),
               problem.c_str());
    return -1;
}

int saveRememberedSettings() {
    const std::string folder = settingsFolder();
    if (folder.empty()) return -1;  // no home: nowhere to remember anything
    const std::string path = folder + "/settings.txt";
    if (!makeFolders(folder) || writeFileAtomically(path, formatSettings(rememberedSettings)) != 0) {
        logWarning("Could not write the settings file %s: %s\n", path.c_str(), std::strerror(errno));
        return -1;
    }
    return 0;
}
