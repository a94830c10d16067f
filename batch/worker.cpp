// The worker's part of a batch run: one map analysed, its files staged.
#include "batch/worker.h"

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>

#include "analysis/balance_scorecard.h"
#include "batch/map_list.h"
#include "batch/options.h"
#include "config/config_tables.h"
#include "config/data_files.h"
#include "log/log.h"
#include "pipeline/analyze_map.h"
#include "pipeline/memory_reuse.h"
#include "pipeline/quiet_output.h"
#include "report/atomic_file.h"
#include "report/csv.h"
#include "report/csv_tables.h"
#include "report/grid_export.h"
#include "report/images.h"
#include "report/map_outcome.h"

namespace {

/// The renders the HTML pages show, switched on whatever output.txt says.
const char* const kHtmlRenders[] = {"renderSummary", "renderBases", "renderShortest", "renderInfluence",
                                    "renderRegions", "renderWalls"};

/// Writes the map's files into the folder; the endings written go to `files`.
/// False, with the reason, when one could not be written.
bool writeStagedFiles(MapAnalysis& map, const MapReport& report, const WorkerRequest& request,
                      const std::set<std::string>& outputs, std::vector<std::string>& files, std::string& reason) {
    const std::string stem = request.folder + "/" + kWorkerStem;
    struct Table {
        const char* ending;
        const std::vector<std::string>& header;
        const std::vector<std::vector<std::string>>& rows;
    };
    if (outputs.count("writeCSVpermap")) {
        const Table tables[] = {{"-starts.csv", kStartsHeader, report.starts},
                                {"-distances.csv", kDistancesHeader, report.distances},
                                {"-bases.csv", kBasesHeader, report.bases},
                                {"-walls.csv", kWallsHeader, report.walls},
                                {"-twins.csv", kTwinsHeader, report.twins}};
        for (const Table& table : tables) {
            if (writeCsvFile(stem + table.ending, table.header, table.rows) != 0) {
                reason = std::string("could not write its ") + (table.ending + 1);
                return false;
            }
            files.push_back(table.ending);
        }
    }
    if (outputs.count("writeGrids")) {
        if (writeGridExport(map, stem + "-grid.txt") != 0 || writeRegionExport(map, stem + "-regions.txt") != 0) {
            reason = "could not write its grid export";
            return false;
        }
        files.push_back("-grid.txt");
        files.push_back("-regions.txt");
    }
    if (writeRenderedReports(map, outputs, request.folder, kWorkerStem, request.html) != 0) {
        reason = "could not write its images";
        return false;
    }
    for (const RenderedReport& render : kRenderedReports)
        if (outputs.count(render.option)) files.push_back(std::string("-") + render.option + ".png");
    if (request.html) files.push_back(kThumbnailSuffix);
    return true;
}

}  // namespace

WorkerRequest workerRequest(const BatchOptions& options, const std::string& map, const std::string& folder) {
    WorkerRequest request;
    request.map = map;
    request.folder = folder;
    // The placement files are made of the whole report's walls.
    request.json = options.json || options.ares;
    request.html = options.html;
    request.grids = options.grids;
    return request;
}

int runBatchWorker(const WorkerRequest& request) {
    // A worker outlives no batch tool: killed with it, it cannot run on unwatched.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    reserveHugePageRoom();  // here, not in the batch tool that forks the workers
    if (!request.configured) {
        QuietOutput quiet;  // the batch tool has shown the configuration's warnings already
        initKnownNames();
        setDataDirectories(programDataDirectories("."));  // the configuration files, from anywhere
        readConfigurationFrom(dataDirectories());
    }
    std::set<std::string> outputs = enabledOutputs(userConfig, builtinConfig);
    if (request.html) outputs.insert(std::begin(kHtmlRenders), std::end(kHtmlRenders));

    MapOutcome outcome = failedOutcome(request.map, "");
    if (!isMapInput(request.map)) {
        outcome.reason = "not a .SC2Map, .s2ma or game-grids .json file";
    } else if (analyzeMap(request.map) != 0) {
        outcome.mapName = currentAnalysis ? currentAnalysis->mapName : std::string();
        // A refused game-grids file says what is wrong with it.
        const bool refused = currentAnalysis && !currentAnalysis->refusal.empty();
        outcome.reason = refused ? currentAnalysis->refusal : "the map could not be loaded";
    } else {
        MapAnalysis& map = *currentAnalysis;
        outcome.mapName = map.mapName;
        outcome.fileSafeName = map.fileSafeName;
        const MapReport report = buildMapReport(map, request.map);
        outcome.summary = report.summary;
        // Every base-to-base distance of the whole report is a path field per
        // base: without JSON or HTML output only the balance (maps.csv) is kept.
        if (request.json || request.html)
            outcome.report = mapJson(map, request.map, scoreBalance(map), request.grids);
        else
            outcome.report = Json{{"balance", balanceJson(scoreBalance(map))}};
        outcome.ok = writeStagedFiles(map, report, request, outputs, outcome.files, outcome.reason);
    }
    const std::string record = request.folder + "/" + kOutcomeFile;
    if (writeFileAtomically(record, outcomeText(outcome)) != 0) {
        logError("Could not write %s.\n", record.c_str());
        return 1;
    }
    return 0;
}
