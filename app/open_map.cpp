// openMap: analysis with the load's messages collected, then showing the
// map or the reason it could not be opened.
#include "app/open_map.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/application.h"
#include "app/load_messages.h"
#include "app/remembered_window.h"
#include "grid/map_analysis.h"
#include "log/log.h"
#include "pipeline/analyze_map.h"

namespace {

void collect(LogChannel channel, const std::string& text) { lastLoadMessages.add(channel, text); }

// The last part of a path, as the user knows the file.
std::string fileNameOf(const std::string& path) {
    size_t separator = path.find_last_of('/');
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace

std::string whyNotOpened(const std::string& path, const MapAnalysis* analysis) {
    if (!isMapInput(path)) return "only \".SC2Map\" and \".s2ma\" files are maps, and \".json\" files of the game's grids";
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return std::strerror(errno);
    if (S_ISDIR(info.st_mode)) return "it is a folder";
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::strerror(errno);
    std::fclose(file);
    if (analysis && !analysis->refusal.empty()) return analysis->refusal;
    // The loader names the map as soon as the archive opens, and reads the
    // map size before the height map; what is missing tells how far it got.
    if (!analysis || analysis->mapName.empty()) return "it is not a map archive, or it is damaged";
    if (analysis->gridWidth <= 0 || analysis->gridHeight <= 0) return "the archive holds no readable MapInfo file";
    return "the archive holds no readable height map (t3HeightMap)";
}

int openMap(const std::string& path) {
    const bool isMap = isMapInput(path);
    lastLoadMessages.start(fileNameOf(path));
    const LogListener previous = logListener;
    logListener = collect;
    const int loaded = isMap ? analyzeMap(path) : -1;
    logListener = previous;

    if (loaded == 0) {
        rememberMapFolder(path);  // the map chooser starts there next time
    } else {
        lastLoadMessages.failure =
            "Could not open " + lastLoadMessages.fileName + ": " + whyNotOpened(path, currentAnalysis.get());
        logWarning("%s\n", lastLoadMessages.failure.c_str());  // the terminal hears it too
        // The driver has replaced the shown map by an empty one: show none.
        if (isMap) hideShownMap();
    }
    layoutChanged();  // the message strip may have grown or gone
    return loaded;
}
