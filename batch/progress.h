// The batch tool's progress: on a terminal one line, redrawn in place, with
// the count of maps done, the elapsed time and the maps being analysed; in a
// log (not a terminal) one plain line per finished map.
#pragma once
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

struct BatchProgress {
    bool terminal = false;   ///< standard output is a terminal
    size_t total = 0;        ///< maps in the run
    size_t done = 0;         ///< maps finished
    std::vector<std::string> running;  ///< names of the maps being analysed, in start order
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    long shownSeconds = -1;  ///< elapsed seconds on the drawn line

    /// Terminal detection on standard output.
    static BatchProgress forStandardOutput(size_t total);

    void started(const std::string& name);
    /// A map is done: `lines` (its worker's messages, may be empty) go to
    /// standard error, `summary` is the plain line of a log.
    void finished(const std::string& name, const std::string& lines, const std::string& summary);
    /// Redraws the line when the elapsed second changed.
    void tick();
    /// Clears the progress line before the final summary.
    void end();

    double elapsedSeconds() const;
    /// The progress line, cut to `width` characters.
    std::string line(size_t width) const;

private:
    void clear();
    void draw();
};
