// Cutting a map path into directory, base name and extension.
#include "pipeline/analyze_map.h"

// Accepts or turns away a path by its ending alone, without touching the disk, and cuts an
// accepted one into directory, base name and extension.
static bool endsWith(const std::string& s, const char* suffix) {
    std::string t(suffix);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

bool isMapPath(const std::string& path) { return endsWith(path, ".s2ma") || endsWith(path, ".SC2Map"); }

bool isGameGridsPath(const std::string& path) { return endsWith(path, kGameGridsExtension); }

bool isMapInput(const std::string& path) { return isMapPath(path) || isGameGridsPath(path); }

bool splitMapPath(const std::string& path, MapPathParts& parts) {
    if (!isMapInput(path)) return false;
    // The accepted ending guarantees a dot after the last separator, so dot is never below
    // nameStart: "maps/a.b.SC2Map" splits into "maps/", "a.b" and ".SC2Map".
    size_t dot = path.rfind('.');
    size_t sep = path.find_last_of("/\\");  // whichever separator comes last
    size_t nameStart = sep == std::string::npos ? 0 : sep + 1;
    parts.directory = path.substr(0, nameStart);
    parts.baseName = path.substr(nameStart, dot - nameStart);
    parts.extension = path.substr(dot);
    parts.fileName = parts.baseName + parts.extension;
    return true;
}
