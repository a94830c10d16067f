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

std::optional<std::string> chooseFileToOpen(const std::vector<FileFilter>& filters);
/// Asks for confirmation before returning the name of an existing file.
std::optional<std::string> chooseFileToSave(const std::vector<FileFilter>& filters);

/// What happens when neither chooser program is installed; shows a message
/// box by default. Tests replace it, as the box would wait for a click.
extern void (*reportNoChooser)(const char* message);

/// "Load Map..." and Ctrl+O: asks for a map file and opens it (openMap).
void openMapDialog(UV::Widget* sender, void* data);
