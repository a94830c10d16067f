// Collecting and wording the messages of one map load.
#include "app/load_messages.h"

// Gathers the messages of one map load and words them for display. start() resets the record,
// add() counts messages and keeps their latest lines, and messageStripLines() puts note and
// failure ahead of the summary.
LoadMessages lastLoadMessages;

// `name` must not refer to this object's own fileName, which the reset empties before the copy.
void LoadMessages::start(const std::string& name) {
    *this = LoadMessages();
    fileName = name;
}

void LoadMessages::add(LogChannel channel, const std::string& text) {
    const bool error = channel == LogChannel::Error;
    // Counts go by message, not by line: "a\nb" on the Error channel adds one error but two lines.
    if (error)
        ++errorCount;
    else
        ++warningCount;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) {
            latestLines.push_back((error ? "Error: " : "Warning: ") + line);
            // Drops the oldest line; the counts still include it, so the summary can exceed what
            // is listed.
            if (latestLines.size() > kLatestMessageLines) latestLines.pop_front();
        }
        start = end + 1;
    }
}

static std::string counted(int count, const char* noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

std::vector<std::string> messageStripLines(const LoadMessages& messages) {
    std::vector<std::string> lines;
    if (!messages.note.empty()) lines.push_back(messages.note);
    if (!messages.failure.empty()) lines.push_back(messages.failure);
    if (messages.errorCount > 0 || messages.warningCount > 0) {
        std::string summary;
        if (messages.errorCount > 0) summary = counted(messages.errorCount, "error");
        if (messages.warningCount > 0)
            summary += (summary.empty() ? "" : " and ") + counted(messages.warningCount, "warning");
        // One error and two warnings give "1 error and 2 warnings while loading " plus the file
        // name.
        lines.push_back(summary + " while loading " + messages.fileName);
        for (const std::string& line : messages.latestLines) lines.push_back(line);
    }
    return lines;
}
