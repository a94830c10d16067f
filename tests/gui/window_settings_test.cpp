// The window's memory without a display: the settings file's text, where it
// lives, reading and writing it, and where the window opens for given
// settings and displays.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/remembered_window.h"
#include "app/settings_file.h"
#include "app/window_placement.h"
#include "window_driver.h"

namespace fs = std::filesystem;

namespace {

// Formats one settings object and parses the text into another, so every value checked has passed
// through the text. The figures are chosen to be awkward: a negative x, a set flag, and names
// holding the characters that have a meaning elsewhere in the file.
TEST(SettingsText, WhatIsWrittenReadsBackTheSame) {
    WindowSettings written;
    written.hasGeometry = true;
    written.x = -1700;  // on a display left of the first
    written.y = 40;
    written.width = 1024;
    written.height = 700;
    written.maximized = true;
    written.lastMapFolder = "/home/me/maps # ladder = 2024 ";  // blanks, '#' and '=' are part of a name
    // The blank inside the first name must survive. The list is compared as a whole, so the order
    // is checked as well as the names.
    written.recentMaps = {"/home/me/maps/b b.SC2Map", "/home/me/maps/a.s2ma"};
    // This object is parsed into twice. After the first round it holds a geometry and a folder,
    // which lets the second round show that a successful parse replaces old values instead of
    // adding to them.
    WindowSettings read;
    std::string problem;
    ASSERT_EQ(parseSettings(formatSettings(written), read, problem), 0) << problem;
    EXPECT_TRUE(read.hasGeometry);
    EXPECT_EQ(read.x, -1700);
    EXPECT_EQ(read.y, 40);
    EXPECT_EQ(read.width, 1024);
    EXPECT_EQ(read.height, 700);
    EXPECT_TRUE(read.maximized);
    EXPECT_EQ(read.lastMapFolder, written.lastMapFolder);
    EXPECT_EQ(read.recentMaps, written.recentMaps) << "the latest first";

    // Nothing remembered about the window: no window lines at all.
    WindowSettings folderOnly;
    folderOnly.lastMapFolder = "/maps";
    ASSERT_EQ(parseSettings(formatSettings(folderOnly), read, problem), 0);
    EXPECT_FALSE(read.hasGeometry);
    EXPECT_EQ(read.lastMapFolder, "/maps");
    // Looks at the text itself, because a parsed hasGeometry of false does not say which lines
    // were written.
    EXPECT_EQ(formatSettings(folderOnly).find("windowX"), std::string::npos);
}

TEST(SettingsText, CommentsBlankLinesCarriageReturnsAndUnknownKeysAreFine) {
    WindowSettings read;
    std::string problem;
    // Mixes carriage returns, leading and trailing blanks, an "=" with no blanks around it and a
    // key the parser does not know, "zoom". None of them is an error. windowMaximized is absent,
    // so the flag checked below has to come out false on its own.
    ASSERT_EQ(parseSettings("# made by hand\r\n\r\n  windowX=5\r\nwindowY = 6 \r\nwindowWidth = 700\r\n"
                            "windowHeight = 500\r\nzoom = 3\r\n",
                            read, problem),
              0)
        << problem;
    EXPECT_TRUE(read.hasGeometry);
    EXPECT_EQ(read.x, 5);
    EXPECT_EQ(read.y, 6);
    EXPECT_FALSE(read.maximized);
    // The geometry from the first text is still in this object, so the next check shows that an
    // accepted empty text clears it.
    EXPECT_EQ(parseSettings("", read, problem), 0) << "an empty file remembers nothing";
    EXPECT_FALSE(read.hasGeometry);
}

TEST(SettingsText, DamagedTextIsRefusedWholeAndSaysWhere) {
    const std::string geometry = "windowX = 1\nwindowY = 2\nwindowWidth = 800\nwindowHeight = 600\n";
    // Each case pairs a damaged text with a word the problem message must contain: the line, the
    // key or the kind of damage. The height of 99999999999 is beyond a 32-bit int, whose largest
    // value is 2147483647. The binary case gives std::string a length of 2, since without one the
    // string would end at the zero byte and add nothing.
    struct Case {
        const char* what;
        std::string text;
        const char* problemNames;
    } cases[] = {
        {"a line without \"=\"", geometry + "garbage\n", "line 5"},
        {"a number with letters", "windowX = 1a\nwindowY = 2\nwindowWidth = 800\nwindowHeight = 600\n", "windowX"},
        {"no number", "windowX =\nwindowY = 2\nwindowWidth = 800\nwindowHeight = 600\n", "windowX"},
        {"a zero width", "windowX = 1\nwindowY = 2\nwindowWidth = 0\nwindowHeight = 600\n", "windowWidth"},
        {"a huge height", "windowX = 1\nwindowY = 2\nwindowWidth = 800\nwindowHeight = 99999999999\n", "windowHeight"},
        {"maximised neither 0 nor 1", geometry + "windowMaximized = 2\n", "windowMaximized"},
        {"a relative folder", geometry + "lastMapFolder = maps\n", "lastMapFolder"},
        {"a relative recent map", geometry + "recentMap = /maps/a.SC2Map\nrecentMap = b.SC2Map\n", "recentMap"},
        {"part of the geometry", "windowX = 1\nwindowY = 2\n", "part"},
        {"binary data", geometry + std::string("\0\x01", 2), "binary"},
    };
    for (const Case& c : cases) {
        WindowSettings settings;
        // A marker that none of the texts contains. If it is still there after the refusal, the
        // parser did not touch the caller's object. In the garbage case, for example, four good
        // lines come before the bad one, so values may only be handed over once the whole text is
        // accepted.
        settings.lastMapFolder = "/kept";
        std::string problem;
        EXPECT_EQ(parseSettings(c.text, settings, problem), -1) << c.what;
        EXPECT_NE(problem.find(c.problemNames), std::string::npos) << c.what << ": " << problem;
        EXPECT_FALSE(settings.hasGeometry) << c.what;
        EXPECT_EQ(settings.lastMapFolder, "/kept") << c.what << ": nothing of it is taken";
    }
}

// Covers the limit on the list from two sides: a text with too many entries, and maps opened one
// after the other through rememberOpenedMap.
TEST(SettingsText, RecentMapsKeepTheLatestEightOnceEach) {
    std::string text;
    // Writes maps 0 to 9 and then 0 again, eleven lines for a list of kRecentMapCount. The first
    // line counts as the latest, so 0 stays in front, 7 is the last that fits, and 8, 9 and the
    // repeated 0 are left out.
    for (int k = 0; k < 10; ++k) text += "recentMap = /maps/" + std::to_string(k) + ".SC2Map\n";
    text += "recentMap = /maps/0.SC2Map\n";
    WindowSettings read;
    std::string problem;
    ASSERT_EQ(parseSettings(text, read, problem), 0) << problem;
    ASSERT_EQ(read.recentMaps.size(), kRecentMapCount);
    EXPECT_EQ(read.recentMaps.front(), "/maps/0.SC2Map");
    EXPECT_EQ(read.recentMaps.back(), "/maps/7.SC2Map");

    // Opening maps puts each first, once; the ninth pushes the oldest out.
    const WindowSettings saved = rememberedSettings;
    rememberedSettings = WindowSettings();
    EXPECT_TRUE(noMapOpenedBefore());
    // Nine maps for eight places: the list ends as 8, 7, 6, 5, 4, 3, 2, 1, and map 0 has dropped
    // out.
    for (int k = 0; k < 9; ++k) rememberOpenedMap("/maps/" + std::to_string(k) + ".SC2Map");
    // This path names map 4 by a detour. It has to be recognised as /maps/4.SC2Map, which moves
    // from fifth place to the front without a second entry. The folder remembered is then /maps,
    // not /maps/sub/.. as typed.
    rememberOpenedMap("/maps/sub/../4.SC2Map");
    EXPECT_FALSE(noMapOpenedBefore());
    EXPECT_EQ(rememberedSettings.recentMaps,
              (std::vector<std::string>{"/maps/4.SC2Map", "/maps/8.SC2Map", "/maps/7.SC2Map", "/maps/6.SC2Map",
                                        "/maps/5.SC2Map", "/maps/3.SC2Map", "/maps/2.SC2Map", "/maps/1.SC2Map"}));
    EXPECT_EQ(rememberedSettings.lastMapFolder, "/maps");
    // A file of an older program that only knew the folder: a map was opened before.
    rememberedSettings = WindowSettings();
    rememberedSettings.lastMapFolder = "/maps";
    EXPECT_FALSE(noMapOpenedBefore());
    rememberedSettings = saved;
}

// Sets or clears an environment variable for the test's lifetime.
class EnvironmentScope {
public:
    // Keeps whether the variable was set apart from its value, since an unset variable and an
    // empty one are different states. The value is copied because the pointer from getenv may
    // become invalid once the variable is changed.
    explicit EnvironmentScope(const char* name) : name(name) {
        const char* value = std::getenv(name);
        had = value != nullptr;
        if (had) saved = value;
    }
    // Puts the variable back as the constructor found it, also when a failing ASSERT leaves the
    // test early.
    ~EnvironmentScope() {
        if (had)
            setenv(name, saved.c_str(), 1);
        else
            unsetenv(name);
    }
    // A null pointer unsets the variable, while "" sets it to an empty value. The folder test
    // needs both.
    void set(const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* name;
    bool had = false;
    // Has a meaning only while had is true.
    std::string saved;
};

TEST(SettingsFolder, ConfigHomeWhenAbsoluteElseHomeConfig) {
    EnvironmentScope config("XDG_CONFIG_HOME"), home("HOME");
    // A relative or empty XDG_CONFIG_HOME counts as if it were unset, and the folder then comes
    // from HOME. With neither variable there is no folder, and the result is empty.
    struct Case {
        const char* configHome;
        const char* homeFolder;
        const char* folder;
    } cases[] = {
        {"/cfg", "/home/me", "/cfg/tessary"},
        {nullptr, "/home/me", "/home/me/.config/tessary"},
        {"", "/home/me", "/home/me/.config/tessary"},
        {"relative/cfg", "/home/me", "/home/me/.config/tessary"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        config.set(c.configHome);
        home.set(c.homeFolder);
        EXPECT_EQ(settingsFolder(), c.folder) << (c.configHome ? c.configHome : "(unset)");
    }
    // The last case left HOME unset, so this path depends on XDG_CONFIG_HOME alone.
    config.set("/cfg");
    EXPECT_EQ(settingsFilePath(), "/cfg/tessary/settings.txt");
}

// The steps build on each other in one temporary folder: no file yet, a saved file, a damaged
// file, and last a folder in the file's place.
TEST(SettingsFile, MissingIsQuietDamagedWarnsOnceAndSavingMakesTheFolder) {
    const std::string home = useTemporarySettingsFolder();
    const std::string file = home + "/tessary/settings.txt";
    rememberedSettings = WindowSettings();

    // Standard error is captured around single calls, so that each count of warnings belongs to
    // one load or one save. Google Test allows only one such capture at a time, so each is fetched
    // before the next begins.
    testing::internal::CaptureStderr();
    EXPECT_EQ(loadRememberedSettings(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a first start says nothing";

    rememberedSettings.hasGeometry = true;
    rememberedSettings.x = 10;
    rememberedSettings.y = 20;
    rememberedSettings.width = 900;
    rememberedSettings.height = 650;
    rememberedSettings.lastMapFolder = "/maps";
    ASSERT_EQ(saveRememberedSettings(), 0) << "the tessary folder is made";
    struct stat info;
    ASSERT_EQ(stat((home + "/tessary").c_str(), &info), 0);
    // st_mode also holds the kind of file, so the mask leaves just the permission bits: read,
    // write and search for the owner and nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "a folder of the user's own";
    EXPECT_EQ(std::distance(fs::directory_iterator(home + "/tessary"), fs::directory_iterator()), 1)
        << "no temporary file left beside it";
    // Back to the defaults, so that the values checked next can only come from the file.
    rememberedSettings = WindowSettings();
    EXPECT_EQ(loadRememberedSettings(), 0);
    EXPECT_EQ(rememberedSettings.width, 900);
    EXPECT_EQ(rememberedSettings.lastMapFolder, "/maps");

    // The unnamed stream is destroyed at the end of this statement, which writes and closes the
    // file before it is loaded. The first line is valid and the second is not.
    std::ofstream(file) << "windowX = 10\nwindowY = twenty\n";
    rememberedSettings = WindowSettings();
    testing::internal::CaptureStderr();
    EXPECT_EQ(loadRememberedSettings(), -1);
    const std::string err = testing::internal::GetCapturedStderr();
    // rfind with position 0 can match only at the start, so a result of 0 means that the text
    // begins with the prefix.
    EXPECT_EQ(err.rfind("Warning: ", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line: " << err;
    EXPECT_NE(err.find(file), std::string::npos) << err;
    EXPECT_FALSE(rememberedSettings.hasGeometry) << "the defaults stay";

    // A folder where the settings file should be cannot be written over: one warning.
    fs::remove(file);
    // Makes settings.txt itself a folder with something in it, so no file can be renamed onto it.
    fs::create_directories(file + "/blocked");
    testing::internal::CaptureStderr();
    EXPECT_EQ(saveRememberedSettings(), -1);
    const std::string saveErr = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(saveErr.begin(), saveErr.end(), '\n'), 1) << saveErr;
    EXPECT_NE(saveErr.find("Could not write the settings file"), std::string::npos) << saveErr;
    fs::remove_all(home);
}

// Describes a display without panels, whose whole area is usable. The panel case replaces the
// usable part afterwards.
DisplayArea display(int x, int y, int width, int height) {
    DesktopRect rect{x, y, width, height};
    return DisplayArea{rect, rect};
}

// Also sets hasGeometry, the flag that tells a remembered place from none.
WindowSettings rememberedAt(int x, int y, int width, int height, bool maximized = false) {
    WindowSettings settings;
    settings.hasGeometry = true;
    settings.x = x;
    settings.y = y;
    settings.width = width;
    settings.height = height;
    settings.maximized = maximized;
    return settings;
}

// For 1600 x 1000 the size is 1360 x 850, which leaves 240 and 150 pixels, halved to 120 and 75.
// Fractions are dropped: 85 percent of 970 is 824.5 and gives 824, and the panel's 30 is added to
// the centred 73. A height of 500 would give 425, so 480 is used. On 600 x 400 centring would give
// an x of -20, so the window starts at the display's corner instead.
TEST(WindowPlacement, FirstWindowIsEightyFivePercentOfTheUsableAreaAtLeast640By480Centred) {
    DisplayArea withPanel = display(0, 0, 1600, 1000);
    withPanel.usable = DesktopRect{0, 30, 1600, 970};  // a top panel of 30 pixels
    struct Case {
        const char* what;
        DisplayArea area;
        DesktopRect expected;
    } cases[] = {
        {"1600 x 1000", display(0, 0, 1600, 1000), {120, 75, 1360, 850}},
        {"1280 x 1024", display(0, 0, 1280, 1024), {96, 77, 1088, 870}},
        {"a top panel", withPanel, {120, 30 + 73, 1360, 824}},
        {"short: at least 480 high", display(0, 0, 800, 500), {60, 10, 680, 480}},
        {"smaller than 640 x 480: at its corner", display(0, 0, 600, 400), {0, 0, 640, 480}},
        {"a second display's coordinates", display(1600, 0, 1920, 1080), {1600 + 144, 81, 1632, 918}},
    };
    for (const Case& c : cases) {
        // Default settings remember no geometry, so the result depends on the one display in the
        // list.
        const WindowPlacement placed = startPlacement(WindowSettings(), {c.area});
        EXPECT_EQ(placed.rect.x, c.expected.x) << c.what;
        EXPECT_EQ(placed.rect.y, c.expected.y) << c.what;
        EXPECT_EQ(placed.rect.width, c.expected.width) << c.what;
        EXPECT_EQ(placed.rect.height, c.expected.height) << c.what;
        EXPECT_FALSE(placed.maximized) << c.what;
    }
}

TEST(WindowPlacement, RememberedPlaceIsKeptWhileADisplayShowsItElseCentred) {
    // The displays stand side by side, so x runs from 0 to 3520 without a gap.
    const std::vector<DisplayArea> two = {display(0, 0, 1600, 1000), display(1600, 0, 1920, 1080)};
    // The window at -800 reaches to x = 100 and stays, while the one at -870 shows only 30 pixels
    // and is moved. A moved window keeps its size and is centred on the first display: (1600 -
    // 900) / 2 = 350 and (1000 - 700) / 2 = 150. A window that is too large is cut to the
    // display's size.
    struct Case {
        const char* what;
        WindowSettings settings;
        DesktopRect expected;
        bool maximized;
    } cases[] = {
        {"on the first display", rememberedAt(200, 150, 900, 700), {200, 150, 900, 700}, false},
        {"on the second display", rememberedAt(2000, 100, 1000, 800), {2000, 100, 1000, 800}, false},
        {"partly off the screen, 100 pixels on it", rememberedAt(-800, 100, 900, 700), {-800, 100, 900, 700}, false},
        {"maximised: its normal place and the flag", rememberedAt(10, 10, 900, 700, true), {10, 10, 900, 700}, true},
        {"on a display that is gone", rememberedAt(5000, 200, 900, 700), {350, 150, 900, 700}, false},
        {"only 30 pixels on a display", rememberedAt(-870, 100, 900, 700), {350, 150, 900, 700}, false},
        {"larger than the display it is on", rememberedAt(0, 0, 3000, 2000), {0, 0, 1600, 1000}, false},
    };
    for (const Case& c : cases) {
        const WindowPlacement placed = startPlacement(c.settings, two);
        EXPECT_EQ(placed.rect.x, c.expected.x) << c.what;
        EXPECT_EQ(placed.rect.y, c.expected.y) << c.what;
        EXPECT_EQ(placed.rect.width, c.expected.width) << c.what;
        EXPECT_EQ(placed.rect.height, c.expected.height) << c.what;
        // The flag travels beside the rectangle. The maximised case still expects the normal 900 x
        // 700 place, not the size of the display.
        EXPECT_EQ(placed.maximized, c.maximized) << c.what;
    }
}

}  // namespace
