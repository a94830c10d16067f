// What the window remembers between runs (its size, place and maximised
// state, the folder of the last map opened and the last maps opened), and
// the small text file in the user's configuration folder that keeps it.
//
// The file, "settings.txt" in $XDG_CONFIG_HOME/tessary/ (else
// ~/.config/tessary/), holds "key = value" lines; "#" starts a comment line.
// Keys: windowX, windowY (the top-left corner of the window with the frame
// the desktop draws around it), windowWidth, windowHeight (its client area),
// all four in desktop pixels, taken while it is neither maximised nor
// full-screen, all four or none; windowMaximized (0 or 1); lastMapFolder (an
// absolute path, the rest of the line); recentMap (an absolute path of a map,
// the rest of the line; one line per map, the latest first, at most
// kRecentMapCount). Unknown keys are skipped, so an older program reads a newer
// file. A file that breaks these rules is ignored as a whole.
#pragma once
#include <string>
#include <vector>

/// How many of the last maps opened the window remembers and lists.
constexpr size_t kRecentMapCount = 8;

struct WindowSettings {
    bool hasGeometry = false;       ///< false: no window was remembered
    int x = 0, y = 0;               ///< top-left corner of the window's frame [Units: desktop pixels]
    int width = 0, height = 0;      ///< client area [Units: pixels] [Limit: 1 .. kLargestWindowSide]
    bool maximized = false;         ///< the window was maximised; x .. height are its size before that
    std::string lastMapFolder;      ///< absolute folder of the last map opened; "" for none
    std::vector<std::string> recentMaps;  ///< absolute paths of the last maps opened, the latest first
};

/// Largest window side the file may name [Units: pixels]; more means damage.
constexpr int kLargestWindowSide = 32768;

/// What this run remembers: read at start-up, kept up to date while the
/// window lives, written when it closes.
extern WindowSettings rememberedSettings;

/// The settings folder: $XDG_CONFIG_HOME/tessary when that is an absolute
/// path, else $HOME/.config/tessary; "" when neither is known.
std::string settingsFolder();
/// settingsFolder() + "/settings.txt", or "" without a folder.
std::string settingsFilePath();

/// The file's text for `settings`. A folder that holds a line break cannot be
/// written as one line and is left out.
std::string formatSettings(const WindowSettings& settings);
/// Reads `text` into `settings`; 0, or -1 with `problem` saying what is wrong
/// (then `settings` is left as it was).
int parseSettings(const std::string& text, WindowSettings& settings, std::string& problem);

/// rememberedSettings from the settings file. A missing file leaves the
/// defaults; a damaged one leaves them too, with one warning line. 0 or -1.
int loadRememberedSettings();
/// Writes rememberedSettings to the settings file through a temporary name,
/// making the folder first; one warning line when that fails. 0 or -1.
int saveRememberedSettings();
