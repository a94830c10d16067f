// tessary-batch as a user runs it: from a working folder holding the
// delivered configuration files, on generated and real maps, reading back
// the CSV tables it writes.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "tests/support/csv_reading.h"
#include "tests/support/twin_maps.h"
#include "tests/support/two_player_map.h"

namespace fs = std::filesystem;

namespace {

/// A working folder with the delivered configuration, an output.txt naming
/// `out` and the given options, and optionally a to-analyze.txt.
struct BatchFolder {
    // `out` is a subfolder of `work` that the constructor names but does not create. Tests may
    // therefore read a file found there as written by the tool.
    fs::path work, out;

    // `name` has to differ from test to test, because the folder of that name is wiped first. The
    // default options ask for both the tables per map and the summary table.
    explicit BatchFolder(const std::string& name, const std::vector<std::string>& options = {"writeCSVpermap",
                                                                                             "writeCSVaggr"}) {
        work = fs::path(testing::TempDir()) / ("batch-" + name);
        // Files left by an earlier run would otherwise satisfy the existence checks, or break the
        // checks that a file is absent.
        fs::remove_all(work);
        fs::create_directories(work);
        out = work / "out";
        // A configuration file that is absent from the runtime folder is passed over, so the tool
        // then starts without it.
        for (const char* file : {"constants.txt", "resources.txt", "colors.txt", "footprints.txt", "locales.txt"})
            if (fs::exists(fs::path(TESSARY_RUNTIME_DIR) / file))
                fs::copy_file(fs::path(TESSARY_RUNTIME_DIR) / file, work / file);
        // The stream is closed when the constructor returns, so output.txt is complete on disk
        // before `run` can be called.
        std::ofstream output(work / "output.txt");
        output << "path = " << out.string() << "/\n";
        for (const std::string& option : options) output << option << "\n";
    }

    /// Runs the tool with the arguments; returns its exit status, output in `log`.
    int run(const std::string& arguments, std::string& log) const {
        // Each run overwrites the same log file, so `log` holds the text of the latest run alone.
        const fs::path logFile = work / "batch.log";
        // The command goes through the shell, so callers must put quotes around paths inside
        // `arguments`. Changing to `work` first lets the tool find its configuration there and
        // resolves relative map names against it. Both output streams land in one file, in the
        // order written.
        const std::string command = "cd \"" + work.string() + "\" && \"" TESSARY_BATCH "\" " + arguments + " > \"" +
                                    logFile.string() + "\" 2>&1";
        // The call blocks until the tool has ended, so the log and the tables can be read straight
        // afterwards.
        const int status = std::system(command.c_str());
        std::ifstream in(logFile);
        std::stringstream text;
        text << in.rdbuf();
        log = text.str();
        // A shell that did not exit normally, or could not be started, gives -1, which no test
        // takes for success or for the ordinary failure status 1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Looks in the folder named by output.txt. Tests that pass --out call `readCsvTable` with
    // their own path instead.
    CsvTable table(const std::string& name) const { return readCsvTable((out / name).string()); }
};

// Runs the sample map generator on `file`, creating its parent folders first, and returns the path
// as text, ready for an argument list or for comparison with the `file` column. The check on the
// generator is an EXPECT because ASSERT cannot be used in a function that returns a value.
std::string sampleMap(const fs::path& file) {
    fs::create_directories(file.parent_path());
    const std::string command = "\"" MAKE_SAMPLE_MAP "\" \"" + file.string() + "\" > /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return file.string();
}

// Throws when the column is missing or its text does not start with a number, an empty cell
// included. Columns that may be empty need a check before this is called.
float number(const std::map<std::string, std::string>& row, const std::string& column) {
    return std::stof(row.at(column));
}

}  // namespace

// Runs both real maps in one call and checks the summary row, the starts table and the distances
// table of each. The expectations are ranges and relations more than exact figures, so small
// changes in the analysis do not break them.
TEST(BatchTool, RealMapsHaveTheirKnownLayout) {
    struct RealMap {
        const char* file;
        // Both bounds are inclusive; equal bounds, as for the first map, demand an exact number of
        // bases.
        size_t minBases, maxBases;
        bool hasThirds;  ///< Simple64 has only a main and a natural per player
    };
    const RealMap maps[] = {{"Simple64.SC2Map", 4, 4, false}, {"PylonAIE.SC2Map", 11, 17, true}};
    std::string arguments;
    for (const RealMap& m : maps) {
        const fs::path file = fs::path(TESSARY_MAPS_DIR) / m.file;
        // The skip leaves the whole test, so one absent map means that neither is checked.
        if (!fs::exists(file)) GTEST_SKIP() << "Real map " << file << " is absent; skipping the real-map checks.";
        // Each path brings its own leading space, which keeps the quoted paths apart when they are
        // joined.
        arguments += " \"" + file.string() + "\"";
    }
    BatchFolder folder("real");
    std::string log;
    ASSERT_EQ(folder.run(arguments, log), 0) << log;

    const CsvTable summary = folder.table("maps.csv");
    ASSERT_EQ(summary.rows.size(), 2u) << log;
    // Summary rows follow the order of the arguments, so one index serves both the expectation and
    // its row.
    for (size_t i = 0; i < 2; ++i) {
        const RealMap& m = maps[i];
        const auto& row = summary.rows[i];
        SCOPED_TRACE(m.file);
        const size_t bases = std::stoul(row.at("bases"));
        EXPECT_GE(bases, m.minBases);
        EXPECT_LE(bases, m.maxBases);
        EXPECT_EQ(row.at("start_locations"), "2");
        EXPECT_FALSE(row.at("min_rush_ground").empty());

        // The names of the per-map tables are built from this column and not from the name of the
        // map file.
        const std::string name = row.at("file_safe_name");
        const CsvTable starts = folder.table(name + "-starts.csv");
        ASSERT_EQ(starts.rows.size(), 2u);
        for (const auto& start : starts.rows) {
            SCOPED_TRACE(start.at("start"));
            // This must be an ASSERT: the distance below converts `main_x`, and an empty cell
            // would throw there.
            ASSERT_FALSE(start.at("main_x").empty());
            EXPECT_FALSE(start.at("natural_x").empty());
            if (m.hasThirds) {
                EXPECT_FALSE(start.at("third_x").empty());
            }
            // The main base must lie within 3 cells of the start location in a straight line. An
            // offset of (2, 2) gives about 2.83 and passes, while (3, 1) gives about 3.16 and
            // fails.
            const float dx = number(start, "main_x") - number(start, "x");
            const float dy = number(start, "main_y") - number(start, "y");
            EXPECT_LE(std::sqrt(dx * dx + dy * dy), 3.0f);
        }

        const CsvTable distances = folder.table(name + "-distances.csv");
        // The table lists each direction as a row of its own, so two mains give two rows: the
        // first to the second, and back.
        int mainPairs = 0;
        for (const auto& d : distances.rows) {
            if (d.at("from_kind") != "main" || d.at("to_kind") != "main") continue;
            ++mainPairs;
            EXPECT_FALSE(d.at("ground").empty()) << d.at("from") << " to " << d.at("to");
            // A path along the ground cannot be shorter than the straight line through the air.
            EXPECT_GE(number(d, "ground"), number(d, "air"));
            // Seconds of the game's clock: a worker crosses 3.9375 cells in one.
            EXPECT_NEAR(number(d, "ground_seconds"), number(d, "ground") / 3.9375f, 0.051f);
        }
        EXPECT_EQ(mainPairs, 2);
    }
}

// One run gets a map that does not exist, a file of the wrong kind and a good map. The failures
// must be reported in the log, in the table and in the exit status without keeping the good map
// from being analysed.
TEST(BatchTool, FailedMapsGetTheirRowAndMakeTheRunFail) {
    BatchFolder folder("failures");
    const std::string sample = sampleMap(folder.work / "maps" / "sample.SC2Map");
    // --out overrides the path of output.txt.
    const fs::path elsewhere = folder.work / "elsewhere";
    std::string log;
    // The two bad names are relative and resolve inside `work`, where neither file exists. Their
    // place before the good map shows that a failure does not end the run early.
    const int status = folder.run("--out \"" + elsewhere.string() + "\" missing.SC2Map notes.txt \"" + sample + "\"", log);
    EXPECT_EQ(status, 1) << log;
    EXPECT_NE(log.find("Analysed 1 of 3 maps"), std::string::npos) << log;
    // The summary is the last line and names both failures.
    const std::string last = log.substr(log.rfind('\n', log.size() - 2) + 1);
    // `last` was cut by searching back from `size() - 2`, which steps over the final newline. For
    // "a\nb\n" the search starts at index 2, finds the newline at index 1 and leaves "b\n".
    EXPECT_NE(last.find("missing.SC2Map failed"), std::string::npos) << log;
    EXPECT_NE(last.find("notes.txt failed"), std::string::npos) << log;
    // With the path overridden, nothing may be written to the folder that output.txt names.
    EXPECT_FALSE(fs::exists(folder.out / "maps.csv"));

    const CsvTable summary = readCsvTable((elsewhere / "maps.csv").string());
    // Failed maps keep a row in the place of their argument, so rows 0 and 1 are the failures and
    // row 2 is the sample.
    ASSERT_EQ(summary.rows.size(), 3u) << log;
    EXPECT_EQ(summary.rows[0].at("file"), "missing.SC2Map");
    EXPECT_EQ(summary.rows[0].at("status"), "failed");
    EXPECT_NE(summary.rows[0].at("reason").find("could not be loaded"), std::string::npos);
    EXPECT_EQ(summary.rows[1].at("status"), "failed");
    EXPECT_NE(summary.rows[1].at("reason").find("not a .SC2Map"), std::string::npos);
    const auto& ok = summary.rows[2];
    EXPECT_EQ(ok.at("status"), "ok");
    EXPECT_EQ(ok.at("reason"), "");
    EXPECT_EQ(ok.at("map"), "Tessary Sample");
    EXPECT_EQ(ok.at("file"), sample);
    EXPECT_EQ(ok.at("playable_width"), "128");
    EXPECT_EQ(ok.at("bases"), "13");
    // One row for each of the sample's four start locations. The file is named after the map's own
    // name, "Tessary Sample", with the space dropped.
    EXPECT_EQ(readCsvTable((elsewhere / "TessarySample-starts.csv").string()).rows.size(), 4u);
    // 4 x 3 main-to-main pairs, and each main to its natural and third.
    EXPECT_EQ(readCsvTable((elsewhere / "TessarySample-distances.csv").string()).rows.size(), 12u + 8u);

    // Only finished files are left: no temporaries, no worker folders.
    for (const fs::directory_entry& entry : fs::directory_iterator(elsewhere)) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find("partial"), std::string::npos) << name;
        EXPECT_NE(name[0], '.') << name;
    }
}

// The tool runs without arguments, so its maps must come from to-analyze.txt and its choice of
// tables from output.txt.
TEST(BatchTool, MapListAndOutputOptionsComeFromTheConfiguration) {
    BatchFolder folder("list", {"writeCSVaggr"});
    const fs::path maps = folder.work / "maps";
    // The deeper map is created first, yet its row is expected second, so the order of the rows
    // does not rest on the order of creation.
    sampleMap(maps / "b" / "deep.SC2Map");
    sampleMap(maps / "a.SC2Map");
    // The unnamed stream is destroyed at the end of this statement, which writes the file out
    // before the tool starts. The entry names the parent folder alone, and the map in its
    // subfolder must be found too.
    std::ofstream(folder.work / "to-analyze.txt") << "r " << maps.string() << "\n";
    std::string log;
    ASSERT_EQ(folder.run("", log), 0) << log;
    const CsvTable summary = folder.table("maps.csv");
    ASSERT_EQ(summary.rows.size(), 2u) << log;
    EXPECT_EQ(summary.rows[0].at("file"), (maps / "a.SC2Map").string());
    EXPECT_EQ(summary.rows[1].at("file"), (maps / "b" / "deep.SC2Map").string());
    // The second analysis of the same map name gets a numbered file name.
    EXPECT_EQ(summary.rows[1].at("file_safe_name"), "TessarySample2");
    // Only writeCSVaggr was given, so the tables per map must not appear.
    EXPECT_FALSE(fs::exists(folder.out / "TessarySample-starts.csv"));
}

// Covers the calls that analyse nothing: no maps at all, the help text, the version and a job
// count of zero. The log is replaced by each call, so every text check belongs to the call just
// before it.
TEST(BatchTool, NothingToDoIsSaidPlainly) {
    BatchFolder folder("empty");
    std::string log;
    EXPECT_NE(folder.run("", log), 0);
    EXPECT_NE(log.find("No maps to analyse"), std::string::npos) << log;
    EXPECT_EQ(folder.run("--help", log), 0);
    EXPECT_NE(log.find("to-analyze.txt"), std::string::npos) << log;
    EXPECT_NE(log.find("--jobs"), std::string::npos) << log;
    EXPECT_EQ(folder.run("--version", log), 0);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(log.rfind("tessary-batch ", 0), 0u) << log;
    EXPECT_NE(folder.run("--jobs 0 x.SC2Map", log), 0) << log;
}

namespace {

/// The shared real maps as arguments, or empty (with the reason) when one is absent.
std::string realMapArguments(std::string& missing) {
    // Callers test the result for emptiness and then skip with the text in `missing`, which is set
    // in that case alone. The result starts with a space, so it can be appended directly to an
    // option such as --grids.
    std::string arguments;
    for (const char* name : {"Simple64.SC2Map", "PylonAIE.SC2Map"}) {
        const fs::path file = fs::path(TESSARY_MAPS_DIR) / name;
        if (!fs::exists(file)) {
            missing = "Real map " + file.string() + " is absent; skipping.";
            // Paths gathered so far are dropped, so a caller gets both maps or none.
            return std::string();
        }
        arguments += " \"" + file.string() + "\"";
    }
    return arguments;
}

// Binary mode keeps the bytes as they are, which comparisons of whole files need. A file that
// cannot be opened gives an empty string and no error, so callers that care check for emptiness or
// for a failed parse.
std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

using Json = nlohmann::ordered_json;

// The number must be stored as an integer: 3 passes, while 3.0, -1 and "3" do not.
bool isCount(const Json& j) { return j.is_number_integer() && j.get<long long>() >= 0; }

/// Null or an index into a list of `size`.
bool isIndexOrNull(const Json& j, size_t size) {
    // `isCount` comes first so that `get` and the cast see only integers from zero up. For a list
    // of 4, the indices 0 to 3 pass and 4 fails.
    return j.is_null() || (isCount(j) && (size_t)j.get<long long>() < size);
}

}  // namespace

// A worker started as a program (tessary-batch --worker) reads the
// configuration itself and leaves the same kind of record as a forked one:
// its files in its folder and result.json, with the whole report only for --json.
TEST(BatchTool, AWorkerStartedAsAProgramLeavesItsRecordAndFiles) {
    BatchFolder folder("worker");
    const std::string sample = sampleMap(folder.work / "maps" / "sample.SC2Map");
    for (const std::string reports : {"", "--json"}) {
        SCOPED_TRACE(reports.empty() ? "no report" : reports);
        // Each pass has its own folder, "staging" and then "staging--json", so files of the first
        // cannot satisfy the checks of the second.
        const fs::path staging = folder.work / ("staging" + reports);
        fs::create_directories(staging);
        std::string log;
        // The bare -- ends the options; what follows it is the map.
        ASSERT_EQ(folder.run("--worker \"" + staging.string() + "\" " + reports + " -- \"" + sample + "\"", log), 0)
            << log;
        // This form of `parse` throws on malformed or missing text, which makes the test fail at
        // once.
        const nlohmann::json record = nlohmann::json::parse(fileText(staging / "result.json"));
        EXPECT_TRUE(record.at("ok").get<bool>()) << record.dump();
        EXPECT_EQ(record.at("mapName"), "Tessary Sample");
        EXPECT_TRUE(record.at("report").contains("balance"));
        // `balance` is in the record in both passes, but the list of bases marks the whole report
        // and may appear only with --json.
        EXPECT_EQ(record.at("report").contains("bases"), reports == "--json");
        // The record lists endings and not full names: "-starts.csv" stands for the file
        // map-starts.csv in the staging folder.
        for (const auto& ending : record.at("files")) {
            EXPECT_TRUE(fs::exists(staging / ("map" + ending.get<std::string>()))) << ending;
        }
        // No argument asks for this table. It shows that the worker has read writeCSVpermap from
        // output.txt by itself.
        EXPECT_TRUE(fs::exists(staging / "map-starts.csv"));
    }
}

// Ctrl+C may come at any moment: while the workers' folders are made, while
// maps are analysed, or while finished maps are put into place. Whenever it
// comes, the output folder holds either no map's files or every map's, and
// never the workers' folder.
TEST(BatchTool, AnInterruptAtAnyMomentLeavesNoHalfDoneOutput) {
    BatchFolder folder("interrupt");
    std::vector<std::string> maps;
    // Four files with the same content but different names give the two jobs enough work for a
    // signal to arrive in the middle of it.
    for (int i = 0; i < 4; ++i)
        maps.push_back(sampleMap(folder.work / "maps" / ("sample" + std::to_string(i) + ".SC2Map")));
    // The delays only aim at the different phases. Which phase a signal really hits depends on the
    // machine, so the checks below accept each of the permitted endings.
    for (const int delayMs : {0, 5, 20, 50, 100, 150, 200, 225, 250, 275, 300, 400}) {
        SCOPED_TRACE("SIGINT after " + std::to_string(delayMs) + " ms");
        // Output of the previous round would be counted as this round's files.
        fs::remove_all(folder.out);
        // `run` is not used here because its shell would stand between the test and the tool.
        // After `fork` and `execv`, `pid` is the tool itself and receives the signal directly.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // In the child, the working folder must be set before `execv` so that the
            // configuration is found. Status 127 is none of the endings accepted below, so a
            // failed start shows up as a test failure.
            if (chdir(folder.work.c_str()) != 0 || !freopen("/dev/null", "w", stdout) ||
                !freopen("/dev/null", "w", stderr))
                _exit(127);
            // The array holds bare pointers into `maps`, which outlives the call, and must end
            // with a null pointer for `execv`.
            std::vector<const char*> argv = {TESSARY_BATCH, "--jobs", "2", "--json", "--html"};
            for (const std::string& map : maps) argv.push_back(map.c_str());
            argv.push_back(nullptr);
            execv(TESSARY_BATCH, const_cast<char* const*>(argv.data()));
            // Reached only when `execv` fails. `_exit` ends the child without running the exit
            // handlers or flushing the buffers it inherited from the test program.
            _exit(127);
        }
        usleep((useconds_t)delayMs * 1000);
        // A tool that has already finished stays a zombie until `waitpid`, so its pid cannot have
        // passed to another process and the signal does no harm.
        kill(pid, SIGINT);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // Finished before the signal (0), stopped its workers (130), or ended
        // by the signal: before it had begun, or once publishing was done.
        const bool finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        const bool stopped = WIFEXITED(status) && WEXITSTATUS(status) == 130;
        const bool ended = WIFSIGNALED(status) && WTERMSIG(status) == SIGINT;
        ASSERT_TRUE(finished || stopped || ended) << "status " << status;
        // Counts one JSON report per map and ignores the HTML files. The four maps share a name,
        // so all their reports begin with "TessarySample".
        size_t mapFiles = 0;
        if (fs::exists(folder.out))
            for (const fs::directory_entry& entry : fs::directory_iterator(folder.out)) {
                const std::string name = entry.path().filename().string();
                // The workers' folder must be gone whichever way the run ended.
                EXPECT_NE(name.rfind(".tessary-work", 0), 0u) << "left behind: " << name;
                mapFiles += name.rfind("TessarySample", 0) == 0 && entry.path().extension() == ".json";
            }
        // Each map's JSON report is written as it is put into place.
        if (finished) {
            EXPECT_EQ(mapFiles, maps.size());
        }
        // Status 130 promises that nothing was put into place, so even one report is too many.
        if (stopped) {
            EXPECT_EQ(mapFiles, 0u);
        }
        // This also covers a run ended by the signal itself, where either none or all of the
        // reports may be present.
        EXPECT_TRUE(mapFiles == 0 || mapFiles == maps.size()) << mapFiles << " of " << maps.size();
    }
}

// Compares two runs over the same arguments byte by byte. Anything that varies between runs, such
// as a time or the order in which workers finish, would break this test if it got into an output
// file.
TEST(BatchTool, JobsTwoWritesTheSameFilesAsJobsOne) {
    std::string missing;
    const std::string real = realMapArguments(missing);
    if (real.empty()) GTEST_SKIP() << missing;
    // Many kinds of output are switched on, so that the comparison covers the grids and the
    // rendered terrain and pathing as well as the tables.
    BatchFolder folder("jobs", {"writeCSVpermap", "writeCSVaggr", "writeGrids", "renderTerrain", "renderPathing"});
    const std::string sample = sampleMap(folder.work / "maps" / "sample.SC2Map");
    // The same map twice gets two names; a missing map fails in its place.
    const std::string maps = real + " missing.SC2Map \"" + sample + "\"" + real;
    std::string log;
    // Both runs share the configuration and differ only in the job count and in the output folder
    // given by --out.
    for (int jobs : {1, 2}) {
        const fs::path out = folder.work / ("jobs" + std::to_string(jobs));
        const std::string arguments =
            "--json --grids --html --jobs " + std::to_string(jobs) + " --out \"" + out.string() + "\"" + maps;
        EXPECT_EQ(folder.run(arguments, log), 1) << log;  // the missing map fails the run
    }
    const fs::path one = folder.work / "jobs1", two = folder.work / "jobs2";
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(one)) names.insert(entry.path().filename().string());
    std::set<std::string> namesTwo;
    for (const fs::directory_entry& entry : fs::directory_iterator(two)) namesTwo.insert(entry.path().filename().string());
    EXPECT_EQ(names, namesTwo);
    // The trailing 2 is the number given to a repeated name: the second analysis of
    // "SimpleTestMap64x64" becomes "SimpleTestMap64x642". These names show that the repeated maps
    // were really written, which two equal but incomplete folders would not.
    EXPECT_TRUE(names.count("PylonAIE2.json") && names.count("SimpleTestMap64x642-grid.txt")) << log;
    EXPECT_TRUE(names.count("index.html") && names.count("TessarySample.html"));
    for (const std::string& name : names) {
        const std::string a = fileText(one / name), b = fileText(two / name);
        // `fileText` gives an empty string for an unreadable file, so two such files would
        // otherwise count as equal.
        EXPECT_FALSE(a.empty()) << name;
        // Comparing inside EXPECT_TRUE keeps a failure to the file's name; EXPECT_EQ would print
        // both contents.
        EXPECT_TRUE(a == b) << name << " differs between --jobs 1 and --jobs 2";
    }
}

// Without a JSON or HTML report the workers keep only the scorecard of the
// report: maps.csv must flag the same measures either way.
TEST(BatchTool, MapsTableFlagsTheSameBalanceWithOrWithoutReports) {
    BatchFolder folder("balance", {"writeCSVaggr"});
    fs::create_directories(folder.work / "maps");
    // The second map differs from the default one in its name and in the mineral type at the
    // second player's natural, so exactly one measure should be flagged.
    TwoPlayerOptions unfair;
    unfair.name = "Unfair Test";
    unfair.secondNaturalMinerals = "MineralField750";
    ASSERT_EQ(writeMap((folder.work / "maps" / "mirror.SC2Map").string(), twoPlayerMap()), 0);
    ASSERT_EQ(writeMap((folder.work / "maps" / "unfair.SC2Map").string(), twoPlayerMap(unfair)), 0);
    for (const std::string reports : {"", "--json", "--html"}) {
        SCOPED_TRACE(reports.empty() ? "no report" : reports);
        // A folder for each pass keeps the report of the --json pass out of the check on the last
        // line of the --html pass.
        const fs::path out = folder.work / ("out" + reports);
        std::string log;
        ASSERT_EQ(folder.run(reports + " --out \"" + out.string() + "\" maps/mirror.SC2Map maps/unfair.SC2Map", log),
                  0)
            << log;
        const CsvTable summary = readCsvTable((out / "maps.csv").string());
        ASSERT_EQ(summary.rows.size(), 2u) << log;
        EXPECT_EQ(summary.rows[0].at("status"), "ok");
        // The map with default options is the control: its flags must stay empty in every pass.
        EXPECT_EQ(summary.rows[0].at("balance_flags"), "");
        EXPECT_EQ(summary.rows[1].at("status"), "ok");
        EXPECT_EQ(summary.rows[1].at("balance_flags"), "naturalResources");
        // The HTML pass must not leave a JSON file behind.
        EXPECT_EQ(fs::exists(out / "UnfairTest.json"), reports == "--json");
    }
}

// Checks the fields of each report against the report itself, against the row of maps.csv and
// against the exported grid. A renamed field makes `at` throw, which fails the test.
TEST(BatchTool, JsonReportsOfTheRealMapsHoldTheDocumentedFields) {
    std::string missing;
    const std::string real = realMapArguments(missing);
    if (real.empty()) GTEST_SKIP() << missing;
    BatchFolder folder("json", {"writeCSVaggr", "writeGrids"});
    std::string log;
    // The run gets --grids without --json, and the checks below still expect a JSON report for
    // each map.
    ASSERT_EQ(folder.run("--grids" + real, log), 0) << log;

    const CsvTable summary = folder.table("maps.csv");
    ASSERT_EQ(summary.rows.size(), 2u) << log;
    const std::set<std::string> kinds = {"minerals", "gas", "richMinerals", "richGas"};
    for (const auto& row : summary.rows) {
        const std::string name = row.at("file_safe_name");
        SCOPED_TRACE(name);
        // The last argument turns exceptions off: malformed or empty text gives a discarded value,
        // which the next line rejects with a clear message.
        const Json report = Json::parse(fileText(folder.out / (name + ".json")), nullptr, false);
        ASSERT_TRUE(report.is_object()) << "not JSON";
        EXPECT_EQ(report.at("tessary"), 1);
        // `Json` is the ordered variant, which keeps the keys as they stand in the file. The plain
        // type would sort them and make this check meaningless.
        EXPECT_EQ(report.begin().key(), "tessary");

        const Json& map = report.at("map");
        EXPECT_EQ(map.at("name"), row.at("map"));
        EXPECT_EQ(map.at("file"), row.at("file"));
        EXPECT_EQ(map.at("fileSafeName"), name);
        ASSERT_EQ(map.at("mapSize").size(), 2u);
        EXPECT_TRUE(isCount(map.at("mapSize")[0]) && isCount(map.at("mapSize")[1]));
        const Json& playable = map.at("playable");
        // The width is x1 minus x0 with nothing added, so x1 lies just past the last playable
        // column.
        EXPECT_EQ(playable.at("x1").get<int>() - playable.at("x0").get<int>(), std::stoi(row.at("playable_width")));
        EXPECT_EQ(playable.at("y1").get<int>() - playable.at("y0").get<int>(), std::stoi(row.at("playable_height")));
        EXPECT_LE(playable.at("x1").get<int>(), map.at("mapSize")[0].get<int>());

        const Json& bases = report.at("bases");
        ASSERT_EQ(bases.size(), std::stoul(row.at("bases")));
        long long minerals = 0;
        for (const Json& base : bases) {
            EXPECT_TRUE(base.at("x").is_number() && base.at("y").is_number());
            // Index 0 gathers minerals and index 1 gas, with the rich kinds counted along with the
            // plain ones. The sums must match the totals of the base, and over all bases the
            // minerals must match maps.csv.
            long long sum[2] = {0, 0};
            for (const Json& r : base.at("resources")) {
                EXPECT_TRUE(kinds.count(r.at("kind").get<std::string>())) << r;
                EXPECT_TRUE(r.at("x").is_number() && r.at("y").is_number() && isCount(r.at("amount"))) << r;
                const std::string kind = r.at("kind").get<std::string>();
                sum[kind == "gas" || kind == "richGas" ? 1 : 0] += r.at("amount").get<long long>();
            }
            EXPECT_FALSE(base.at("resources").empty());
            EXPECT_EQ(base.at("minerals").get<long long>(), sum[0]);
            EXPECT_EQ(base.at("gas").get<long long>(), sum[1]);
            minerals += sum[0];
        }
        EXPECT_EQ(std::to_string(minerals), row.at("minerals"));

        const Json& starts = report.at("startLocations");
        ASSERT_EQ(starts.size(), std::stoul(row.at("start_locations")));
        for (const Json& start : starts) {
            SCOPED_TRACE(start.at("label").get<std::string>());
            for (const char* slot : {"main", "natural", "third"})
                EXPECT_TRUE(isIndexOrNull(start.at(slot), bases.size())) << slot;
            EXPECT_TRUE(start.at("choke").is_null() || (start.at("choke").at("x").is_number() &&
                                                       start.at("choke").at("y").is_number()));
            // Each main base stands at its start location.
            ASSERT_TRUE(isCount(start.at("main")));
            // The ASSERT before this line matters: a null `main` passes the looser check above and
            // would throw here.
            const Json& main = bases[start.at("main").get<size_t>()];
            EXPECT_LE(std::hypot(main.at("x").get<double>() - start.at("x").get<double>(),
                                 main.at("y").get<double>() - start.at("y").get<double>()),
                      3.0);
        }

        // Every pair of bases once, from the lower index; ground never shorter than air.
        std::set<std::pair<size_t, size_t>> pairs;
        for (const Json& d : report.at("distances")) {
            const size_t from = d.at("from").get<size_t>(), to = d.at("to").get<size_t>();
            EXPECT_LT(from, to);
            EXPECT_LT(to, bases.size());
            EXPECT_TRUE(pairs.insert({from, to}).second) << from << "-" << to << " twice";
            EXPECT_GT(d.at("air").get<double>(), 0.0);
            EXPECT_NEAR(d.at("airSeconds").get<double>(), d.at("air").get<double>() / 0.8204, 0.02);
            // Seconds of the game's clock: a worker and a cliff walker.
            for (const auto& [layer, speed] : {std::pair{"ground", 3.9375}, std::pair{"cliff", 5.25}}) {
                // Each layer has a length and a field of the same name ending in "Seconds". Both
                // are null or neither is. A ground length of 39.375 must come with about 10
                // seconds.
                const Json& length = d.at(layer);
                const Json& seconds = d.at(std::string(layer) + "Seconds");
                EXPECT_EQ(length.is_null(), seconds.is_null()) << layer;
                if (!length.is_null()) {
                    EXPECT_GE(length.get<double>(), d.at("air").get<double>()) << from << "-" << to;
                    EXPECT_NEAR(seconds.get<double>(), length.get<double>() / speed, 0.02) << layer;
                }
            }
        }
        // With 4 bases this is 4 * 3 / 2 = 6 pairs.
        EXPECT_EQ(pairs.size(), bases.size() * (bases.size() - 1) / 2);

        const Json& balance = report.at("balance");
        std::vector<std::string> flagged;
        for (const Json& m : balance.at("measures")) {
            EXPECT_TRUE(m.at("spreadPercent").is_null() || m.at("spreadPercent").is_number()) << m.at("measure");
            // A measure has one value per start location or one per pair of them: two starts give
            // two values or one, four starts give four or six.
            const bool perPair = m.at("per") == "pair";
            EXPECT_EQ(m.at("values").size(), perPair ? starts.size() * (starts.size() - 1) / 2 : starts.size());
            if (m.at("flagged").get<bool>()) flagged.push_back(m.at("measure").get<std::string>());
        }
        // Adding or removing a measure means changing this number too.
        EXPECT_EQ(balance.at("measures").size(), 10u);
        // The list of flagged names must follow the order of the measures, since the vectors are
        // compared element by element.
        EXPECT_EQ(balance.at("flagged").get<std::vector<std::string>>(), flagged);

        // The grids are the layers of the grid export, row for row.
        const std::string exported = fileText(folder.out / (name + "-grid.txt"));
        std::string fromJson;
        const Json& grids = report.at("grids");
        for (const auto& layer : grids.at("layers").items()) {
            fromJson += "layer " + layer.key() + "\n";
            for (const Json& line : layer.value()) fromJson += line.get<std::string>() + "\n";
        }
        // The export opens with a header line that the JSON report lacks, so the comparison starts
        // after the first newline. It also depends on the layers keeping their order, which the
        // ordered type preserves.
        EXPECT_EQ(exported.substr(exported.find('\n') + 1), fromJson);
        EXPECT_EQ(grids.at("width").get<int>(), std::stoi(row.at("playable_width")));
    }
}

// Runs the tool once on a pseudo-terminal and once with its output sent to a file, since the
// progress display differs between the two.
TEST(BatchTool, OnATerminalProgressIsOneLineRedrawnInPlace) {
    BatchFolder folder("terminal", {"writeCSVaggr"});
    const std::string sample = sampleMap(folder.work / "maps" / "sample.SC2Map");
    int terminal = -1;
    // The child gets the pseudo-terminal as its standard input, output and error, and the parent
    // reads what would appear on the screen from `terminal`.
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (chdir(folder.work.c_str()) == 0)
            execl(TESSARY_BATCH, TESSARY_BATCH, "--jobs", "1", sample.c_str(), "missing.SC2Map", (char*)nullptr);
        _exit(127);
    }
    std::string screen;
    char buffer[4096];
    // The loop ends on 0 or on an error, since Linux reports an error once the child's side is
    // closed. Reading must come before `waitpid`, or a child blocked on a full terminal buffer
    // would never exit.
    for (ssize_t n; (n = read(terminal, buffer, sizeof buffer)) > 0;) screen.append(buffer, (size_t)n);
    close(terminal);
    int status = 0;
    waitpid(pid, &status, 0);
    // The missing map makes the run fail with 1, while a failed start would show 127.
    EXPECT_EQ(WEXITSTATUS(status), 1) << screen;
    // Each redraw returns to the line's start and clears it; no plain per-map lines.
    EXPECT_TRUE(std::regex_search(screen, std::regex("\r\x1b\\[K\\[0/2\\] 0:\\d\\d  sample\\.SC2Map"))) << screen;
    // With one job the maps run in turn, so the missing map is shown when one of two is done.
    EXPECT_TRUE(std::regex_search(screen, std::regex("\r\x1b\\[K\\[1/2\\] \\d+:\\d\\d  missing\\.SC2Map"))) << screen;
    EXPECT_EQ(screen.find("[1/2] Tessary Sample: 4 start locations"), std::string::npos) << screen;
    // The worker's warning and the summary each get a line of their own.
    EXPECT_NE(screen.find("\r\033[Kmissing.SC2Map: Warning: Could not open map MPQ archive"), std::string::npos)
        << screen;
    EXPECT_NE(screen.find("Analysed 1 of 2 maps"), std::string::npos) << screen;

    // Not on a terminal: one plain line per finished map.
    std::string log;
    // `run` sends the output to a file, so this second call takes the plain form.
    folder.run("--jobs 1 \"" + sample + "\"", log);
    EXPECT_NE(log.find("[1/1] Tessary Sample: 4 start locations, 13 bases\n"), std::string::npos) << log;
    // A carriage return would mean that the redrawing line had leaked into a log.
    EXPECT_EQ(log.find('\r'), std::string::npos) << log;
}

// Reads the exported grid line by line, checking its form strictly, and then uses it to confirm
// the base positions in the other table.
TEST(BatchTool, GridExportAndBasesTableDescribeTheSameMap) {
    BatchFolder folder("grids", {"writeGrids", "writeCSVpermap", "writeCSVaggr"});
    const std::string sample = sampleMap(folder.work / "maps" / "sample.SC2Map");
    std::string log;
    ASSERT_EQ(folder.run("\"" + sample + "\"", log), 0) << log;

    std::ifstream grid(folder.out / "TessarySample-grid.txt");
    ASSERT_TRUE(grid) << log;
    std::string header;
    std::getline(grid, header);
    int width = 0, height = 0, left = 0, bottom = 0;
    // The header must supply all four numbers. `left` and `bottom` are the map coordinates of the
    // grid's lower left cell and are needed below to turn positions into cells.
    ASSERT_EQ(std::sscanf(header.c_str(), "# tessary grid 1: %d %d %d %d", &width, &height, &left, &bottom), 4) << header;
    EXPECT_EQ(width, 128);
    std::map<std::string, std::vector<std::string>> layers;
    // The order of the names matters, because the layers are read one after another in exactly
    // this sequence.
    const char* const names[] = {"GroundNoDestructibles", "Ground", "CWalkNoDestructibles", "CWalk",
                                 "GroundNoResources", "Buildable", "BuildableMain"};
    for (const char* name : names) {
        std::string line;
        ASSERT_TRUE(std::getline(grid, line));
        ASSERT_EQ(line, std::string("layer ") + name);
        for (int r = 0; r < height; ++r) {
            ASSERT_TRUE(std::getline(grid, line));
            // The fixed width and the fixed number of rows are what the index arithmetic at the
            // end relies on.
            ASSERT_EQ((int)line.size(), width) << name << " row " << r;
            ASSERT_EQ(line.find_first_not_of("01"), std::string::npos) << name << " row " << r;
            layers[name].push_back(line);
        }
    }
    std::string rest;
    EXPECT_FALSE(std::getline(grid, rest)) << "nothing after the seventh layer";

    // Every town hall of the bases table stands on cells the grid opens for it.
    const CsvTable bases = folder.table("TessarySample-bases.csv");
    const CsvTable summary = folder.table("maps.csv");
    ASSERT_EQ(bases.rows.size(), std::stoul(summary.rows.at(0).at("bases")));
    // Exact comparison of these sums works because a float holds whole numbers exactly up to
    // 16,777,216.
    float minerals = 0.0f, gas = 0.0f;
    for (size_t b = 0; b < bases.rows.size(); ++b) {
        const auto& row = bases.rows[b];
        EXPECT_EQ(row.at("base"), std::to_string(b));
        EXPECT_GT(std::stoi(row.at("resources")), 0);
        minerals += number(row, "minerals");
        gas += number(row, "gas");
        // Positions are in map coordinates, so the grid's corner is subtracted to get a column and
        // a row counted from the bottom.
        const int cx = (int)std::floor(number(row, "x")) - left, cy = (int)std::floor(number(row, "y")) - bottom;
        // Covers the 5 by 5 cells around the centre. The first row of the file is the top of the
        // map, so the row is turned over: with height 128, cy 10 and dy -2 it is 127 - 8 = 119.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                EXPECT_EQ(layers["BuildableMain"][(size_t)(height - 1 - (cy + dy))][(size_t)(cx + dx)], '1')
                    << "base " << b << " cell " << dx << "," << dy;
    }
    EXPECT_EQ(minerals, number(summary.rows.at(0), "minerals"));
    EXPECT_EQ(gas, number(summary.rows.at(0), "gas"));
}

// The twin check in the files: the JSON report's symmetry and unreachable
// sections with the documented fields, and <map>-twins.csv (writeCSVpermap)
// a row per group, as the report has them.
TEST(BatchTool, TwinsTableAndJsonReportListTheSameGroups) {
    BatchFolder folder("twins");
    // The map file is called "planted", but the outputs are named after the map's own name,
    // PlantedAsymmetries.
    const fs::path map = folder.work / "planted.SC2Map";
    ASSERT_EQ(writeMap(map.string(), plantedAsymmetries()), 0);
    std::string log;
    ASSERT_EQ(folder.run("--json planted.SC2Map", log), 0) << log;
    const Json report = Json::parse(fileText(folder.out / "PlantedAsymmetries.json"), nullptr, false);
    ASSERT_TRUE(report.is_object()) << log;
    const Json& symmetry = report.at("symmetry");
    std::vector<std::string> keys;
    for (const auto& item : symmetry.items()) keys.push_back(item.key());
    // Both the names and their order are compared, so a new or moved field fails here.
    EXPECT_EQ(keys, (std::vector<std::string>{"transform", "agreement", "walkCells", "buildCells", "resources",
                                              "objects", "groups"}));
    EXPECT_EQ(symmetry.at("transform"), "halfTurn");
    EXPECT_TRUE(symmetry.at("agreement").is_number());
    EXPECT_EQ(symmetry.at("resources"), 1);
    EXPECT_EQ(symmetry.at("objects"), 2);
    EXPECT_TRUE(isCount(report.at("unreachable").at("walkCells")) && isCount(report.at("unreachable").at("buildCells")));

    const CsvTable twins = folder.table("PlantedAsymmetries-twins.csv");
    EXPECT_EQ(twins.header, (std::vector<std::string>{"transform", "kind", "x", "y", "twin_x", "twin_y", "cells"}));
    const Json& groups = symmetry.at("groups");
    // Equal counts must be ensured before the loop, which uses one index for both the table rows
    // and the report's groups.
    ASSERT_EQ(twins.rows.size(), groups.size());
    ASSERT_EQ(groups.size(), 3u);
    for (size_t g = 0; g < groups.size(); ++g) {
        const auto& row = twins.rows[g];
        const Json& group = groups[g];
        EXPECT_EQ(row.at("transform"), "halfTurn");
        EXPECT_EQ(row.at("kind"), group.at("kind").get<std::string>());
        // The small tolerance allows for coordinates written with different precision in the two
        // files, while the cell count below must match as text.
        EXPECT_NEAR(number(row, "x"), group.at("center").at("x").get<double>(), 0.05);
        EXPECT_NEAR(number(row, "y"), group.at("center").at("y").get<double>(), 0.05);
        EXPECT_NEAR(number(row, "twin_x"), group.at("twin").at("x").get<double>(), 0.05);
        EXPECT_NEAR(number(row, "twin_y"), group.at("twin").at("y").get<double>(), 0.05);
        EXPECT_EQ(row.at("cells"), std::to_string(group.at("cells").get<int>()));
    }
}
