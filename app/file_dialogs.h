// The two file choosers the program needs (a file to open, a file to save),
// shown by an external chooser program: zenity, else kdialog. Both block
// until the user closes the dialog and return the chosen path, or nothing.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace UV {
class Widget;
}

/// One entry of a chooser's file-type list; the first entry is preselected.
struct FileFilter {
    std::string description;  ///< e.g. "PNG Image (*.png)"
    std::string pattern;      ///< e.g. "*.png"
};

/// What a chooser is asked for.
struct ChooserRequest {
    bool saving = false;             ///< a file to save (asks before overwriting), else one to open
    std::vector<FileFilter> filters;
    std::string startFolder;         ///< the folder it shows first; "" for the chooser's own default
};

/// Shows a chooser for `request` and waits for it: zenity, else kdialog,
/// started without a shell. Tests put a recorder here instead.
extern std::optional<std::string> (*showFileChooser)(const ChooserRequest& request);

std::optional<std::string> chooseFileToOpen(const std::vector<FileFilter>& filters,
                                            const std::string& startFolder = std::string());
/// Asks for confirmation before returning the name of an existing file.
std::optional<std::string> chooseFileToSave(const std::vector<FileFilter>& filters);

/// What happens when neither chooser program is installed; shows a message
/// box by default. Tests replace it, as the box would wait for a click.
extern void (*reportNoChooser)(const char* message);

/// "Load Map..." and Ctrl+O: asks for a map file, starting in the last map's
/// folder, and opens it (openMap).
void openMapDialog(UV::Widget* sender, void* data);
