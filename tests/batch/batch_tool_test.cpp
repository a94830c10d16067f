// tessary-batch as a user runs it: from a working folder holding the
// delivered configuration files, on generated and real maps, reading back
// the CSV tables it writes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/batch/csv_reading.h"

namespace fs = std::filesystem;

namespace {

/// A working folder with the delivered configuration, an output.txt naming
/// `out` and the given options, and optionally a to-analyze.txt.
struct BatchFolder {
    fs::path work, out;

    explicit BatchFolder(const std::string& name, const std::vector<std::string>& options = {"writeCSVpermap",
                                                                                             "writeCSVaggr"}) {
        work = fs::path(testing::TempDir()) / ("batch-" + name);
        fs::remove_all(work);
        fs::create_directories(work);
        out = work / "out";
        for (const char* file : {"constants.txt", "colors.txt", "footprints.txt", "locales.txt"})
            if (fs::exists(fs::path(TESSARY_RUNTIME_DIR) / file))
                fs::copy_file(fs::path(TESSARY_RUNTIME_DIR) / file, work / file);
        std::ofstream output(work / "output.txt");
        output << "path = " << out.string() << "/\n";
        for (const std::string& option : options) output << option << "\n";
    }

    /// Runs the tool with the arguments; returns its exit status, output in `log`.
    int run(const std::string& arguments, std::string& log) const {
        const fs::path logFile = work / "batch.log";
        const std::string command = "cd \"" + work.string() + "\" && \"" TESSARY_BATCH "\" " + arguments + " > \"" +
                                    logFile.string() + "\" 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(logFile);
        std::stringstream text;
        text << in.rdbuf();
        log = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    CsvTable table(const std::string& name) const { return readCsvTable((out / name).string()); }
};

std::string sampleMap(const fs::path& file) {
    fs::create_directories(file.parent_path());
    const std::string command = "\"" MAKE_SAMPLE_MAP "\" \"" + file.string() + "\" > /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return file.string();
}

float number(const std::map<std::string, std::string>& row, const std::string& column) {
    return std::stof(row.at(column));
}

}  // namespace

TEST(BatchTool, RealMapsHaveTheirKnownLayout) {
    struct RealMap {
        const char* file;
        size_t minBases, maxBases;
        bool hasThirds;  ///< Simple64 has only a main and a natural per player
    };
    const RealMap maps[] = {{"Simple64.SC2Map", 4, 4, false}, {"PylonAIE.SC2Map", 11, 17, true}};
    std::string arguments;
    for (const RealMap& m : maps) {
        const fs::path file = fs::path(TESSARY_MAPS_DIR) / m.file;
        if (!fs::exists(file)) GTEST_SKIP() << "Real map " << file << " is absent; skipping the real-map checks.";
        arguments += " \"" + file.string() + "\"";
    }
    BatchFolder folder("real");
    std::string log;
    ASSERT_EQ(folder.run(arguments, log), 0) << log;

    const CsvTable summary = folder.table("maps.csv");
    ASSERT_EQ(summary.rows.size(), 2u) << log;
    for (size_t i = 0; i < 2; ++i) {
        const RealMap& m = maps[i];
        const auto& row = summary.rows[i];
        SCOPED_TRACE(m.file);
        const size_t bases = std::stoul(row.at("bases"));
        EXPECT_GE(bases, m.minBases);
        EXPECT_LE(bases, m.maxBases);
        EXPECT_EQ(row.at("start_locations"), "2");
        EXPECT_FALSE(row.at("min_rush_ground").empty());

        const std::string name = row.at("file_safe_name");
        const CsvTable starts = folder.table(name + "-starts.csv");
        ASSERT_EQ(starts.rows.size(), 2u);
        for (const auto& start : starts.rows) {
            SCOPED_TRACE(start.at("start"));
            ASSERT_FALSE(start.at("main_x").empty());
            EXPECT_FALSE(start.at("natural_x").empty());
            if (m.hasThirds) {
                EXPECT_FALSE(start.at("third_x").empty());
            }
            const float dx = number(start, "main_x") - number(start, "x");
            const float dy = number(start, "main_y") - number(start, "y");
            EXPECT_LE(std::sqrt(dx * dx + dy * dy), 3.0f);
        }

        const CsvTable distances = folder.table(name + "-distances.csv");
        int mainPairs = 0;
        for (const auto& d : distances.rows) {
            if (d.at("from_kind") != "main" || d.at("to_kind") != "main") continue;
            ++mainPairs;
            EXPECT_FALSE(d.at("ground").empty()) << d.at("from") << " to " << d.at("to");
            EXPECT_GE(number(d, "ground"), number(d, "air"));
            EXPECT_NEAR(number(d, "ground_seconds"), number(d, "ground") / 2.8125f, 0.051f);
        }
        EXPECT_EQ(mainPairs, 2);
    }
}

TEST(BatchTool, FailedMapsGetTheirRowAndMakeTheRunFail) {
    BatchFolder folder("failures");
    const std::string sample = sampleMap(folder.work / "maps" / "sample.SC2Map");
    // --out overrides the path of output.txt.
    const fs::path elsewhere = folder.work / "elsewhere";
    std::string log;
    const int status = folder.run("--out \"" + elsewhere.string() + "\" missing.SC2Map notes.txt \"" + sample + "\"", log);
    EXPECT_EQ(status, 1) << log;
    EXPECT_NE(log.find("Analysed 1 of 3 maps"), std::string::npos) << log;
    // The summary is the last line and names both failures.
    const std::string last = log.substr(log.rfind('\n', log.size() - 2) + 1);
    EXPECT_NE(last.find("missing.SC2Map failed"), std::string::npos) << log;
    EXPECT_NE(last.find("notes.txt failed"), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(folder.out / "maps.csv"));

    const CsvTable summary = readCsvTable((elsewhere / "maps.csv").string());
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

TEST(BatchTool, MapListAndOutputOptionsComeFromTheConfiguration) {
    BatchFolder folder("list", {"writeCSVaggr"});
    const fs::path maps = folder.work / "maps";
    sampleMap(maps / "b" / "deep.SC2Map");
    sampleMap(maps / "a.SC2Map");
    std::ofstream(folder.work / "to-analyze.txt") << "r " << maps.string() << "\n";
    std::string log;
    ASSERT_EQ(folder.run("", log), 0) << log;
    const CsvTable summary = folder.table("maps.csv");
    ASSERT_EQ(summary.rows.size(), 2u) << log;
    EXPECT_EQ(summary.rows[0].at("file"), (maps / "a.SC2Map").string());
    EXPECT_EQ(summary.rows[1].at("file"), (maps / "b" / "deep.SC2Map").string());
    // The second analysis of the same map name gets a numbered file name.
    EXPECT_EQ(summary.rows[1].at("file_safe_name"), "TessarySample2");
    EXPECT_FALSE(fs::exists(folder.out / "TessarySample-starts.csv"));
}

TEST(BatchTool, NothingToDoIsSaidPlainly) {
    BatchFolder folder("empty");
    std::string log;
    EXPECT_NE(folder.run("", log), 0);
    EXPECT_NE(log.find("No maps to analyse"), std::string::npos) << log;
    EXPECT_EQ(folder.run("--help", log), 0);
    EXPECT_NE(log.find("to-analyze.txt"), std::string::npos) << log;
    EXPECT_NE(log.find("--jobs"), std::string::npos) << log;
    EXPECT_EQ(folder.run("--version", log), 0);
    EXPECT_EQ(log.rfind("tessary-batch ", 0), 0u) << log;
    EXPECT_NE(folder.run("--jobs 0 x.SC2Map", log), 0) << log;
}
