// openMap: analysis with the load's messages collected, then showing the
// map or the reason it could not be opened; and reloading the shown map
// when its file has been saved again.
#include "app/open_map.h"

#include <set>

#include "app/application.h"
#include "app/load_messages.h"
#include "app/map_watch.h"
#include "app/remembered_window.h"
#include "grid/map_analysis.h"
#include "log/log.h"
#include "mapfiles/map_archive.h"
#include "pipeline/analyze_map.h"

namespace {

/// Where the messages of the running load go: a reload collects its own
/// until it knows whether they replace those of the shown map.
LoadMessages* collecting = &lastLoadMessages;

void collect(LogChannel channel, const std::string& text) { collecting->add(channel, text); }

}  // namespace

int openMap(const std::string& path) {
    const bool isMap = isMapInput(path);
    lastLoadMessages.start(fileNameOf(path));
    const LogListener previous = logListener;
    collecting = &lastLoadMessages;
    logListener = collect;
    const int loaded = isMap ? analyzeMap(path) : -1;
    logListener = previous;

    if (loaded == 0) {
        rememberOpenedMap(path);  // the map chooser starts in its folder, the empty view lists it
        watchMapFile(path);       // a save in the editor shows here by itself
    } else {
        lastLoadMessages.failure = notOpenedLine(path, currentAnalysis.get());
        logWarning("%s\n", lastLoadMessages.failure.c_str());  // the terminal hears it too
        // The driver has replaced the shown map by an empty one: show none.
        if (isMap) {
            hideShownMap();
            stopWatchingMapFile();
        }
    }
    layoutChanged();  // the message strip may have grown or gone
    return loaded;
}

int reloadShownMap() {
    clearPendingReload();
    const std::string path = watchedMapFile();
    if (path.empty() || !application || !application->shownAnalysis) return -1;

    LoadMessages messages;
    messages.start(fileNameOf(path));
    // What the analysis of a map changes beyond its own object, put back
    // when the file cannot be read: the shown map stays as it was.
    const std::set<std::string> claimedNames = usedFileNames;
    usedFileNames.erase(application->shownAnalysis->fileSafeName);  // the map keeps its name
    const LogListener previous = logListener;
    collecting = &messages;
    logListener = collect;
    int loaded = -1;
    std::unique_ptr<MapAnalysis> fresh = analyzeMapFile(path, loaded);
    logListener = previous;
    collecting = &lastLoadMessages;

    if (loaded != 0) {
        application->shownAnalysis->makeOriginCurrent();
        usedFileNames = claimedNames;
        // The editor may still be writing: the next change tries again.
        messages.failure = "Could not reload " + messages.fileName + ": " + whyNotOpened(path, fresh.get()) +
                           "; the map is shown as it was";
        logWarning("%s\n", messages.failure.c_str());
        lastLoadMessages = messages;
        keepShownView();
        return -1;
    }
    messages.note = "Reloaded " + messages.fileName;
    logInfo("%s\n", messages.note.c_str());
    lastLoadMessages = messages;
    currentAnalysis = std::move(fresh);
    showReloadedAnalysis();
    return 0;
}

void reloadWhenSettled() {
    if (msUntilReloadDue(SDL_GetTicks64()) == 0) reloadShownMap();
}
