// The batch tool's command line.
#pragma once
#include <string>
#include <vector>

/// The tool's version, printed by --version.
constexpr const char* kBatchVersion = "0.13.0";

struct BatchOptions {
    std::vector<std::string> maps;  ///< map paths; empty: the maps of to-analyze.txt
    std::string out;                ///< output folder; empty: the "path" of output.txt
    int jobs = 1;                   ///< maps analysed at once [Limit: >= 1]
    bool json = false;              ///< <fileSafeName>.json per map
    bool grids = false;             ///< the JSON reports carry the cell grids (implies json)
    bool html = false;              ///< index.html and <fileSafeName>.html per map
    bool ares = false;              ///< the two building-placement files of the run's two-player maps
    std::string workerFolder;       ///< set: this process is a worker for maps[0]
};

/// Default of --jobs: the cores this process may run on.
int defaultJobCount();

/// Parses the command line. Returns -1 to go on, or the exit status when the
/// tool is done already (--help, --version, a bad argument: the message is printed).
int parseBatchOptions(int argc, char** argv, BatchOptions& options);
