// The module's data folders and its configuration.
#include "python/module_data.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "config/config_tables.h"
#include "config/data_files.h"

#ifndef TESSARY_INSTALL_DATADIR
#define TESSARY_INSTALL_DATADIR ""
#endif

namespace fs = std::filesystem;

std::vector<std::string> moduleDataDirectories() {
    std::string modulePath;
    Dl_info info;
    // Looking up the address of a function in this library yields the file of the module itself,
    // not that of the Python executable.
    if (dladdr((void*)&moduleDataDirectories, &info) != 0 && info.dli_fname != nullptr) modulePath = info.dli_fname;
    std::vector<std::string> directories{"."};
    if (!modulePath.empty()) {
        std::error_code error;
        // Resolves symbolic links, so the folders are sought beside the real file. If that fails,
        // the path as loaded is used.
        const fs::path resolved = fs::weakly_canonical(fs::path(modulePath), error);
        const fs::path folder = (error ? fs::path(modulePath) : resolved).parent_path();
        directories.push_back((folder.parent_path() / "runtime").string());
        // Three levels up from site-packages: from prefix/lib/python3.X/site-packages to prefix.
        directories.push_back((folder.parent_path().parent_path().parent_path() / "share" / "tessary").string());
    }
    const std::string installed = TESSARY_INSTALL_DATADIR;
    if (!installed.empty()) directories.push_back(installed);
    return directories;
}

void configureModule() {
    initKnownNames();
    // Must precede the reading, which takes its folders from dataDirectories().
    setDataDirectories(moduleDataDirectories());
    readConfigurationFrom(dataDirectories());
}
