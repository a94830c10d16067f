// Where the module finds its configuration files, read once when it is imported.
#pragma once
#include <string>
#include <vector>

/// The folders searched for each configuration file, in order: the working
/// directory (a file of the user's own wins, as for the programs), the
/// runtime/ folder beside the module's folder (a build tree: build/python
/// beside build/runtime), share/tessary of the prefix the module is
/// installed under (prefix/lib/python3.X/site-packages), and the
/// configured install data folder.
std::vector<std::string> moduleDataDirectories();

/// Reads the configuration from those folders, as the programs do at start-up.
void configureModule();
