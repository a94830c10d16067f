// The data-file search path.
#include "config/data_files.h"

#include <filesystem>
#include <system_error>

#ifndef TESSARY_INSTALL_DATADIR
// Builds an ordered folder list and returns the first regular file found along it. The list is
// kept process-wide, and the one-argument lookup reads whatever was set last.
#define TESSARY_INSTALL_DATADIR ""
#endif

namespace fs = std::filesystem;

namespace {
// A function-local static is built on first use, so lookups work before any folders are set.
std::vector<std::string>& searchPath() {
    static std::vector<std::string> directories{"."};
    return directories;
}
}  // namespace

std::vector<std::string> standardDataDirectories(const std::string& workingDirectory,
                                                 const std::string& executablePath,
                                                 const std::string& installDataDirectory) {
    std::vector<std::string> directories;
    // Duplicates are compared as text, so two spellings of one folder both stay; the earlier
    // position is kept.
    auto add = [&](const std::string& directory) {
        if (directory.empty()) return;
        for (const std::string& known : directories)
            if (known == directory) return;
        directories.push_back(directory);
    };
    add(workingDirectory);
    if (!executablePath.empty()) {
        // A bare "tool" has no parent path, which skips all three folders.
        const fs::path beside = fs::path(executablePath).parent_path();
        if (!beside.empty()) {
            add(beside.string());
            add((beside / "runtime").string());
            // "/opt/t/bin/tool" gives "/opt/t/share/tessary".
            add((beside.parent_path() / "share" / "tessary").string());
        }
    }
    add(installDataDirectory);
    return directories;
}

std::string findDataFile(const std::vector<std::string>& directories, const std::string& name) {
    for (const std::string& directory : directories) {
        // readConfigurationFrom cuts the name and one separator off this path to recover the
        // folder, so the result must keep ending in them.
        const fs::path candidate = fs::path(directory) / name;
        // With an error code, an unreadable folder counts as a miss instead of throwing.
        std::error_code error;
        if (fs::is_regular_file(candidate, error)) return candidate.string();
    }
    return std::string();
}

void setDataDirectories(const std::vector<std::string>& directories) { searchPath() = directories; }

// Refers to the live list, so a later setDataDirectories changes what the caller sees.
const std::vector<std::string>& dataDirectories() { return searchPath(); }

std::string findDataFile(const std::string& name) { return findDataFile(searchPath(), name); }

std::vector<std::string> programDataDirectories(const std::string& workingDirectory) {
    return standardDataDirectories(workingDirectory, executablePath(), TESSARY_INSTALL_DATADIR);
}

std::string executablePath() {
    std::error_code error;
    // Linux-specific link; on failure the empty result makes standardDataDirectories leave out the
    // executable's folders.
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.string();
}
