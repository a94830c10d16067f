// The three configuration levels: built-in defaults, reading all files in
// order, reloading, and the lookups through MapAnalysis.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config_test_support.h"
#include "grid/map_analysis.h"

namespace {

// Fixture for tests that work on the shared tables builtinConfig and userConfig, which the lookups
// of MapAnalysis consult. Both are emptied before and after each test, so a test sees only what it
// loads or reads itself.
class ConfigLevels : public testing::Test {
protected:
    // Clearing here as well as in TearDown covers values left by a test outside this fixture.
    void SetUp() override {
        builtinConfig = ConfigTables();
        userConfig = ConfigTables();
        initKnownNames();
    }
    // Empties the shared tables again so that later tests in the same process do not find these
    // values.
    void TearDown() override {
        builtinConfig = ConfigTables();
        userConfig = ConfigTables();
    }
    // Runs the complete reading and returns everything it wrote to stderr as one string, in order.
    // GoogleTest allows a single stderr capture at a time, so this must not be called while
    // another capture is open.
    std::string readAll(const std::string& directory) {
        testing::internal::CaptureStderr();
        readConfiguration(directory);
        return testing::internal::GetCapturedStderr();
    }
};

/// The colours the map view asks for.
const char* const kViewColors[] = {"default",    "oplo1",        "oplo2",        "oplo3",       "opmid1",
                                   "opmid2",     "opmid3",       "ophi1",        "ophi2",       "ophi3",
                                   "influence1", "influence2",   "LoSB",         "siege",       "terrainElev1",
                                   "terrainElev2", "terrainElev3", "destructable", "collapsible", "shortestPathAir",
                                   "shortestPathGround", "shortestPathCWalk", "region1", "region2", "region3",
                                   "region4", "region5", "region6", "region7", "region8", "ramp", "chokeLine", "chokeMinerals",
                                   "rampTop", "wall", "wallAddon", "wallGap", "twinCell", "twinObject", "unreachable"};

}  // namespace

TEST_F(ConfigLevels, BuiltinDefaults) {
    loadBuiltinDefaults(builtinConfig);
    EXPECT_EQ(builtinConfig.preferredLocales, knownLocales);
    // The comparison above accepts whatever order knownLocales has; this line pins enUS to the
    // front.
    EXPECT_EQ(builtinConfig.preferredLocales.front(), "enUS");
    EXPECT_TRUE(builtinConfig.hasOutputSettings);
    EXPECT_EQ(builtinConfig.enabledOutputs,
              (std::set<std::string>{"renderShortest", "renderSummary", "writeCSVaggr", "writeCSVpermap"}));
    EXPECT_TRUE(builtinConfig.footprints.empty() && builtinConfig.toAnalyze.empty() && builtinConfig.outputPath.empty());
    EXPECT_TRUE(builtinConfig.constants.intConstants.empty() && builtinConfig.constants.stringConstants.empty());

    // The complete set of float defaults, not a sample: the map comparison below also fails on a
    // constant that has no entry here, so a new default needs a new entry.
    const std::map<std::string, float> floats = {
        {"defaultMineralAmount", 1800.0f},          {"defaultGeyserAmount", 2250.0f},
        {"opennessRenderMax", 14.0f},               {"baseAvgOpennessNeighborhoodRadius", 12.0f},
        {"minInfluenceToConsiderNatOrThird", 47.0f}, {"chokeDetectionThreshold", 12.0f},
        {"chokeDetectionAgreement", 7.0f},          {"spaceInMainChokeRadius", 8.0f},
        {"influenceWeightGround", 0.7f},            {"influenceWeightCWalk", 0.1f},
        {"influenceWeightAir", 0.2f},               {"workerSpeed", 3.9375f},
        {"cliffWalkerSpeed", 5.25f},                {"flyerSpeed", 0.8204f}};
    EXPECT_EQ(builtinConfig.constants.floatConstants, floats);

    // A sample of colours, written as fractions where the value comes from a byte, such as 232 /
    // 255.
    struct Expected {
        const char* name;
        float r, g, b;
    } colors[] = {
        {"footerTxtFg", 1, 1, 1},         {"footerTxtBg", 0, 0, 0},         {"influence2", 0.5f, 0.5f, 1},
        {"terrainElev2", 0.45f, 0.45f, 0.45f}, {"LoSB", 0.3f, 0.7f, 0},     {"baseClass-third", 1, 0.7f, 0.7f},
        {"opennessLow", 232 / 255.0f, 100 / 255.0f, 25 / 255.0f},
        {"opennessHigh", 1, 176 / 255.0f, 192 / 255.0f},
    };
    for (const Expected& e : colors) {
        // Asserted before operator[], which would insert a missing name and so also raise the size
        // checked further down.
        ASSERT_EQ(builtinConfig.colors.count(e.name), 1u) << e.name;
        const Color& c = builtinConfig.colors[e.name];
        EXPECT_FLOAT_EQ(c.r, e.r) << e.name;
        EXPECT_FLOAT_EQ(c.g, e.g) << e.name;
        EXPECT_FLOAT_EQ(c.b, e.b) << e.name;
    }
    // The sum is 64. Adding or removing a built-in colour has to be matched here.
    EXPECT_EQ(builtinConfig.colors.size(), 33u + 31u);
    for (const char* name : kViewColors)
        EXPECT_EQ(builtinConfig.colors.count(name), 1u) << "the map view needs a built-in " << name;
}

// An empty directory stands for a start without any configuration file: reading is silent and the
// user level stays empty.
TEST_F(ConfigLevels, NoFilesLeavesOnlyTheBuiltinDefaults) {
    ConfigDir dir;
    EXPECT_EQ(readAll(dir.path), "");
    // The flag tells a missing output.txt apart from one that exists but sets nothing; only the
    // latter raises it.
    EXPECT_FALSE(userConfig.hasOutputSettings);
    EXPECT_TRUE(userConfig.colors.empty() && userConfig.constants.floatConstants.empty());
    EXPECT_TRUE(userConfig.preferredLocales.empty() && userConfig.footprints.empty());
    MapAnalysis map("", "m", "m.SC2Map");
    // This test never calls loadBuiltinDefaults, so finding the value shows that readConfiguration
    // fills the built-in level itself.
    EXPECT_EQ(map.floatConstant("influenceWeightAir"), 0.2f);
    EXPECT_FLOAT_EQ(map.namedColor("terrainElev1").r, 0.25f);
}

// Five files hold one bad line each, with a letter of their own. Every one gives exactly one
// warning, so the order of the warnings is the order in which those files are read.
TEST_F(ConfigLevels, FilesAreReadInTheirFixedOrder) {
    ConfigDir dir;
    // A valid entry gives no warning, so the place of this file in the order is not fixed by the
    // expected text; only its result is checked.
    dir.write("to-analyze.txt", "maps/a.SC2Map\n");
    dir.write("locales.txt", "L\n");
    dir.write("constants.txt", "C\n");
    dir.write("footprints.txt", "F\n");
    dir.write("colors.txt", "K\n");
    dir.write("output.txt", "O\n");
    // Here "@" is replaced by the directory, not by the file path, so that each warning still
    // spells out its file name.
    std::string expected = withPlace(
        "Warning: Invalid locale 'L' at @/locales.txt:1, ignoring.\n"
        "Warning: Invalid constant type 'C' at @/constants.txt:1, ignoring.\n"
        "Warning: Unknown placed object type 'F' at @/footprints.txt:1, ignoring line.\n"
        "Warning: Expected a color at @/colors.txt:1, ignoring line.\n"
        "Warning: Unrecognized output option 'O' at @/output.txt:1, ignorning line.\n",
        dir.path);
    EXPECT_EQ(readAll(dir.path), expected);
    EXPECT_EQ(userConfig.toAnalyze, std::vector<std::string>{"maps/a.SC2Map"});
    // True although the only line of output.txt was rejected: the existence of the file counts,
    // not its content.
    EXPECT_TRUE(userConfig.hasOutputSettings);
}

TEST_F(ConfigLevels, WarningsNameTheDirectorySlashFile) {
    // The program reads from "." at start-up and on reload.
    ConfigDir dir;
    dir.write("colors.txt", "\n\n\n\n\n\nc\n");
    // The directory is joined to the file name as it stands. A trailing "/." therefore has to
    // appear in the warning as "/./" and must not be tidied away.
    std::string err = readCapturingWarnings(readColorsFile, dir.path + "/.", userConfig);
    EXPECT_EQ(err, withPlace("Warning: Expected a color at @/./colors.txt:7, ignoring line.\n", dir.path));
}

// Reads the same directory twice without clearing the tables in between. Constants, colours and
// output settings are overwritten with a warning, plain path entries pile up, and user locales and
// footprints keep their first state in silence.
TEST_F(ConfigLevels, ReloadWarnsAboutRedefinitionsAndAppendsLists) {
    ConfigDir dir;
    dir.write("to-analyze.txt", "a.SC2Map\n");
    dir.write("locales.txt", "frFR\nenUS\n");
    dir.write("constants.txt", "float influenceWeightAir = 0.5\nint n = 3\n");
    dir.write("footprints.txt", "unit A\n{\n1 1\n}\n");
    dir.write("colors.txt", "c = 0x112233\n");
    dir.write("output.txt", "path = out\nrenderBases\n");
    // Silence here matters for the second half: it shows that the later warnings come from reading
    // again and not from the file contents.
    EXPECT_EQ(readAll(dir.path), "") << "a first reading of valid files is silent";

    dir.write("footprints.txt", "unit A\n{\n7 7\n}\n");  // an edit takes effect only after a restart
    // No line is expected for to-analyze.txt, locales.txt or footprints.txt, whose readers accept
    // repeated entries without a word.
    std::string expected = withPlace(
        "Warning: Constant 'influenceWeightAir' being redefined at @/constants.txt:1.\n"
        "Warning: Constant 'n' being redefined at @/constants.txt:2.\n"
        "Warning: Color 'c' being redefined at @/colors.txt:1.\n"
        "Warning: Output path being redefined at @/output.txt:1.\n"
        "Warning: Output option 'renderBases' redefined at @/output.txt:2.\n",
        dir.path);
    EXPECT_EQ(readAll(dir.path), expected);

    // Entries are appended without a check for duplicates, so one path read twice is listed twice.
    EXPECT_EQ(userConfig.toAnalyze, (std::vector<std::string>{"a.SC2Map", "a.SC2Map"}));
    // Unlike the path list, codes already present are not added again.
    EXPECT_EQ(userConfig.preferredLocales, (std::vector<std::string>{"frFR", "enUS"}));
    // The block edited to 7 7 has no effect, because the first definition wins across readings
    // too.
    EXPECT_EQ(userConfig.footprints["unit"]["A"], (Footprint{1, 1}));
    // The built-in locale list is appended again; its first occurrences keep their order.
    ASSERT_EQ(builtinConfig.preferredLocales.size(), 2 * knownLocales.size());
    // Relies on the size assertion above: std::equal takes as many elements from the second list
    // as knownLocales has, whatever the real length of that list.
    EXPECT_TRUE(std::equal(knownLocales.begin(), knownLocales.end(), builtinConfig.preferredLocales.begin()));
    MapAnalysis map("", "m", "m.SC2Map");
    // The user's 0.5 must still hide the built-in 0.2 after the defaults have been loaded a second
    // time.
    EXPECT_EQ(map.floatConstant("influenceWeightAir"), 0.5f);
}

// The search goes from the map's own table to the user's and then to the built-in one. Values are
// put in from the weakest level to the strongest, so each step has to change the answer: 12, then
// 10, then 8.
TEST_F(ConfigLevels, LookupsTakeTheFirstLevelThatHoldsTheName) {
    loadBuiltinDefaults(builtinConfig);
    // Created once, before the user values are set. Later changes to the shared tables must still
    // show, so lookups have to read them at call time.
    MapAnalysis map("", "m", "m.SC2Map");
    EXPECT_EQ(map.floatConstant("chokeDetectionThreshold"), 12.0f);
    userConfig.constants.floatConstants["chokeDetectionThreshold"] = 10.0f;
    EXPECT_EQ(map.floatConstant("chokeDetectionThreshold"), 10.0f);
    map.mapConfig.constants.floatConstants["chokeDetectionThreshold"] = 8.0f;
    EXPECT_EQ(map.floatConstant("chokeDetectionThreshold"), 8.0f);
    // Only the float map of a level counts.
    map.mapConfig.constants.intConstants["influenceWeightAir"] = 5;
    userConfig.constants.stringConstants["influenceWeightAir"] = "5";
    // The int 5 at map level and the string "5" at user level are both passed over, and the search
    // goes on to the built-in 0.2.
    EXPECT_EQ(map.floatConstant("influenceWeightAir"), 0.2f);
    // A name without a built-in value is still found if a higher level defines it.
    userConfig.constants.floatConstants["onlyUser"] = 3.0f;
    EXPECT_EQ(map.floatConstant("onlyUser"), 3.0f);

    // Each level is recognised by a channel of its own: red 1 for built-in, green 0.5 for the
    // user, blue 0.25 for the map.
    EXPECT_FLOAT_EQ(map.namedColor("siege").r, 1.0f);
    userConfig.colors["siege"] = Color{0.0f, 0.5f, 0.0f};
    EXPECT_FLOAT_EQ(map.namedColor("siege").g, 0.5f);
    map.mapConfig.colors["siege"] = Color{0.0f, 0.0f, 0.25f};
    EXPECT_FLOAT_EQ(map.namedColor("siege").b, 0.25f);
    // Equal addresses prove that the caller gets the stored entry itself, not a copy.
    EXPECT_EQ(&map.namedColor("siege"), &map.mapConfig.colors["siege"]) << "the colour is returned by reference";
}

using ConfigLevelsDeathTest = ConfigLevels;

// Both lookups are expected to end the process, so EXPECT_EXIT runs each one in a child process
// and checks its status and stderr there. GoogleTest runs suites whose names end in DeathTest
// before the others.
TEST_F(ConfigLevelsDeathTest, UnknownNamesEndTheProgram) {
    loadBuiltinDefaults(builtinConfig);
    MapAnalysis map("", "m", "m.SC2Map");
    // An int or a string of the same name is no float constant.
    userConfig.constants.intConstants["nope"] = 1;
    // The built-in level is loaded, so the failure is due to the name and not to empty tables.
    EXPECT_EXIT(map.floatConstant("nope"), testing::ExitedWithCode(255), "No internal entry for float constant nope");
    EXPECT_EXIT(map.namedColor("nocolor"), testing::ExitedWithCode(255), "No internal entry for color nocolor");
}
