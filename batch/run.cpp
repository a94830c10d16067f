// Running a batch: the map list, the workers, the progress, publishing and
// the summary.
#include "batch/run.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "batch/map_list.h"
#include "batch/progress.h"
#include "batch/publish.h"
#include "batch/worker.h"
#include "batch/worker_outcome.h"
#include "batch/worker_pool.h"
#include "config/config_tables.h"
#include "config/data_files.h"
#include "grid/parallel_tasks.h"
#include "log/log.h"
#include "report/ares_placements.h"
#include "report/atomic_file.h"
#include "report/csv.h"
#include "report/csv_tables.h"
#include "report/html.h"

namespace fs = std::filesystem;

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string fileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

/// A worker's messages, each line led by the map's file name.
std::string labelledLines(const std::string& map, const std::string& messages) {
    std::string out;
    std::istringstream lines(messages);
    for (std::string line; std::getline(lines, line);) out += fileNameOf(map) + ": " + line + "\n";
    return out;
}

std::string plainLine(const MapOutcome& outcome) {
    if (!outcome.ok) return fileNameOf(outcome.file) + ": failed, " + outcome.reason;
    // The counts of the map's maps.csv row: the full report is made only for JSON or HTML.
    const auto count = [&](const char* column) {
        const size_t i = (size_t)(std::find(kMapsHeader.begin(), kMapsHeader.end(), column) - kMapsHeader.begin());
        return i < outcome.summary.size() && !outcome.summary[i].empty() ? outcome.summary[i] : std::string("0");
    };
    return outcome.mapName + ": " + count("start_locations") + " start locations, " + count("bases") + " bases";
}

WorkerJob workerJob(const std::string& folder, const std::string& map, const BatchOptions& options, int threads) {
    WorkerJob job;
    job.outputFile = folder + "/output.txt";
    job.errorFile = folder + "/messages.txt";
    // The worker runs in a copy of this process, as `tessary-batch --worker`
    // would, without loading the program and its libraries again.
    WorkerRequest request = workerRequest(options, map, folder);
    request.configured = true;  // read by runBatch before any worker is forked
    job.run = [request, threads]() {
        setTaskThreads(threads);
        return runBatchWorker(request);
    };
    return job;
}

}  // namespace

int runBatch(const BatchOptions& options) {
    initKnownNames();
    setDataDirectories(programDataDirectories("."));  // the configuration files, from anywhere
    readConfigurationFrom(dataDirectories());

    std::vector<std::string> unreadable;
    const std::vector<std::string> maps = options.maps.empty() ? mapsToAnalyze(userConfig, unreadable) : options.maps;
    const std::string outputDir = options.out.empty() ? outputDirectory(userConfig) : options.out;
    const std::set<std::string>& outputs = enabledOutputs(userConfig, builtinConfig);
    for (const std::string& directory : unreadable) logWarning("Cannot read the map folder %s.\n", directory.c_str());
    if (maps.empty()) {
        // Nothing done is a failure for scripts that expected reports.
        logInfo("No maps to analyse: name them as arguments or in to-analyze.txt (see --help).\n");
        return 1;
    }
    std::error_code error;
    fs::create_directories(outputDir, error);
    if (!fs::is_directory(outputDir, error)) {
        logError("Cannot create the output folder %s.\n", outputDir.c_str());
        return 1;
    }
    // SIGINT and SIGTERM are held from here on: while workers run, they ask
    // the pool to stop them; before and after, they wait until the workers'
    // folders are made or put into place and gone (moments), so that no map
    // is half in place and no workers' folder stays behind.
    HeldSignals held;
    // The workers' folders sit inside the output folder, so that their files
    // move into place by a rename on the same file system.
    const std::string staging = outputDir + "/.tessary-work-" + std::to_string((long)getpid());
    std::vector<WorkerJob> jobs;
    // The cores shared among the workers that run at once.
    const int threads = std::max(1, usableCores() / std::max(1, std::min(options.jobs, (int)maps.size())));
    for (size_t i = 0; i < maps.size(); ++i) {
        const std::string folder = staging + "/" + std::to_string(i);
        fs::create_directories(folder, error);
        if (!fs::is_directory(folder, error)) {
            logError("Cannot write into the output folder %s.\n", outputDir.c_str());
            fs::remove_all(staging, error);
            return 1;
        }
        jobs.push_back(workerJob(folder, maps[i], options, threads));
    }

    std::vector<MapOutcome> outcomes(maps.size());
    BatchProgress progress = BatchProgress::forStandardOutput(maps.size());
    WorkerEvents events;
    events.started = [&](size_t i) { progress.started(fileNameOf(maps[i])); };
    events.finished = [&](size_t i, const WorkerEnd& end) {
        const std::string folder = staging + "/" + std::to_string(i);
        const std::string messages = readText(jobs[i].errorFile);
        outcomes[i] = workerOutcome(maps[i], readText(folder + "/" + kOutcomeFile), end, messages);
        progress.finished(fileNameOf(maps[i]), labelledLines(maps[i], messages), plainLine(outcomes[i]));
    };
    events.tick = [&]() { progress.tick(); };
    const int ran = runWorkerJobs(jobs, options.jobs, events);
    progress.end();
    if (ran != 0) {
        fs::remove_all(staging, error);
        logInfo("Interrupted; the files of the maps not yet published were removed.\n");
        return 130;
    }

    const PublishSettings settings = {outputDir, options.json, options.html};
    std::vector<std::vector<std::string>> rows;
    for (size_t i = 0; i < maps.size(); ++i) {
        if (outcomes[i].ok) publishMap(outcomes[i], staging + "/" + std::to_string(i), settings);
        rows.push_back(mapsRow(outcomes[i]));
    }
    std::vector<std::string> problems;
    if (outputs.count("writeCSVaggr") && writeCsvFile(outputDir + "/maps.csv", kMapsHeader, rows) != 0)
        problems.push_back("could not write maps.csv");
    if (options.html && writeFileAtomically(outputDir + "/index.html", indexHtml(outcomes)) != 0)
        problems.push_back("could not write index.html");
    if (options.ares) {
        std::vector<PlacementMap> placements;
        for (const MapOutcome& outcome : outcomes)
            if (outcome.ok) placements.push_back({outcome.mapName, outcome.report});
        writePlacementFiles(outputDir, placements, problems);
    }
    fs::remove_all(staging, error);

    size_t analysed = 0;
    bool broke = false;
    for (const MapOutcome& outcome : outcomes) {
        broke = broke || outcome.workerBroke;
        if (outcome.ok)
            ++analysed;
        else
            problems.push_back(fileNameOf(outcome.file) + " failed: " + outcome.reason);
    }
    for (const std::string& directory : unreadable) problems.push_back("cannot read the folder " + directory);
    std::string summary = "Analysed " + std::to_string(analysed) + " of " + std::to_string(maps.size()) +
                          " maps into " + outputDir;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, " in %.1f s", progress.elapsedSeconds());
    summary += seconds;
    if (problems.empty()) {
        logInfo("%s.\n", summary.c_str());
        return 0;
    }
    summary += "; " + std::to_string(problems.size()) + (problems.size() == 1 ? " problem: " : " problems: ");
    for (size_t i = 0; i < problems.size(); ++i) summary += (i > 0 ? "; " : "") + problems[i];
    logInfo("%s.\n", summary.c_str());
    // 2 tells scripts (and the mutation run) that the analysis itself broke, not just a map's data.
    return broke ? 2 : 1;
}
