// What the window tells about the last map load: why the map could not be
// opened, and how many errors and warnings the load gave with the latest
// of their lines. Cleared when the next load starts.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "log/log.h"

/// Lines of messages the window keeps and shows.
constexpr size_t kLatestMessageLines = 3;

struct LoadMessages {
    std::string fileName;                 ///< the map file of the load
    std::string note;                     ///< a line about the load itself ("Reloaded <file name>"), or empty
    std::string failure;                  ///< "Could not open <file name>: why", empty when it opened
    int errorCount = 0;
    int warningCount = 0;
    std::deque<std::string> latestLines;  ///< "Error: ..." or "Warning: ...", oldest first

    bool empty() const { return note.empty() && failure.empty() && errorCount == 0 && warningCount == 0; }
    /// Forgets everything and starts collecting for `fileName`.
    void start(const std::string& fileName);
    /// Counts one message and keeps each of its lines (blank ones dropped).
    void add(LogChannel channel, const std::string& text);
};

/// The messages of the last load; the window's message strip shows them.
extern LoadMessages lastLoadMessages;

/// The lines of the message strip: the note, the failure, the counts ("2
/// errors and 1 warning while loading x.SC2Map"), then the latest message lines.
std::vector<std::string> messageStripLines(const LoadMessages& messages);
