// tessary-batch: analyses many maps without a window and writes the results
// as CSV tables (and, where enabled, images) into the output folder.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "app/analyze_map.h"
#include "app/batch_csv.h"
#include "app/batch_maps.h"
#include "app/batch_report.h"
#include "app/batch_render.h"
#include "app/grid_export.h"
#include "log/log.h"
#include "config/config_tables.h"
#include "config/data_files.h"
#include "grid/map_analysis.h"

namespace {

struct BatchRun {
    std::string outputDir;
    std::set<std::string> outputs;  ///< enabled output options of output.txt
    std::vector<std::vector<std::string>> mapRows;  ///< maps.csv rows, in the order analysed
    int analysed = 0;
    int failures = 0;

    bool enabled(const char* option) const { return outputs.count(option) > 0; }
};

std::string outputFile(const BatchRun& run, const std::string& name) { return run.outputDir + "/" + name; }

bool writeTable(BatchRun& run, const std::string& name, const std::vector<std::string>& header,
                const std::vector<std::vector<std::string>>& rows) {
    if (writeCsvFile(outputFile(run, name), header, rows) == 0) return true;
    logError("Could not write %s.\n", outputFile(run, name).c_str());
    return false;
}

/// Everything written for one analysed map; each output is one line here.
bool writeMapOutputs(BatchRun& run, MapAnalysis& map, const MapReport& report) {
    bool ok = true;
    if (run.enabled("writeCSVpermap"))
        ok = writeTable(run, map.fileSafeName + "-starts.csv", kStartsHeader, report.starts) && ok;
    if (run.enabled("writeCSVpermap"))
        ok = writeTable(run, map.fileSafeName + "-distances.csv", kDistancesHeader, report.distances) && ok;
    if (run.enabled("writeCSVpermap"))
        ok = writeTable(run, map.fileSafeName + "-bases.csv", kBasesHeader, report.bases) && ok;
    if (run.enabled("writeGrids")) {
        const std::string path = outputFile(run, map.fileSafeName + "-grid.txt");
        if (writeGridExport(map, path) != 0) {
            logError("Could not write %s.\n", path.c_str());
            ok = false;
        }
    }
    ok = writeRenderedReports(map, run.outputs, run.outputDir) == 0 && ok;
    return ok;
}

void analyseOne(BatchRun& run, const std::string& path, size_t number, size_t total) {
    if (!isMapPath(path)) {
        logWarning("Skipping %s: not a .SC2Map or .s2ma file.\n", path.c_str());
        ++run.failures;
        return;
    }
    if (analyzeMap(path) != 0) {
        logWarning("Skipping %s: the map could not be loaded.\n", path.c_str());
        ++run.failures;
        return;
    }
    MapAnalysis& map = *currentAnalysis;
    const MapReport report = buildMapReport(map, path);
    if (!writeMapOutputs(run, map, report)) ++run.failures;
    run.mapRows.push_back(report.summary);
    ++run.analysed;
    logInfo("[%zu/%zu] %s: %zu start locations, %zu bases\n", number, total, map.mapName.c_str(),
            map.startLocations.size(), map.bases.size());
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Analyses maps (.SC2Map, .s2ma) and writes CSV tables into the \"path\" of output.txt.\n"
                 "Without map arguments it analyses the maps listed in to-analyze.txt."};
    std::vector<std::string> mapArguments;
    app.add_option("maps", mapArguments, "Map files to analyse instead of those in to-analyze.txt");
    CLI11_PARSE(app, argc, argv);

    initKnownNames();
    setDataDirectories(programDataDirectories("."));  // the font and configuration files, from anywhere
    readConfigurationFrom(dataDirectories());

    std::vector<std::string> unreadable;
    const std::vector<std::string> maps = mapArguments.empty() ? mapsToAnalyze(userConfig, unreadable) : mapArguments;

    BatchRun run;
    run.outputDir = outputDirectory(userConfig);
    run.outputs = enabledOutputs(userConfig, builtinConfig);
    for (const std::string& directory : unreadable) {
        logWarning("Cannot read the map folder %s.\n", directory.c_str());
        ++run.failures;
    }
    if (maps.empty()) {
        // Nothing done is a failure for scripts that expected reports.
        logInfo("No maps to analyse: name them as arguments or in to-analyze.txt (see --help).\n");
        return 1;
    }
    std::error_code error;
    std::filesystem::create_directories(run.outputDir, error);
    if (!std::filesystem::is_directory(run.outputDir, error)) {
        logError("Cannot create the output folder %s.\n", run.outputDir.c_str());
        return 1;
    }

    for (size_t i = 0; i < maps.size(); ++i) analyseOne(run, maps[i], i + 1, maps.size());
    if (run.enabled("writeCSVaggr") && !writeTable(run, "maps.csv", kMapsHeader, run.mapRows)) ++run.failures;

    logInfo("Analysed %d of %zu maps into %s; %d problem%s.\n", run.analysed, maps.size(), run.outputDir.c_str(),
            run.failures, run.failures == 1 ? "" : "s");
    return run.failures > 0 ? 1 : 0;
}
