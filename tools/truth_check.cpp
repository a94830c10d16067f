// truth-check: analyses the maps of a truth folder (each sub-folder holding a
// map archive and the grids the game reported for it) and prints how well our
// walkable and buildable cells agree with the game's, map by map.
#include <CLI/CLI.hpp>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "config/config_tables.h"
#include "grid/map_analysis.h"
#include "tools/truth/causes.h"
#include "tools/truth/twin_truth.h"
#include "tools/truth/comparison.h"
#include "tools/truth/footprint_fit.h"
#include "tools/truth/game_grids_comparison.h"
#include "tools/truth/truth_game_grids.h"

namespace {

/// Each truth map analysed from its archive and from its game grids (files
/// written into a temporary folder), compared; the exit status of the run.
int compareGameGrids(const std::string& root) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The process id keeps runs going on at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path(ec) / ("tessary-game-grids-" + std::to_string((long)getpid()));
    std::vector<std::string> failures;
    // Maps that cannot be converted are already in `failures` here, and so make the run fail at
    // the end.
    const std::vector<std::string> files = writeTruthGameGrids(root, folder.string(), failures);
    std::vector<std::pair<std::string, GameGridsComparison>> rows;
    std::string problems;
    for (const std::string& file : files) {
        // The files are named after their truth folders, so the stem leads back to the folder:
        // "Some Map.json" belongs to root/"Some Map".
        const std::string name = fs::path(file).stem().string();
        TruthData truth;
        std::string error;
        if (readTruthFolder(root + "/" + name, truth, error) != 0) {
            failures.push_back(name + ": " + error);
            continue;
        }
        // A failed load is recognised by `error`, not by the result, which is merely empty then.
        GameGridsComparison c = compareGameGridsWithArchive(truth, file, error);
        if (!error.empty()) {
            failures.push_back(name + ": " + error);
            continue;
        }
        for (const std::string& line : c.notes) problems += name + ": " + line + "\n";
        for (const std::string& line : c.tableProblems) problems += name + ": " + line + "\n";
        for (const std::string& line : c.wallProblems) problems += name + ": wall of " + line + "\n";
        // Moves `c` away, so its notes and problems have to be collected before this.
        rows.push_back({name, std::move(c)});
    }
    // Only now, since each comparison above loads its file from this folder.
    fs::remove_all(folder, ec);
    std::fputs(gameGridsTable(rows).c_str(), stdout);
    std::fputs(problems.c_str(), stdout);
    for (const std::string& failure : failures) std::fprintf(stderr, "Cannot check %s\n", failure.c_str());
    // No compared map counts as failure: a run over an empty root must not pass. Otherwise one
    // failed folder or one row that does not hold is enough for status 1.
    bool held = !rows.empty() && failures.empty();
    for (const auto& row : rows) held = held && row.second.holds();
    return held ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Compares the analysis of real maps with the grids the game reported for them."};
    std::string root = TESSARY_TRUTH_DIR;
    std::string config;
    app.add_option("truth", root, "Folder with one sub-folder per map (archive, pathing.txt, placement.txt, truth.json)")
        ->capture_default_str();
    app.add_option("--config", config,
                   "Folder holding the configuration files (footprints.txt and the like); by default each file is "
                   "taken from the working directory, else from the build's runtime folder");
    bool details = false;
    app.add_flag("--town-halls", details, "List every town hall that breaks the game's placement rules");
    bool cells = false;
    app.add_flag("--cells", cells, "List every cell where our walking or building grid differs from the game's");
    bool asymmetric = false;
    app.add_flag("--asymmetric", asymmetric,
                 "List every pair of twin cells (under the game grid's symmetry) where ours differ and the game's "
                 "do not, with the objects placed near them");
    bool fit = false;
    app.add_flag("--fit-footprints", fit,
                 "Propose doodad footprints (in each doodad's own frame) that agree better with the game's grids");
    bool gameGrids = false;
    app.add_flag("--game-grids", gameGrids,
                 "Analyse each map from its game grids too (as a bot would write them) and compare the bases, "
                 "start-location tables, regions and walls with those from its archive");
    // Returns from main by itself on a bad option or on --help, so nothing below runs then.
    CLI11_PARSE(app, argc, argv);

    initKnownNames();
    // Without footprints.txt every placed object would count as covering nothing.
    if (config.empty())
        readConfigurationFrom({".", TESSARY_RUNTIME_DIR});
    else
        readConfiguration(config);
    // This mode replaces the usual report, so the other report flags have no effect with it. It
    // comes after the configuration is read because its analyses need the footprints too.
    if (gameGrids) return compareGameGrids(root);
    // Per map, while its analysis is current: the causes of its wrong cells
    // and the symmetries of its game grid, printed after the table.
    std::string causes = "\nwrong cells by cause (walk +open +block | build +open +block):\n";
    std::string symmetry =
        "\ncells whose twin differs (game walk / ours walk | game build / ours build):\n";
    std::string twins, cellLines;
    std::string twinCheck = "\nthe twin check (about the centre it found; cells in its groups):\n";
    // Gathers evidence over all maps; the proposals are made once, after the last one.
    FootprintFit fitting;
    // Runs once per map from within checkTruthFolders. Whatever needs currentAnalysis must be
    // turned into text or added to `fitting` here, because the next map's analysis takes its
    // place. The strings keep the report in sections, printed after the main table, instead of
    // mixing them map by map.
    const auto eachMap = [&](const TruthData& truth, const TruthComparison& comparison) {
        causes += causeTable(truth.folder, wrongCellCauses(*currentAnalysis, truth.mapFile, comparison));
        for (const auto& [kind, count] : symmetryCounts(*currentAnalysis, truth)) {
            // snprintf cuts a longer line to fit the buffer, which would also drop its newline.
            char line[200];
            std::snprintf(line, sizeof line, "%-22s %-31s | walk %5ld %5ld | build %5ld %5ld\n", truth.folder.c_str(),
                          symmetryName(kind), count.gameWalk, count.oursWalk, count.gameBuild, count.oursBuild);
            symmetry += line;
        }
        twinCheck += twinCheckLine(*currentAnalysis, truth);
        // Built only on request; otherwise `twins` stays empty and printing it below adds nothing.
        if (asymmetric) twins += asymmetricCells(*currentAnalysis, truth, truth.mapFile);
        if (fit) fitting.add(*currentAnalysis, truth);
        if (cells) {
            // A wrongly blocked cell names the placed objects whose footprints cover it.
            char line[200];
            for (const CellMismatch& c : comparison.walkMismatches) {
                // No newline in this format: the covering objects of a blocked cell may follow on
                // the same line, and the newline is added after them.
                std::snprintf(line, sizeof line, "%s: walk %d %d %s", truth.folder.c_str(), c.x, c.y,
                              c.open ? "open" : "blocked");
                cellLines += line;
                if (!c.open) cellLines += coveringObjects(*currentAnalysis, truth.mapFile, c.x, c.y);
                cellLines += "\n";
            }
            // Build mismatches name no objects, so their format ends the line itself.
            for (const CellMismatch& c : comparison.buildMismatches) {
                std::snprintf(line, sizeof line, "%s: build %d %d %s\n", truth.folder.c_str(), c.x, c.y,
                              c.open ? "open" : "blocked");
                cellLines += line;
            }
        }
    };
    std::vector<std::string> failures;
    // Fills the strings above through eachMap, so it has to run before any of them is printed.
    const auto rows = checkTruthFolders(root, failures, eachMap);
    std::fputs(truthTable(rows).c_str(), stdout);
    std::fputs(causes.c_str(), stdout);
    std::fputs(symmetry.c_str(), stdout);
    std::fputs(twinCheck.c_str(), stdout);
    std::fputs(twins.c_str(), stdout);
    // Must wait until every map has been added, and compares against the footprints configured for
    // this run.
    if (fit) std::fputs(fitting.proposals(userConfig).c_str(), stdout);
    if (details)
        for (const auto& row : rows)
            for (const std::string& problem : row.second.townHallProblems)
                std::printf("%s: %s\n", row.first.c_str(), problem.c_str());
    // Every wall that fails on the game's grids, always: there should be none.
    for (const auto& row : rows)
        for (const std::string& problem : row.second.wallProblems)
            std::printf("%s: wall of %s\n", row.first.c_str(), problem.c_str());
    // Last on standard output, as this list can be far longer than the tables.
    std::fputs(cellLines.c_str(), stdout);
    // Failures go to standard error, so redirected output holds only the report.
    for (const std::string& failure : failures) std::fprintf(stderr, "Cannot check %s\n", failure.c_str());
    // The status says whether the maps could be checked, not how well they agree: wrong cells and
    // wall problems are printed but still give 0. With --game-grids, differences do count, through
    // holds().
    return rows.empty() || !failures.empty() ? 1 : 0;
}
