// The batch tool's parts: the map list, the output settings, the publication
// of the outcome records, what became of a map from its worker, and the worker
// processes.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "batch/map_list.h"
#include "batch/publish.h"
#include "batch/worker_outcome.h"
#include "batch/worker_pool.h"
#include "mapfiles/map_archive.h"
#include "report/csv_tables.h"

namespace fs = std::filesystem;

namespace {

// Removes what an earlier run left, so old files cannot satisfy a check. The folder is shared by
// name, so each test here uses a name of its own.
fs::path freshFolder(const std::string& name) {
    fs::path dir = fs::path(testing::TempDir()) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Creates the missing parent folders too, so tests can name nested files directly.
void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

}  // namespace

TEST(BatchMaps, FoldersAreSearchedRecursivelyInSortedOrder) {
    const fs::path dir = freshFolder("batch-maps");
    touch(dir / "b" / "deep" / "z.SC2Map");
    touch(dir / "b" / "a.s2ma");
    touch(dir / "a.SC2Map");
    touch(dir / "c.sc2map");      // endings are case-sensitive
    touch(dir / "d.SC2Map.bak");
    touch(dir / "notes.txt");
    // Starts with an entry to show that the search appends: it stays first and is not sorted in
    // with the maps found.
    std::vector<std::string> maps = {"first.SC2Map"};
    ASSERT_TRUE(collectMapsUnder(dir.string(), maps));
    EXPECT_EQ(maps, (std::vector<std::string>{"first.SC2Map", (dir / "a.SC2Map").string(),
                                              (dir / "b" / "a.s2ma").string(),
                                              (dir / "b" / "deep" / "z.SC2Map").string()}));
    // A folder that cannot be read is told by the return value.
    EXPECT_FALSE(collectMapsUnder((dir / "nowhere").string(), maps));

    ConfigTables user;
    user.toAnalyze = {"one.SC2Map", "two.s2ma"};
    // Single maps are taken as listed, without a look at the disk: neither one.SC2Map nor two.s2ma
    // exists here. Folders are expanded after them, and an unreadable one is noted in the second
    // list without stopping the rest.
    user.toAnalyzeR = {(dir / "b" / "deep").string(), (dir / "nowhere").string()};
    std::vector<std::string> unreadable;
    EXPECT_EQ(mapsToAnalyze(user, unreadable),
              (std::vector<std::string>{"one.SC2Map", "two.s2ma", (dir / "b" / "deep" / "z.SC2Map").string()}));
    EXPECT_EQ(unreadable, (std::vector<std::string>{(dir / "nowhere").string()}));
}

TEST(BatchMaps, OutputFolderAndOptions) {
    ConfigTables user, builtin;
    EXPECT_EQ(outputDirectory(user), ".");
    // The stored path has backslashes and no trailing separator; the result must have forward
    // slashes. A leading one is kept, so an absolute path stays absolute.
    user.outputPath = "out\\maps";  // as output.txt stores "out/maps/"
    EXPECT_EQ(outputDirectory(user), "out/maps");
    user.outputPath = "\\tmp\\reports";
    EXPECT_EQ(outputDirectory(user), "/tmp/reports");

    // The two lists differ, so the checks below show that one replaces the other as a whole. The
    // flag hasOutputSettings decides which, not whether the user's list is empty.
    builtin.enabledOutputs = {"writeCSVpermap", "writeCSVaggr"};
    user.enabledOutputs = {"renderTerrain"};
    EXPECT_EQ(enabledOutputs(user, builtin), builtin.enabledOutputs);  // no output.txt read
    user.hasOutputSettings = true;
    EXPECT_EQ(enabledOutputs(user, builtin), user.enabledOutputs);
    user.enabledOutputs.clear();  // an output.txt without options switches everything off
    EXPECT_TRUE(enabledOutputs(user, builtin).empty());
}

TEST(BatchPublish, FinalStemsStayInsideTheFolderAndAreUnique) {
    // finalStem remembers the names it has given out in this global set. It is emptied before the
    // cases, so that the first PylonAIE gets no number, and after them, so that later tests in the
    // process start clean.
    usedFileNames.clear();
    struct Case {
        std::string worker, stem;
    };
    const Case cases[] = {
        {"PylonAIE", "PylonAIE"},
        {"PylonAIE", "PylonAIE2"},          // numbered as the loader numbers names
        {"../etc/passwd", "map..etcpasswd"},  // no separators, no leading dot
        {"a\\b\x01\x7f", "ab"},
        {"", "map"},
        {std::string(200, 'x'), std::string(kMaxStemBytes, 'x')},
        // Cut before, not inside, a two-byte character that would straddle the limit.
        {std::string(kMaxStemBytes - 1, 'y') + "\xC3\xB6", std::string(kMaxStemBytes - 1, 'y')},
    };
    // The order of the cases matters, since the second PylonAIE is numbered because of the first.
    // In the last case the name is one byte over the limit and the cut would split the final
    // character, so both its bytes go and the stem ends one byte short.
    for (const Case& c : cases) EXPECT_EQ(finalStem(c.worker), c.stem) << c.worker;
    usedFileNames.clear();
}

TEST(BatchPublish, MapsRowsOfFailedAndAnalysedMaps) {
    const std::vector<std::string> failed = mapsRow(failedOutcome("x.SC2Map", "the map could not be loaded"));
    // A failed map still fills the full width of the table, so its row lines up with the header.
    // The last three columns are the status, the reason and the flagged measures.
    ASSERT_EQ(failed.size(), kMapsHeader.size());
    EXPECT_EQ(failed[1], "x.SC2Map");
    EXPECT_EQ(failed[failed.size() - 3], "failed");
    EXPECT_EQ(failed[failed.size() - 2], "the map could not be loaded");

    MapOutcome ok;
    ok.ok = true;
    // The summary supplies all columns but those last three, which mapsRow adds itself.
    ok.summary = std::vector<std::string>(kMapsHeader.size() - 3, "1");
    // The flagged names come from the report and are joined with a space into a single column.
    ok.report = Json{{"balance", {{"flagged", {"mainResources", "mainChokeWidth"}}}}};
    const std::vector<std::string> row = mapsRow(ok);
    ASSERT_EQ(row.size(), kMapsHeader.size());
    EXPECT_EQ(row[row.size() - 3], "ok");
    EXPECT_EQ(row.back(), "mainResources mainChokeWidth");
}

// Five programs run with at most two at a time. They cover a normal end, an exit code, a signal, a
// program that cannot be started and an argument full of shell characters.
TEST(WorkerPool, JobsRunInParallelAndEndAsTheyEnded) {
    const fs::path dir = freshFolder("worker-pool");
    struct Case {
        std::vector<std::string> arguments;
        bool started, exited;
        // The exit status if the process exited, otherwise the number of the signal that ended it:
        // the shell that kills itself gives 9.
        int code;
    };
    const Case cases[] = {
        {{"/bin/sh", "-c", "echo out; echo err >&2"}, true, true, 0},
        {{"/bin/sh", "-c", "exit 3"}, true, true, 3},
        {{"/bin/sh", "-c", "kill -KILL $$"}, true, false, 9},
        {{(dir / "no-such-program").string()}, false, false, 0},
        // The argument reaches the program as it is: no shell reads it.
        {{"/bin/echo", "$HOME; rm -rf /"}, true, true, 0},
    };
    std::vector<WorkerJob> jobs;
    // The null function makes the pool run the arguments as a program. Output and error go to
    // files named after the job's index, which the checks at the end read.
    for (size_t i = 0; i < std::size(cases); ++i)
        jobs.push_back({cases[i].arguments, (dir / (std::to_string(i) + ".out")).string(),
                        (dir / (std::to_string(i) + ".err")).string(), nullptr});
    // Sized before the run because the callbacks store by job index, and jobs may finish in
    // another order than they started.
    std::vector<WorkerEnd> ends(jobs.size());
    std::vector<bool> seen(jobs.size(), false);
    std::vector<size_t> startOrder;
    WorkerEvents events;
    events.started = [&](size_t job) { startOrder.push_back(job); };
    events.finished = [&](size_t job, const WorkerEnd& end) {
        // Each job must finish once, including the one whose program does not exist; seen is
        // checked again after the run to find jobs that were not reported.
        EXPECT_FALSE(seen[job]) << "job " << job << " finished twice";
        seen[job] = true;
        ends[job] = end;
    };
    ASSERT_EQ(runWorkerJobs(jobs, 2, events), 0);
    // Jobs start in list order. Job 3 is in the list although its program cannot be started, so
    // the started event tells of the attempt, not of its success.
    EXPECT_EQ(startOrder, (std::vector<size_t>{0, 1, 2, 3, 4}));
    for (size_t i = 0; i < jobs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(seen[i]);
        EXPECT_EQ(ends[i].started, cases[i].started);
        // Without a process there is no exit status or signal to compare.
        if (!cases[i].started) continue;
        EXPECT_EQ(ends[i].exited, cases[i].exited);
        EXPECT_EQ(ends[i].code, cases[i].code);
    }
    const auto text = [](const fs::path& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(text(dir / "0.out"), "out\n");
    EXPECT_EQ(text(dir / "0.err"), "err\n");
    EXPECT_EQ(text(dir / "4.out"), "$HOME; rm -rf /\n");
}

TEST(WorkerPool, FunctionsRunInForkedChildrenLikePrograms) {
    const fs::path dir = freshFolder("worker-pool-fork");
    // Output this process has buffered but not written must not be written again by a child.
    testing::internal::CaptureStdout();
    // There is no newline or flush, so the text is still in the stdio buffer when the pool forks,
    // and each child inherits a copy of it.
    std::printf("buffered in the parent ");
    struct Case {
        std::function<int()> run;
        bool exited;
        int code;
        const char* out;
        const char* err;
    };
    // The function's return value becomes the exit code. The second case prints without a newline,
    // so its text reaches the file only if the child flushes its own output before it ends.
    const Case cases[] = {
        {[] { std::printf("out\n"); std::fprintf(stderr, "err\n"); return 0; }, true, 0, "out\n", "err\n"},
        {[] { std::printf("unflushed"); return 3; }, true, 3, "unflushed", ""},
        {[] { raise(SIGKILL); return 0; }, false, SIGKILL, "", ""},
        // The parent blocks SIGTERM while it waits; the child gets the default action back.
        {[] { raise(SIGTERM); return 0; }, false, SIGTERM, "", ""},
    };
    std::vector<WorkerJob> jobs;
    // With a function set, the arguments are just a label: there is no program called "function
    // 0".
    for (size_t i = 0; i < std::size(cases); ++i)
        jobs.push_back({{"function " + std::to_string(i)}, (dir / (std::to_string(i) + ".out")).string(),
                        (dir / (std::to_string(i) + ".err")).string(), cases[i].run});
    std::vector<WorkerEnd> ends(jobs.size());
    WorkerEvents events;
    // The started event is left unset; the pool must do without it.
    events.finished = [&](size_t job, const WorkerEnd& end) { ends[job] = end; };
    ASSERT_EQ(runWorkerJobs(jobs, 2, events), 0);
    std::fflush(stdout);
    // The parent's text must appear once, and nothing the children printed may be mixed in with
    // it.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "buffered in the parent ");
    const auto text = [](const fs::path& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (size_t i = 0; i < jobs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(ends[i].started);
        EXPECT_EQ(ends[i].exited, cases[i].exited);
        EXPECT_EQ(ends[i].code, cases[i].code);
        EXPECT_EQ(text(dir / (std::to_string(i) + ".out")), cases[i].out);
        EXPECT_EQ(text(dir / (std::to_string(i) + ".err")), cases[i].err);
    }
}

// GoogleTest runs suites whose names end in DeathTest ahead of the others, which suits tests that
// fork.
TEST(WorkerPoolDeathTest, HeldSignalsTakeEffectOnlyOnceReleased) {
    // The held interrupt neither stops the step nor is lost: the step ends,
    // then the signal ends the process.
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        // The block runs in a child process. Its inner scope ends the hold, and the pending signal
        // must strike there. Were the signal not held, "step ended" would be missing from the
        // error output; were it lost, the child would reach exit(0) and not count as killed by the
        // signal.
        EXPECT_EXIT(
            {
                {
                    HeldSignals held;
                    raise(signal);
                    std::fprintf(stderr, "step ended\n");
                }
                std::fprintf(stderr, "went on\n");
                std::exit(0);
            },
            testing::KilledBySignal(signal), "step ended");
    }
}

TEST(BatchOutcome, WhatBecameOfAMapFromItsWorker) {
    MapOutcome ok;
    // The record's file differs from the path m.SC2Map handed to workerOutcome below, so the
    // checks can tell which of the two was used.
    ok.file = "a.SC2Map";
    ok.ok = true;
    ok.mapName = "A";
    // Both records are written by outcomeText itself, so the test also covers reading back what a
    // worker writes.
    const std::string okRecord = outcomeText(ok);
    const std::string loadFailed = outcomeText(failedOutcome("m.SC2Map", "the map could not be loaded"));
    // Two warnings, to show that the first one is quoted, without its "Warning: " prefix. For a
    // worker that ended with an error status, the last error is quoted instead.
    const std::string messages = "Warning: Could not open map MPQ archive file m.SC2Map\nWarning: later\n";
    struct Case {
        const char* what;
        std::string record;
        WorkerEnd end;
        std::string messages;
        bool ok;
        std::string reason;
    };
    const Case cases[] = {
        {"analysed", okRecord, {true, true, 0}, "Warning: a resource\n", true, ""},
        {"failed, with its first warning", loadFailed, {true, true, 0}, messages, false,
         "the map could not be loaded (Could not open map MPQ archive file m.SC2Map)"},
        {"ended by a broken contract: its last error", "", {true, true, 255},
         "Warning: w\nError: first\nError: Heap underflow.\n", false,
         "the analysis ended with exit status 255 (Heap underflow.)"},
        {"killed", "", {true, false, 9}, "", false, "the analysis was stopped by signal 9"},
        {"no process", "", {false, false, 0}, "", false, "its worker process could not be started"},
        {"a record but a failed exit counts as failed", okRecord, {true, true, 1}, "", false,
         "the analysis ended with exit status 1"},
        {"exit 0 without a record", "", {true, true, 0}, "", false, "the analysis left no result"},
    };
    for (const Case& c : cases) {
        const MapOutcome outcome = workerOutcome("m.SC2Map", c.record, c.end, c.messages);
        EXPECT_EQ(outcome.ok, c.ok) << c.what;
        EXPECT_EQ(outcome.reason, c.reason) << c.what;
        // A worker that left no record (or failed) broke; a map that failed to load did not.
        EXPECT_EQ(outcome.workerBroke, !c.ok && c.record != loadFailed) << c.what;
        // An analysed map keeps what its record says; a failed one without a record is named by its path.
        EXPECT_EQ(outcome.mapName, c.ok ? "A" : "") << c.what;
        // A good record followed by exit status 1 is dropped as a whole: the map name stays empty
        // and the file is the path that was asked for, not a.SC2Map.
        EXPECT_EQ(outcome.file, c.ok ? "a.SC2Map" : "m.SC2Map") << c.what;
    }
}
