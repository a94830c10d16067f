// Where the program's data files (the font, the toolbar icons and the
// configuration files) are found. Each file is looked up on its own, in the
// working directory first, then beside the executable (in a build tree the
// "runtime/" folder next to it), then in the installed "share/tessary"
// folders, so that the programs start from any working directory and a file
// of the user's own in the working directory still wins.
#pragma once
#include <string>
#include <vector>

/// The folders to search, in order: `workingDirectory`, the executable's
/// folder, its "runtime/" subfolder, "../share/tessary" beside it (a
/// relocated install) and `installDataDirectory`. Empty entries are left out.
std::vector<std::string> standardDataDirectories(const std::string& workingDirectory,
                                                 const std::string& executablePath,
                                                 const std::string& installDataDirectory);

/// Path of `name` (which may hold a subfolder, e.g. "png/open.png") in the
/// first of `directories` holding it as a regular file; empty when none does.
std::string findDataFile(const std::vector<std::string>& directories, const std::string& name);

/// The folders the programs search, set once at start-up; until then only ".".
void setDataDirectories(const std::vector<std::string>& directories);
const std::vector<std::string>& dataDirectories();
/// findDataFile over dataDirectories().
std::string findDataFile(const std::string& name);
/// The process's data folders for this program: standardDataDirectories of
/// `workingDirectory`, the running executable and the install prefix's data folder.
std::vector<std::string> programDataDirectories(const std::string& workingDirectory);

/// The running executable's own path, empty when the system does not tell.
std::string executablePath();
