// Drawing the batch tool's progress line.
#include "batch/progress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>

namespace {

// Asked again for each drawing, so the line follows a resized terminal. 80 columns stand in when
// the query fails or reports none.
size_t terminalWidth() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

}  // namespace

BatchProgress BatchProgress::forStandardOutput(size_t total) {
    BatchProgress progress;
    progress.terminal = isatty(STDOUT_FILENO) != 0;
    progress.total = total;
    return progress;
}

double BatchProgress::elapsedSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// After 125 seconds, with 3 of 10 maps done, the line begins "[3/10] 2:05". Minutes run on past
// 59. A width of 80 leaves at most 79 bytes of text, and a width of 0 means no cut.
std::string BatchProgress::line(size_t width) const {
    const long seconds = (long)elapsedSeconds();
    char head[64];
    std::snprintf(head, sizeof head, "[%zu/%zu] %ld:%02ld", done, total, seconds / 60, seconds % 60);
    std::string text = head;
    for (size_t i = 0; i < running.size(); ++i) text += (i == 0 ? "  " : ", ") + running[i];
    // One line: cut at the width (the last column stays free, so no terminal wraps).
    if (width > 0 && text.size() >= width) text.resize(width - 1);
    return text;
}

void BatchProgress::clear() {
    if (terminal) std::fputs("\r\033[K", stdout);
}

void BatchProgress::draw() {
    if (!terminal) return;
    // Remembered so that tick() redraws only once the displayed second has changed, however often
    // it is called.
    shownSeconds = (long)elapsedSeconds();
    std::fputs(("\r\033[K" + line(terminalWidth())).c_str(), stdout);
    std::fflush(stdout);
}

void BatchProgress::started(const std::string& name) {
    running.push_back(name);
    draw();
}

void BatchProgress::finished(const std::string& name, const std::string& lines, const std::string& summary) {
    const auto it = std::find(running.begin(), running.end(), name);
    // Removes a single entry, so a second running map of the same name stays listed.
    if (it != running.end()) running.erase(it);
    ++done;
    clear();
    // The erased line must reach the terminal before anything goes to stderr, which is a separate
    // stream; otherwise the messages could land behind the old progress text.
    std::fflush(stdout);
    if (!lines.empty()) {
        std::fputs(lines.c_str(), stderr);
        std::fflush(stderr);
    }
    if (terminal) {
        draw();
    } else {
        // The summary appears only when output is not a terminal, where one lasting line per map
        // replaces the redrawn one.
        std::printf("[%zu/%zu] %s\n", done, total, summary.c_str());
        std::fflush(stdout);
    }
}

void BatchProgress::tick() {
    if (terminal && (long)elapsedSeconds() != shownSeconds) draw();
}

void BatchProgress::end() {
    clear();
    std::fflush(stdout);
}
