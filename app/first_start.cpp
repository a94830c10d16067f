// The first map of a run: named, the sample at a first start, or none.
#include "app/first_start.h"

#include <sys/stat.h>

#include <filesystem>

#include "app/application.h"
#include "app/load_messages.h"
#include "app/open_map.h"
#include "app/remembered_window.h"
#include "config/data_files.h"

// Picks the map a run begins with: the sample's possible paths are built here, and openStartMap
// goes through such a list only when no map was named. A program at /a/build/x adds
// /a/samples/sample.SC2Map; an empty executablePath() leaves just the relative path.
std::vector<std::string> sampleMapCandidates() {
    std::vector<std::string> candidates = {"samples/sample.SC2Map"};
    const std::string program = executablePath();
    if (!program.empty()) {
        const std::filesystem::path tree = std::filesystem::path(program).parent_path().parent_path();
        candidates.push_back((tree / "samples" / "sample.SC2Map").string());
    }
    return candidates;
}

void openStartMap(const std::string& named, const std::vector<std::string>& samples) {
    if (!named.empty()) {
        openMap(named);
        return;
    }
    if (!noMapOpenedBefore()) return;
    for (const std::string& sample : samples) {
        struct stat info;
        if (stat(sample.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (openMap(sample) == 0) {
            // Set after openMap has returned, because a LoadMessages::start() during the load
            // would wipe it.
            lastLoadMessages.note =
                "First start: the sample map, " + fileNameOf(sample) + ". Open your own with Ctrl+O, or drop it here.";
            layoutChanged();  // the strip has a line more
        }
        // The first regular file ends the search, even when openMap failed on it.
        return;
    }
}
