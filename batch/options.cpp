// The batch tool's options, parsed with CLI11.
#include "batch/options.h"

#include <CLI/CLI.hpp>

#include <cstdio>

#include "grid/parallel_tasks.h"
#include "report/map_json.h"

int defaultJobCount() { return usableCores(); }

namespace {

// On --help or a bad argument the CLI11 macro itself returns from the enclosing function. In a
// function of its own, that return becomes a status the caller can test, with -1 left to mean that
// parsing succeeded.
int parse(CLI::App& app, int argc, char** argv) {
    CLI11_PARSE(app, argc, argv);  // prints help or the error and gives its exit status
    return -1;
}

}  // namespace

int parseBatchOptions(int argc, char** argv, BatchOptions& options) {
    CLI::App app{"Analyses maps (.SC2Map, .s2ma, or the game's grids of a map as .json) and writes CSV tables, images, JSON and HTML reports into the\n"
                 "output folder (--out, else the \"path\" of output.txt, else the working directory).\n"
                 "Without map arguments it analyses the maps listed in to-analyze.txt."};
    // Has to be set before parsing: CLI11 writes to the bound variable only when the option is
    // given, so this value stays as the default.
    options.jobs = defaultJobCount();
    bool version = false;
    app.add_option("maps", options.maps, "Map files to analyse instead of those in to-analyze.txt");
    app.add_option("--out", options.out, "Output folder (overrides the path of output.txt)");
    app.add_option("--jobs", options.jobs, "Maps analysed in parallel worker processes (default: the number of cores)")
        ->check(CLI::Range(1, 256));
    app.add_flag("--json", options.json, "Write <fileSafeName>.json per map");
    app.add_flag("--grids", options.grids, "Add the seven cell layers to the JSON reports (implies --json)");
    app.add_flag("--html", options.html, "Write index.html and an HTML page per map");
    app.add_flag("--ares", options.ares,
                 "Write protoss_building_placements.yml and terran_building_placements.yml: the natural and "
                 "main-ramp walls of every two-player map, as AresSC2 reads them");
    app.add_flag("--version", version, "Print the version and exit");
    // The batch tool starts itself with this option for each map; not for users.
    app.add_option("--worker", options.workerFolder)->group("");
    const int status = parse(app, argc, argv);
    // 0 after --help and a positive status after an error both end the run here.
    if (status >= 0) return status;
    // Looked at only after the whole command line has parsed, so a bad argument next to --version
    // gives the error instead.
    if (version) {
        std::printf("tessary-batch %s (JSON report format %d)\n", kBatchVersion, kReportFormat);
        return 0;
    }
    // Done after parsing, so --grids brings in the JSON reports wherever it stands among the
    // arguments.
    if (options.grids) options.json = true;
    return -1;
}
