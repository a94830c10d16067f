// The data-file search: which folders, in which order, and that each file
// is taken from the first folder holding it, configuration files included.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/data_files.h"
#include "config_test_support.h"

namespace {

// Covers the search for data files, from the list of folders to the configuration read through it.
// The first tests check how the list is built from the working directory, the program's path and
// the installed folder, and that the program can find its own path. The later ones set up
// temporary folders with overlapping files, where the order of the list alone decides which copy
// is used.
TEST(DataFiles, FoldersAreWorkingDirectoryThenBesideTheProgramThenInstalled) {
    // From /opt/build/tessary come the program's folder /opt/build, its runtime subfolder, and
    // /opt/share/tessary, the share folder next to it.
    EXPECT_EQ(standardDataDirectories(".", "/opt/build/tessary", "/usr/local/share/tessary"),
              (std::vector<std::string>{".", "/opt/build", "/opt/build/runtime", "/opt/share/tessary",
                                        "/usr/local/share/tessary"}));
    // An installed program: its own share folder and the compiled-in one are the same, listed once.
    EXPECT_EQ(standardDataDirectories(".", "/usr/bin/tessary", "/usr/share/tessary"),
              (std::vector<std::string>{".", "/usr/bin", "/usr/bin/runtime", "/usr/share/tessary"}));
    // Nothing known about the executable: only the working and installed folders.
    EXPECT_EQ(standardDataDirectories(".", "", ""), (std::vector<std::string>{"."}));
}

TEST(DataFiles, RunningProgramKnowsItsOwnPath) {
    const std::string self = executablePath();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(std::filesystem::exists(self)) << self;
    // Tied to the name of the test executable; renaming that target means changing this text too.
    EXPECT_EQ(std::filesystem::path(self).filename(), "test_config");
}

TEST(DataFiles, EachFileComesFromTheFirstFolderHoldingIt) {
    ConfigDir working, beside, installed;
    // ConfigDir::write does not create folders, so the png subfolders must exist before the icons
    // are written.
    std::filesystem::create_directories(beside.path + "/png");
    std::filesystem::create_directories(installed.path + "/png");
    std::filesystem::create_directories(working.path + "/FreeSansBold.ttf");  // a folder is no file
    for (const ConfigDir* dir : {&beside, &installed}) dir->write("FreeSansBold.ttf", "font");
    installed.write("png/open.png", "icon");
    beside.write("png/save.png", "icon");
    installed.write("png/save.png", "icon");
    // An empty file still counts as found: the search goes by presence, not content.
    working.write("colors.txt", "");
    installed.write("colors.txt", "");

    // The order of this list is the precedence. save.png is in both later folders and must come
    // from beside, while open.png is only in installed. A name found nowhere gives an empty
    // string.
    const std::vector<std::string> folders{working.path, beside.path, installed.path};
    struct Case {
        const char* name;
        std::string expected;
    } cases[] = {
        {"colors.txt", working.fileAt("colors.txt")},
        {"FreeSansBold.ttf", beside.fileAt("FreeSansBold.ttf")},
        {"png/save.png", beside.fileAt("png/save.png")},
        {"png/open.png", installed.fileAt("png/open.png")},
        {"png/list.png", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(findDataFile(folders, c.name), c.expected) << c.name;
}

TEST(DataFiles, ConfigurationFilesAreReadOneByOneFromTheFirstFolderHoldingThem) {
    // These tables are global to the program, so they are emptied here to keep values from other
    // tests out, and again at the end for the tests that follow.
    builtinConfig = ConfigTables();
    userConfig = ConfigTables();
    initKnownNames();
    ConfigDir working, installed;
    // The two copies give the probe different values, so the stored number tells which file was
    // read.
    working.write("constants.txt", "float dataFilesProbe = 1\n");
    installed.write("constants.txt", "float dataFilesProbe = 2\nfloat dataFilesOnlyInstalled = 3\n");
    installed.write("colors.txt", "dataFilesColor = 0xff0000\n");

    testing::internal::CaptureStderr();
    readConfigurationFrom({working.path, installed.path});
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(warnings, "");
    EXPECT_EQ(userConfig.constants.floatConstants["dataFilesProbe"], 1.0f) << "the working folder's file wins";
    // The installed constants.txt has one more constant, which would appear if files of the same
    // name were merged.
    EXPECT_EQ(userConfig.constants.floatConstants.count("dataFilesOnlyInstalled"), 0u)
        << "a file found first is the only one read";
    // The search is made per file: constants.txt in the working folder does not keep colors.txt
    // from being found in the next one.
    ASSERT_EQ(userConfig.colors.count("dataFilesColor"), 1u) << "a file missing in the working folder is found later";
    EXPECT_EQ(userConfig.colors["dataFilesColor"].r, 1.0f);
    builtinConfig = ConfigTables();
    userConfig = ConfigTables();
}

}  // namespace
