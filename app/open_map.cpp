// openMap: analysis with the load's messages collected, then showing the
// map or the reason it could not be opened.
#include "app/open_map.h"

#include "app/application.h"
#include "app/load_messages.h"
#include "app/remembered_window.h"
#include "grid/map_analysis.h"
#include "log/log.h"
#include "pipeline/analyze_map.h"

namespace {

void collect(LogChannel channel, const std::string& text) { lastLoadMessages.add(channel, text); }

}  // namespace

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
        lastLoadMessages.failure = notOpenedLine(path, currentAnalysis.get());
        logWarning("%s\n", lastLoadMessages.failure.c_str());  // the terminal hears it too
        // The driver has replaced the shown map by an empty one: show none.
        if (isMap) hideShownMap();
    }
    layoutChanged();  // the message strip may have grown or gone
    return loaded;
}
