// tessary-batch as a user runs it: from a working folder holding the
// delivered configuration files, on generated and real maps, reading back
// the CSV tables it writes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <map>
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

TEST(BatchTool, FailedMapsAreSkippedAndMakeTheRunFail) {
    BatchFolder folder("failures");
    const std::string sample = sampleMap(folder.work / "maps" / "sample.SC2Map");
    std::string log;
    const int status = folder.run("missing.SC2Map notes.txt \"" + sample + "\"", log);
    EXPECT_NE(status, 0) << log;
    EXPECT_NE(log.find("missing.SC2Map"), std::string::npos) << log;
    EXPECT_NE(log.find("notes.txt"), std::string::npos) << log;
    EXPECT_NE(log.find("Analysed 1 of 3 maps"), std::string::npos) << log;

    const CsvTable summary = folder.table("maps.csv");
    ASSERT_EQ(summary.rows.size(), 1u);
    EXPECT_EQ(summary.rows[0].at("map"), "Tessary Sample");
    EXPECT_EQ(summary.rows[0].at("file"), sample);
    EXPECT_EQ(summary.rows[0].at("playable_width"), "128");
    EXPECT_EQ(summary.rows[0].at("bases"), "13");
    EXPECT_EQ(folder.table("TessarySample-starts.csv").rows.size(), 4u);
    // 4 x 3 main-to-main pairs, and each main to its natural and third.
    EXPECT_EQ(folder.table("TessarySample-distances.csv").rows.size(), 12u + 8u);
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
}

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
    ASSERT_EQ(std::sscanf(header.c_str(), "# tessary grid 1: %d %d %d %d", &width, &height, &left, &bottom), 4) << header;
    EXPECT_EQ(width, 128);
    std::map<std::string, std::vector<std::string>> layers;
    const char* const names[] = {"GroundNoDestructibles", "Ground", "CWalkNoDestructibles", "CWalk",
                                 "GroundNoResources", "Buildable", "BuildableMain"};
    for (const char* name : names) {
        std::string line;
        ASSERT_TRUE(std::getline(grid, line));
        ASSERT_EQ(line, std::string("layer ") + name);
        for (int r = 0; r < height; ++r) {
            ASSERT_TRUE(std::getline(grid, line));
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
    float minerals = 0.0f, gas = 0.0f;
    for (size_t b = 0; b < bases.rows.size(); ++b) {
        const auto& row = bases.rows[b];
        EXPECT_EQ(row.at("base"), std::to_string(b));
        EXPECT_GT(std::stoi(row.at("resources")), 0);
        minerals += number(row, "minerals");
        gas += number(row, "gas");
        const int cx = (int)std::floor(number(row, "x")) - left, cy = (int)std::floor(number(row, "y")) - bottom;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                EXPECT_EQ(layers["BuildableMain"][(size_t)(height - 1 - (cy + dy))][(size_t)(cx + dx)], '1')
                    << "base " << b << " cell " << dx << "," << dy;
    }
    EXPECT_EQ(minerals, number(summary.rows.at(0), "minerals"));
    EXPECT_EQ(gas, number(summary.rows.at(0), "gas"));
}
