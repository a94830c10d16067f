// The batch tool's parts: CSV text, the map list, the output settings, the
// rows of one analysed map, the HTML escapes, the outcome records and their
// publication, and the worker processes.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "analysis/analysis_steps.h"
#include "report/csv.h"
#include "batch/map_list.h"
#include "report/map_outcome.h"
#include "batch/publish.h"
#include "report/csv_tables.h"
#include "report/html.h"
#include "batch/worker_pool.h"
#include "mapfiles/map_archive.h"
#include "report/grid_export.h"
#include "tests/analysis/grid_fixture.h"
#include "tests/support/csv_reading.h"

namespace fs = std::filesystem;

namespace {

fs::path freshFolder(const std::string& name) {
    fs::path dir = fs::path(testing::TempDir()) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

}  // namespace

TEST(BatchCsv, FieldsAreQuotedOnlyWhenNeeded) {
    struct Case {
        const char* text;
        const char* field;
    };
    const Case cases[] = {
        {"12 o'clock", "12 o'clock"}, {"", ""},          {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""}, {"two\nlines", "\"two\nlines\""}, {"cr\r", "\"cr\r\""},
    };
    for (const Case& c : cases) EXPECT_EQ(csvField(c.text), c.field) << c.text;
    EXPECT_EQ(csvRow({"a", "b,c", ""}), "a,\"b,c\",\r\n");
    // What is written reads back unchanged.
    const std::vector<std::string> fields = {"Map, \"The\" One", "x\r\ny", ""};
    EXPECT_EQ(parseCsv(csvRow(fields)), (std::vector<std::vector<std::string>>{fields}));
}

TEST(BatchCsv, NumbersUseOneDecimalAndUnreachableIsEmpty) {
    EXPECT_EQ(csvDecimal(31.25f), "31.2");  // round half to even of the binary value
    EXPECT_EQ(csvDecimal(31.3f / 2.8125f), "11.1");
    EXPECT_EQ(csvDecimal(-1.0f), "-1.0");
    EXPECT_EQ(csvDistance(0.0f), "0.0");
    EXPECT_EQ(csvDistance(8999999.0f), "8999999.0");
    EXPECT_EQ(csvDistance(kUnreachable), "");
    EXPECT_EQ(csvInteger(150000), "150000");
}

TEST(BatchCsv, WriteFileAndFailOnAMissingFolder) {
    const fs::path dir = freshFolder("batch-csv");
    ASSERT_EQ(writeCsvFile((dir / "t.csv").string(), {"a", "b"}, {{"1", "x,y"}, {"2", ""}}), 0);
    const CsvTable table = readCsvTable((dir / "t.csv").string());
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].at("b"), "x,y");
    EXPECT_EQ(table.rows[1].at("b"), "");
    EXPECT_EQ(writeCsvFile((dir / "missing" / "t.csv").string(), {"a"}, {}), -1);
}

TEST(BatchMaps, FoldersAreSearchedRecursivelyInSortedOrder) {
    const fs::path dir = freshFolder("batch-maps");
    touch(dir / "b" / "deep" / "z.SC2Map");
    touch(dir / "b" / "a.s2ma");
    touch(dir / "a.SC2Map");
    touch(dir / "c.sc2map");      // endings are case-sensitive
    touch(dir / "d.SC2Map.bak");
    touch(dir / "notes.txt");
    std::vector<std::string> maps = {"first.SC2Map"};
    ASSERT_TRUE(collectMapsUnder(dir.string(), maps));
    EXPECT_EQ(maps, (std::vector<std::string>{"first.SC2Map", (dir / "a.SC2Map").string(),
                                              (dir / "b" / "a.s2ma").string(),
                                              (dir / "b" / "deep" / "z.SC2Map").string()}));
    EXPECT_FALSE(collectMapsUnder((dir / "nowhere").string(), maps));

    ConfigTables user;
    user.toAnalyze = {"one.SC2Map", "two.s2ma"};
    user.toAnalyzeR = {(dir / "b" / "deep").string(), (dir / "nowhere").string()};
    std::vector<std::string> unreadable;
    EXPECT_EQ(mapsToAnalyze(user, unreadable),
              (std::vector<std::string>{"one.SC2Map", "two.s2ma", (dir / "b" / "deep" / "z.SC2Map").string()}));
    EXPECT_EQ(unreadable, (std::vector<std::string>{(dir / "nowhere").string()}));
}

TEST(BatchMaps, OutputFolderAndOptions) {
    ConfigTables user, builtin;
    EXPECT_EQ(outputDirectory(user), ".");
    user.outputPath = "out\\maps";  // as output.txt stores "out/maps/"
    EXPECT_EQ(outputDirectory(user), "out/maps");
    user.outputPath = "\\tmp\\reports";
    EXPECT_EQ(outputDirectory(user), "/tmp/reports");

    builtin.enabledOutputs = {"writeCSVpermap", "writeCSVaggr"};
    user.enabledOutputs = {"renderTerrain"};
    EXPECT_EQ(enabledOutputs(user, builtin), builtin.enabledOutputs);  // no output.txt read
    user.hasOutputSettings = true;
    EXPECT_EQ(enabledOutputs(user, builtin), user.enabledOutputs);
    user.enabledOutputs.clear();  // an output.txt without options switches everything off
    EXPECT_TRUE(enabledOutputs(user, builtin).empty());
}

TEST(BatchReport, RowsOfAnAnalysedGrid) {
    // Two start locations on either side of a one-level cliff (cliff walkers
    // only); each has its main base, the second one also a natural.
    auto rows = filledRows(60, 20, '.');
    fillRect(rows, 30, 0, 30, 19, 'c');
    auto map = makeGrid(rows);
    map->mapName = "Grid, \"test\"";
    map->fileSafeName = "Gridtest";
    addStart(*map, 10.5f, 10.5f);
    addStart(*map, 50.5f, 10.5f);
    std::snprintf(map->startLocations[0].label, 12, "9 o'clock");
    std::snprintf(map->startLocations[1].label, 12, "3 o'clock");
    for (float x : {10.5f, 50.5f, 45.5f}) {
        Base b;
        b.location = MapPoint::fromMap(x, 10.5f);
        b.influence = {50.0f, 50.0f};
        map->bases.push_back(b);
    }
    map->startLocations[0].mainBase = 0;
    map->startLocations[1].mainBase = 1;
    map->startLocations[1].naturalBase = 2;
    map->startLocations[1].mainChoke = MapPoint::fromMap(40.25f, 10.5f);
    map->totalMinerals = 3000.0f;

    const MapReport report = buildMapReport(*map, "maps/grid.SC2Map");
    ASSERT_EQ(report.starts.size(), 2u);
    EXPECT_EQ(report.starts[0], (std::vector<std::string>{"9 o'clock", "10.5", "10.5", "10.5", "10.5", "50.0", "", "",
                                                           "", "", "", "", "", ""}));
    EXPECT_EQ(report.starts[1][6], "45.5");
    EXPECT_EQ(report.starts[1][12], "40.2");
    ASSERT_EQ(report.starts[1].size(), kStartsHeader.size());

    // Per start: its main to the other main, then to its natural and third.
    ASSERT_EQ(report.distances.size(), 6u);
    EXPECT_EQ(report.distances[0], (std::vector<std::string>{"9 o'clock", "main", "3 o'clock", "main", "", "40.0",
                                                              "40.0", "", "10.7", "68.3"}));
    EXPECT_EQ(report.distances[1], (std::vector<std::string>{"9 o'clock", "main", "9 o'clock", "nat", "", "", "", "",
                                                              "", ""}));
    EXPECT_EQ(report.distances[4][3], "nat");
    EXPECT_EQ(report.distances[4][4], "5.0");
    EXPECT_EQ(report.distances[5][3], "3rd");

    EXPECT_EQ(report.summary, (std::vector<std::string>{"Grid, \"test\"", "maps/grid.SC2Map", "Gridtest", "60", "20",
                                                         "2", "3", "3000", "0", "", "", "", ""}));
}

TEST(BatchHtml, MapTextIsEscapedAndFileNamesAreEncoded) {
    EXPECT_EQ(htmlEscape("<b>Fair & \"Square\" 'map'</b>"),
              "&lt;b&gt;Fair &amp; &quot;Square&quot; &#39;map&#39;&lt;/b&gt;");
    // '#', '%', '?' and quotes would cut or bend a link; bytes of UTF-8 names are kept, encoded.
    EXPECT_EQ(urlEscape("King'sCove#1%?.html"), "King%27sCove%231%25%3F.html");
    EXPECT_EQ(urlEscape("Größe-2_a.b~"), "Gr%C3%B6%C3%9Fe-2_a.b~");
}

TEST(BatchPublish, FinalStemsStayInsideTheFolderAndAreUnique) {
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
    for (const Case& c : cases) EXPECT_EQ(finalStem(c.worker), c.stem) << c.worker;
    usedFileNames.clear();
}

TEST(BatchOutcome, RecordsSurviveTheirTextAndBrokenTextFails) {
    MapOutcome sent;
    sent.file = "maps/a \"b\".SC2Map";
    sent.ok = true;
    sent.mapName = "Name \xff with a bad byte";
    sent.fileSafeName = "Name";
    sent.summary = {"Name", "maps/a.SC2Map", "Name"};
    sent.files = {"-starts.csv", "-renderSummary.png"};
    sent.report = Json{{"tessary", 1}, {"bases", Json::array()}};
    MapOutcome received;
    ASSERT_TRUE(readOutcome(outcomeText(sent), received));
    EXPECT_TRUE(received.ok);
    EXPECT_EQ(received.file, sent.file);
    EXPECT_EQ(received.mapName, "Name \xEF\xBF\xBD with a bad byte");  // replaced, not refused
    EXPECT_EQ(received.files, sent.files);
    EXPECT_EQ(received.summary, sent.summary);
    EXPECT_EQ(received.report, sent.report);
    for (const char* broken : {"", "{\"ok\": true", "[]", "{\"ok\": \"yes\"}", "{\"ok\": true, \"file\": 3}"}) {
        MapOutcome outcome;
        EXPECT_FALSE(readOutcome(broken, outcome)) << broken;
        EXPECT_FALSE(outcome.ok) << broken;
    }
}

TEST(BatchPublish, MapsRowsOfFailedAndAnalysedMaps) {
    const std::vector<std::string> failed = mapsRow(failedOutcome("x.SC2Map", "the map could not be loaded"));
    ASSERT_EQ(failed.size(), kMapsHeader.size());
    EXPECT_EQ(failed[1], "x.SC2Map");
    EXPECT_EQ(failed[failed.size() - 3], "failed");
    EXPECT_EQ(failed[failed.size() - 2], "the map could not be loaded");

    MapOutcome ok;
    ok.ok = true;
    ok.summary = std::vector<std::string>(kMapsHeader.size() - 3, "1");
    ok.report = Json{{"balance", {{"flagged", {"mainResources", "mainChokeWidth"}}}}};
    const std::vector<std::string> row = mapsRow(ok);
    ASSERT_EQ(row.size(), kMapsHeader.size());
    EXPECT_EQ(row[row.size() - 3], "ok");
    EXPECT_EQ(row.back(), "mainResources mainChokeWidth");
}

TEST(WorkerPool, JobsRunInParallelAndEndAsTheyEnded) {
    const fs::path dir = freshFolder("worker-pool");
    struct Case {
        std::vector<std::string> arguments;
        bool started, exited;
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
    for (size_t i = 0; i < std::size(cases); ++i)
        jobs.push_back({cases[i].arguments, (dir / (std::to_string(i) + ".out")).string(),
                        (dir / (std::to_string(i) + ".err")).string(), nullptr});
    std::vector<WorkerEnd> ends(jobs.size());
    std::vector<bool> seen(jobs.size(), false);
    std::vector<size_t> startOrder;
    WorkerEvents events;
    events.started = [&](size_t job) { startOrder.push_back(job); };
    events.finished = [&](size_t job, const WorkerEnd& end) {
        EXPECT_FALSE(seen[job]) << "job " << job << " finished twice";
        seen[job] = true;
        ends[job] = end;
    };
    ASSERT_EQ(runWorkerJobs(jobs, 2, events), 0);
    EXPECT_EQ(startOrder, (std::vector<size_t>{0, 1, 2, 3, 4}));
    for (size_t i = 0; i < jobs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(seen[i]);
        EXPECT_EQ(ends[i].started, cases[i].started);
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
    std::printf("buffered in the parent ");
    struct Case {
        std::function<int()> run;
        bool exited;
        int code;
        const char* out;
        const char* err;
    };
    const Case cases[] = {
        {[] { std::printf("out\n"); std::fprintf(stderr, "err\n"); return 0; }, true, 0, "out\n", "err\n"},
        {[] { std::printf("unflushed"); return 3; }, true, 3, "unflushed", ""},
        {[] { raise(SIGKILL); return 0; }, false, SIGKILL, "", ""},
        // The parent blocks SIGTERM while it waits; the child gets the default action back.
        {[] { raise(SIGTERM); return 0; }, false, SIGTERM, "", ""},
    };
    std::vector<WorkerJob> jobs;
    for (size_t i = 0; i < std::size(cases); ++i)
        jobs.push_back({{"function " + std::to_string(i)}, (dir / (std::to_string(i) + ".out")).string(),
                        (dir / (std::to_string(i) + ".err")).string(), cases[i].run});
    std::vector<WorkerEnd> ends(jobs.size());
    WorkerEvents events;
    events.finished = [&](size_t job, const WorkerEnd& end) { ends[job] = end; };
    ASSERT_EQ(runWorkerJobs(jobs, 2, events), 0);
    std::fflush(stdout);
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

TEST(WorkerPoolDeathTest, HeldSignalsTakeEffectOnlyOnceReleased) {
    // The held interrupt neither stops the step nor is lost: the step ends,
    // then the signal ends the process.
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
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
    ok.file = "a.SC2Map";
    ok.ok = true;
    ok.mapName = "A";
    const std::string okRecord = outcomeText(ok);
    const std::string loadFailed = outcomeText(failedOutcome("m.SC2Map", "the map could not be loaded"));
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
        EXPECT_EQ(outcome.file, c.ok ? "a.SC2Map" : "m.SC2Map") << c.what;
    }
}

TEST(GridExport, LayersInPathTypeOrderNorthRowFirst) {
    MapAnalysis map("", "g", "g.SC2Map");
    map.gridWidth = 3;
    map.gridHeight = 2;
    map.playableMinPoint = MapPoint::fromMap(10.0f, 20.0f);  // map cell of the grid's south-west cell
    map.cellFlags.assign(3 * 2 * kPathTypeCount, 1);
    map.cellFlags[MapAnalysis::cellTypeIndex(0, 1, 3, Ground)] = 0;        // north-west, Ground only
    map.cellFlags[MapAnalysis::cellTypeIndex(2, 0, 3, BuildableMain)] = 0;  // south-east, BuildableMain only
    const std::string text = gridExportText(map);
    EXPECT_EQ(text,
              "# tessary grid 1: 3 2 10 20\n"
              "layer GroundNoDestructibles\n111\n111\n"
              "layer Ground\n011\n111\n"
              "layer CWalkNoDestructibles\n111\n111\n"
              "layer CWalk\n111\n111\n"
              "layer GroundNoResources\n111\n111\n"
              "layer Buildable\n111\n111\n"
              "layer BuildableMain\n111\n110\n");
    // A map without cell flags (no height map) is written as all blocked.
    map.cellFlags.clear();
    EXPECT_NE(gridExportText(map).find("layer Ground\n000\n000\n"), std::string::npos);
}
