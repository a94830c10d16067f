// A stand-in for the file chooser program: a shell script named "zenity" in
// a private folder put first on PATH. It records its arguments one per line,
// chatters on standard error as real choosers do, and either prints a chosen
// path (exit 0) or cancels (exit 1).
#pragma once
#include <string>
#include <vector>

class StandinChooser {
public:
    /// Writes the script and puts its folder first on PATH.
    StandinChooser();
    /// Restores PATH.
    ~StandinChooser();
    /// The next run prints `path`; an empty path makes it cancel.
    void choose(const std::string& path);
    /// The arguments of the last run (without the program name), or none.
    std::vector<std::string> lastArguments() const;
    /// Replaces PATH with an empty folder: no chooser program at all.
    void hideAllChoosers();

    std::string folder;

private:
    std::string savedPath;
};
