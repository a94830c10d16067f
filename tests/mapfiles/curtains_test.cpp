// Curtains keep structures off the cell under them, decorations of the
// delivered footprint table block theirs, and objects of a kind without any
// footprint are reported once per kind, as a warning with their count.
#include <gtest/gtest.h>

#include <sstream>

#include "config/config_tables.h"
#include "log/log.h"
#include "tests/mapfiles/mapfiles_test_support.h"

namespace {

const char kOpen[] = "1111111";
const char kUnbuildable[] = "1111100";  // walkable, no structure
const char kBlocked[] = "0000000";

size_t linesContaining(const std::string& text, const std::string& part) {
    std::istringstream lines(text);
    size_t count = 0;
    for (std::string line; std::getline(lines, line);) count += line.find(part) != std::string::npos;
    return count;
}

TEST(Curtains, CurtainsDecorationsAndUnknownKinds) {
    ConfigTables user;
    readFootprintsFile(TESSARY_RUNTIME_SOURCE_DIR, user);
    // An empty entry leaves the curtain rule in force; an entry with cells replaces it.
    user.footprints["doodad"]["EmptyEntryCurtain"] = {};
    user.footprints["nobuild"]["WideCurtain"] = {2, 0};

    MapSpec layout(32, 32);
    for (int i = 0; i < 6; ++i)  // a diagonal lane of curtains on open ground
        layout.doodads.push_back({"MarSaraCurtain", 4.5f + (float)i, 4.5f + (float)i, 0.3f, {}});
    layout.doodads.push_back({"EmptyEntryCurtain", 12.5f, 20.5f, std::nullopt, {}});
    layout.doodads.push_back({"WideCurtain", 20.5f, 20.5f, std::nullopt, {}});
    layout.doodads.push_back({"TyphonTree", 25.5f, 5.5f, 1.0f, {}});
    layout.doodads.push_back({"Purifier_Warp_In_Pad", 27.5f, 9.5f, std::nullopt, {}});
    for (int i = 0; i < 50; ++i)
        layout.doodads.push_back({"MysteryDecoration", 2.5f + (float)(i % 25), 27.5f + (float)(i / 25), 0.5f, {}});
    layout.units.push_back({"MysteryUnit", 16.0f, 12.0f, std::nullopt, std::nullopt});

    errorSink().kept.clear();
    int result = 0;
    testing::internal::CaptureStderr();
    const auto map = loadSpec(layout, "curtains.SC2Map", result, &user);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(result, 0);

    for (int i = 0; i < 6; ++i) EXPECT_EQ(cellFlagText(*map, 4 + i, 4 + i), kUnbuildable) << "curtain " << i;
    EXPECT_EQ(cellFlagText(*map, 5, 4), kOpen) << "beside the lane";
    EXPECT_EQ(cellFlagText(*map, 12, 20), kUnbuildable) << "a curtain with an empty entry";
    EXPECT_EQ(cellFlagText(*map, 20, 20), kOpen) << "a curtain whose entry has cells covers those instead";
    EXPECT_EQ(cellFlagText(*map, 22, 20), kUnbuildable);
    EXPECT_EQ(cellFlagText(*map, 25, 5), kBlocked) << "a blocking decoration";
    EXPECT_EQ(cellFlagText(*map, 27, 9), kUnbuildable) << "a warp-in pad";
    EXPECT_EQ(cellFlagText(*map, 2, 27), kOpen) << "an unknown kind covers nothing";

    EXPECT_TRUE(errorSink().kept.empty()) << errorSink().kept.front();
    EXPECT_EQ(linesContaining(err, "no footprint"), 2u) << err;
    EXPECT_EQ(linesContaining(err, "Warning: 50 placed objects of kind \"MysteryDecoration\" have no footprint; they "
                                   "cover no cells."),
              1u)
        << err;
    EXPECT_EQ(linesContaining(err, "Warning: 1 placed object of kind \"MysteryUnit\" has no footprint; it covers no "
                                   "cells."),
              1u)
        << err;
    EXPECT_EQ(linesContaining(err, "Curtain"), 0u) << "curtains are covered by their rule";
    userConfig = ConfigTables();
}

}  // namespace
