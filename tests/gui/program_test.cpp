// The built and the installed program as a user starts them: from a folder
// that has nothing of Tessary's, with a map argument, each on an X server
// of its own (so no other test's window can cover it). The window is found
// by its title and read back through Xlib. Also: what `cmake --install`
// puts where, a damaged map given on the command line, and the CPU time the
// window takes while nothing happens.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/map_builder.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A temporary folder, removed with the object.
struct TemporaryFolder {
    std::string path;
    explicit TemporaryFolder(const char* kind = "elsewhere") {
        std::string pattern = std::string("/tmp/tessary-") + kind + "-XXXXXX";
        path = mkdtemp(pattern.data()) ? pattern : "";
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        if (!path.empty()) fs::remove_all(path, ignored);
    }
};

// The settings folder ($XDG_CONFIG_HOME) of programs started without one of
// their own: the window writes its settings when it closes, never into the user's.
const std::string& sharedSettingsHome() {
    static TemporaryFolder folder("settings");
    return folder.path;
}

// Starts `args` in `folder` with DISPLAY set to `display` (empty: unchanged),
// XDG_CONFIG_HOME set to `settingsHome` (empty: sharedSettingsHome) and its
// standard output and error in files of that folder.
pid_t startProcess(const std::vector<std::string>& args, const std::string& folder, const std::string& display,
                   const std::string& settingsHome = std::string()) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "XDG_CONFIG_HOME=", 16) != 0)
            environment.push_back(*e);
    if (!display.empty()) environment.push_back("DISPLAY=" + display);
    environment.push_back("XDG_CONFIG_HOME=" + (settingsHome.empty() ? sharedSettingsHome() : settingsHome));
    std::vector<char*> envp, argv;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argCopy = args;
    for (std::string& a : argCopy) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (folder + "/stdout.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (folder + "/stderr.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

// SIGTERM (which SDL turns into a quit) and the exit status; -1 when the
// process did not end by itself within 10 s or was ended by a signal.
int endProcess(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        sleepMs(50);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

// A started program, ended (SIGKILL) with the test when the test did not end it.
struct RunningProgram {
    pid_t pid = -1;
    explicit RunningProgram(pid_t started) : pid(started) {}
    ~RunningProgram() {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    /// endProcess, after which the guard has nothing left to do.
    int end() {
        const int status = endProcess(pid);
        pid = -1;
        return status;
    }
};

// Windows come and go while a program starts (SDL makes and drops some):
// one may be gone between listing it and asking its name. Xlib's default
// handler would end the test process for that.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

// A private virtual X server, ended with the test.
struct PrivateXServer {
    pid_t pid = -1;
    std::string display;
    Display* connection = nullptr;

    std::string screen;  ///< WIDTHxHEIGHTxDEPTH

    explicit PrivateXServer(const std::string& screen = "800x600x24") : screen(screen) {
        // Another server may take the display number the new one chose
        // (other test runs start their own): try again.
        for (int attempt = 0; attempt < 3 && !connection; ++attempt) start();
    }
    void start() {
        int fds[2];
        if (pipe(fds) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        char* argv[] = {const_cast<char*>("Xvfb"), const_cast<char*>("-displayfd"), const_cast<char*>(fd.c_str()),
                        const_cast<char*>("-screen"), const_cast<char*>("0"), const_cast<char*>(screen.c_str()),
                        const_cast<char*>("-nolisten"), const_cast<char*>("tcp"), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        // Nothing of the test's own output may stay open in the server.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv, environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        // The server writes its display number once it accepts connections.
        std::string number;
        pollfd wait{fds[0], POLLIN, 0};
        char c = 0;
        while (pid > 0 && poll(&wait, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) {
            display = ":" + number;
            XSetErrorHandler(ignoreXErrors);
            connection = XOpenDisplay(display.c_str());
        }
        if (!connection && pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }
    ~PrivateXServer() {
        if (connection) XCloseDisplay(connection);
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }

    // The top-level window whose title starts with `title`, or 0.
    Window findWindow(const std::string& title) {
        Window root = DefaultRootWindow(connection), parent = 0, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (XQueryTree(connection, root, &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && !found; ++i) {
                char* name = nullptr;
                if (XFetchName(connection, children[i], &name) && name) {
                    if (std::string(name).rfind(title, 0) == 0) found = children[i];
                    XFree(name);
                }
            }
            if (children) XFree(children);
        }
        return found;
    }
    // Waits up to 60 s (a sanitizer build analyses slowly) for a window with
    // exactly this title; with `orShowingAMap` also one titled `title` + " - "
    // and a map's name (a first start shows the sample map when the build
    // tree holds one, as tools/run.sh leaves it).
    Window waitForTitle(const std::string& title, bool orShowingAMap = false) {
        for (int i = 0; i < 600; ++i) {
            Window w = findWindow(title);
            if (w) {
                char* name = nullptr;
                XFetchName(connection, w, &name);
                const std::string shown = name ? name : "";
                if (name) XFree(name);
                if (shown == title || (orShowingAMap && shown.rfind(title + " - ", 0) == 0)) return w;
            }
            sleepMs(100);
        }
        return 0;
    }
    // Pixels of `window` as 0xRRGGBB that count as white in the given part.
    int whitePixels(Window window, int x0, int y0, int x1, int y1) {
        XImage* image = XGetImage(connection, window, x0, y0, (unsigned)(x1 - x0), (unsigned)(y1 - y0), AllPlanes,
                                  ZPixmap);
        if (!image) return -1;
        int count = 0;
        for (int y = 0; y < y1 - y0; ++y)
            for (int x = 0; x < x1 - x0; ++x) {
                unsigned long p = XGetPixel(image, x, y);
                count += ((p >> 16) & 255) > 230 && ((p >> 8) & 255) > 230 && (p & 255) > 230;
            }
        XDestroyImage(image);
        return count;
    }
    // The client area of `window` on the screen: x, y, width, height.
    std::vector<int> geometry(Window window) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(connection, window, &attributes)) return {};
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(connection, window, DefaultRootWindow(connection), 0, 0, &x, &y, &child);
        return {x, y, attributes.width, attributes.height};
    }
    // The window titled `title` once its geometry holds still (SDL may still
    // be setting it up): its geometry, or nothing after 10 s.
    std::vector<int> settledGeometry(const std::string& title) {
        std::vector<int> last;
        for (int i = 0, same = 0; i < 100; ++i, sleepMs(100)) {
            const Window window = findWindow(title);
            std::vector<int> now = window ? geometry(window) : std::vector<int>();
            same = !now.empty() && now == last ? same + 1 : 0;
            if (same == 5) return now;
            last = now;
        }
        return {};
    }
    // Whether `window` asks the window manager to be maximised both ways.
    bool asksToBeMaximised(Window window) {
        const Atom state = XInternAtom(connection, "_NET_WM_STATE", False);
        const Atom wide = XInternAtom(connection, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
        const Atom high = XInternAtom(connection, "_NET_WM_STATE_MAXIMIZED_VERT", False);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        bool foundWide = false, foundHigh = false;
        if (XGetWindowProperty(connection, window, state, 0, 64, False, XA_ATOM, &type, &format, &count, &after,
                               &data) == Success && data) {
            const Atom* atoms = reinterpret_cast<const Atom*>(data);
            for (unsigned long k = 0; k < count; ++k) {
                foundWide |= atoms[k] == wide;
                foundHigh |= atoms[k] == high;
            }
            XFree(data);
        }
        return foundWide && foundHigh;
    }
    // The colour of one pixel of `window`, 0xRRGGBB.
    unsigned long pixel(Window window, int x, int y) {
        XImage* image = XGetImage(connection, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) return 0;
        unsigned long p = XGetPixel(image, 0, 0) & 0xffffff;
        XDestroyImage(image);
        return p;
    }
};

// CPU time (user and system) the process has used [Units: clock ticks].
long cpuTicks(pid_t pid) {
    const std::string stat = readWhole("/proc/" + std::to_string(pid) + "/stat");
    size_t end = stat.rfind(')');
    if (end == std::string::npos) return -1;
    std::istringstream fields(stat.substr(end + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::atol(field.c_str());
        if (i == 15) stime = std::atol(field.c_str());
    }
    return utime + stime;
}

// A folder with nothing of Tessary's in it but one map.
using UnrelatedFolder = TemporaryFolder;

void writeMapInto(const std::string& path, const std::string& name) {
    MapSpec layout(40, 40);
    layout.addStartLocation(10.5f, 10.5f);
    layout.addStartLocation(30.5f, 30.5f);
    layout.setMapName("enUS", name);
    ASSERT_EQ(writeMap(path, layout), 0);
}

bool haveDisplayProgram() {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"})
        if (access((std::string(dir) + "/Xvfb").c_str(), X_OK) == 0) return true;
    return false;
}

#define REQUIRE_XVFB() \
    if (!haveDisplayProgram()) GTEST_SKIP() << "Xvfb is not installed (tools/setup.sh installs it)."

class ProgramTest : public ::testing::Test {
protected:
    // The programs installed by `cmake --install` into a private prefix.
    static std::string installPrefix() {
        static std::string prefix;
        if (prefix.empty()) {
            char pattern[] = "/tmp/tessary-install-XXXXXX";
            prefix = mkdtemp(pattern) ? pattern : "";
            pid_t pid = startProcess({TESSARY_CMAKE, "--install", TESSARY_BUILD_DIR, "--prefix", prefix}, prefix, "");
            int status = -1;
            if (pid > 0) waitpid(pid, &status, 0);
            if (!(pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
                ADD_FAILURE() << "cmake --install failed: " << readWhole(prefix + "/stderr.txt");
                return prefix;
            }
        }
        return prefix;
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        if (!installPrefix().empty()) fs::remove_all(installPrefix(), ignored);
    }
};

TEST_F(ProgramTest, InstallPutsProgramsDataDesktopEntryIconAndMapTypeInPlace) {
    const std::string prefix = installPrefix();
    const char* files[] = {"bin/tessary",
                           "bin/tessary-batch",
                           "share/tessary/FreeSansBold.ttf",
                           "share/tessary/colors.txt",
                           "share/tessary/constants.txt",
                           "share/tessary/resources.txt",
                           "share/tessary/footprints.txt",
                           "share/tessary/locales.txt",
                           "share/tessary/png/open.png",
                           "share/tessary/png/save.png",
                           "share/tessary/png/list.png",
                           "share/applications/tessary.desktop",
                           "share/icons/hicolor/scalable/apps/tessary.svg",
                           "share/mime/packages/tessary.xml"};
    for (const char* file : files) EXPECT_TRUE(fs::is_regular_file(prefix + "/" + file)) << file;
    const std::string desktop = readWhole(prefix + "/share/applications/tessary.desktop");
    EXPECT_NE(desktop.find("\nExec=tessary %f\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("\nMimeType=application/x-sc2map;\n"), std::string::npos);
    EXPECT_NE(desktop.find("\nIcon=tessary\n"), std::string::npos);
    const std::string types = readWhole(prefix + "/share/mime/packages/tessary.xml");
    EXPECT_NE(types.find("type=\"application/x-sc2map\""), std::string::npos);
    EXPECT_NE(types.find("pattern=\"*.SC2Map\""), std::string::npos);
    EXPECT_NE(types.find("pattern=\"*.s2ma\""), std::string::npos);
}

// The build tree's program finds its data in runtime/ beside it, the
// installed one in share/tessary: both started where none of it lies.
TEST_F(ProgramTest, StartedFromAnUnrelatedFolderWithAMapItDrawsTheMapWithItsText) {
    REQUIRE_XVFB();
    const std::string programs[] = {TESSARY_PROGRAM, installPrefix() + "/bin/tessary"};
    for (const std::string& program : programs) {
        SCOPED_TRACE(program);
        PrivateXServer x;
        ASSERT_NE(x.connection, nullptr) << "no private X server";
        UnrelatedFolder folder;
        writeMapInto(folder.path + "/elsewhere.SC2Map", "Far From Home");
        RunningProgram tessary(startProcess({program, "elsewhere.SC2Map"}, folder.path, x.display));
        ASSERT_GT(tessary.pid, 0);
        Window window = x.waitForTitle("Tessary - Far From Home");
        EXPECT_NE(window, 0u) << "no window titled with the map's name; stderr: "
                              << readWhole(folder.path + "/stderr.txt");
        int white = 0;
        // The map's summary texts are white on the black of the map view.
        for (int i = 0; window && i < 100 && white < 200; ++i, sleepMs(100)) {
            window = x.waitForTitle("Tessary - Far From Home");
            white = x.whitePixels(window, 276, 0, 640, 150);
        }
        EXPECT_GE(white, 200) << "the map is drawn without its text";
        EXPECT_EQ(tessary.end(), 0);
        const std::string err = readWhole(folder.path + "/stderr.txt");
        EXPECT_EQ(err.find("was not found"), std::string::npos) << err;
        EXPECT_EQ(err.find("Could not load image"), std::string::npos) << err;
        std::vector<std::string> left;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.path))
            left.push_back(entry.path().filename().string());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"elsewhere.SC2Map", "stderr.txt", "stdout.txt"}))
            << "the program left files in the working folder";
    }
}

// The README's first command writes samples/sample.SC2Map and starts the
// window there: the first start shows it; once a map was opened, a start
// without a map shows the empty view with the maps opened before.
TEST_F(ProgramTest, AFirstStartShowsTheSampleMapAndTheNextStartRemembersIt) {
    REQUIRE_XVFB();
    PrivateXServer x;
    ASSERT_NE(x.connection, nullptr);
    UnrelatedFolder folder;
    TemporaryFolder settings("settings");
    fs::create_directories(folder.path + "/samples");
    writeMapInto(folder.path + "/samples/sample.SC2Map", "First Start Sample");
    {
        RunningProgram tessary(startProcess({TESSARY_PROGRAM}, folder.path, x.display, settings.path));
        ASSERT_GT(tessary.pid, 0);
        EXPECT_NE(x.waitForTitle("Tessary - First Start Sample"), 0u) << readWhole(folder.path + "/stderr.txt");
        EXPECT_EQ(tessary.end(), 0);
    }
    const std::string remembered = readWhole(settings.path + "/tessary/settings.txt");
    const std::string sample = fs::canonical(folder.path + "/samples/sample.SC2Map").string();
    EXPECT_NE(remembered.find("\nrecentMap = " + sample + "\n"), std::string::npos) << remembered;

    RunningProgram again(startProcess({TESSARY_PROGRAM}, folder.path, x.display, settings.path));
    ASSERT_GT(again.pid, 0);
    EXPECT_NE(x.waitForTitle("Tessary"), 0u) << "a map was opened before: no sample again";
    sleepMs(500);
    EXPECT_EQ(x.findWindow("Tessary - "), 0u) << "a map was opened by itself";
    EXPECT_EQ(again.end(), 0);
}

TEST_F(ProgramTest, DamagedMapOnTheCommandLineIsShownAsAMessageAndTheProgramGoesOn) {
    REQUIRE_XVFB();
    PrivateXServer x;
    ASSERT_NE(x.connection, nullptr);
    UnrelatedFolder folder;
    {
        std::ofstream damaged(folder.path + "/damaged.SC2Map", std::ios::binary);
        damaged << "not an archive";
    }
    RunningProgram tessary(startProcess({TESSARY_PROGRAM, "damaged.SC2Map"}, folder.path, x.display));
    ASSERT_GT(tessary.pid, 0);
    // SDL may replace its first window by another of the same title when it
    // sets up the renderer: look the window up again until it shows the strip.
    Window window = 0;
    unsigned long strip = 0;
    for (int i = 0; i < 100 && strip != 0x8c2b2b; ++i, sleepMs(100)) {
        window = x.findWindow("Tessary");
        if (window) strip = x.pixel(window, 630, 2);
    }
    ASSERT_NE(window, 0u);
    EXPECT_EQ(strip, 0x8c2b2bu) << "no failure strip at the top of the map area";
    EXPECT_GT(x.whitePixels(window, 276, 0, 640, 40), 100) << "the strip's text";
    int status = 0;
    EXPECT_EQ(waitpid(tessary.pid, &status, WNOHANG), 0) << "the program ended";
    EXPECT_EQ(tessary.end(), 0);
    EXPECT_NE(readWhole(folder.path + "/stderr.txt").find("Could not open damaged.SC2Map: "), std::string::npos);
}

TEST_F(ProgramTest, AtRestWithAMapShownTheWindowTakesUnderTwoPercentOfACore) {
    REQUIRE_XVFB();
    PrivateXServer x;
    ASSERT_NE(x.connection, nullptr);
    UnrelatedFolder folder;
    // A map of the size where drawing every frame costs the most time.
    MapSpec layout(200, 200);
    layout.addStartLocation(20.5f, 20.5f);
    layout.addStartLocation(180.5f, 180.5f);
    layout.setMapName("enUS", "Quiet Map");
    ASSERT_EQ(writeMap(folder.path + "/quiet.SC2Map", layout), 0);
    RunningProgram tessary(startProcess({TESSARY_PROGRAM, "quiet.SC2Map"}, folder.path, x.display));
    ASSERT_GT(tessary.pid, 0);
    Window window = x.waitForTitle("Tessary - Quiet Map");
    ASSERT_NE(window, 0u);
    sleepMs(1500);  // the first frames are drawn

    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    const long before = cpuTicks(tessary.pid);
    const auto start = std::chrono::steady_clock::now();
    sleepMs(4000);
    const long used = cpuTicks(tessary.pid) - before;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double share = (double)used / (double)ticksPerSecond / seconds;
    EXPECT_LT(share, 0.02) << "the window at rest used " << share * 100.0 << " % of a core";
    EXPECT_EQ(tessary.end(), 0);
}

// The window's first size and its memory between runs, on a 1600 x 1000
// screen of its own: with no settings it takes 85 % of the screen, centred
// (1360 x 850 at 120, 75).
const char* const kScreen = "1600x1000x24";
const std::vector<int> kFirstGeometry = {120, 75, 1360, 850};

// Writes `text` as the settings file of programs started with `settingsHome`; returns the file's path.
std::string writeSettingsFile(const std::string& settingsHome, const std::string& text) {
    fs::create_directories(settingsHome + "/tessary");
    const std::string file = settingsHome + "/tessary/settings.txt";
    std::ofstream(file) << text;
    return file;
}

TEST_F(ProgramTest, FirstStartOpensAtEightyFivePercentOfTheScreenCentred) {
    REQUIRE_XVFB();
    PrivateXServer x(kScreen);
    ASSERT_NE(x.connection, nullptr);
    TemporaryFolder folder, settings("settings");
    RunningProgram tessary(startProcess({TESSARY_PROGRAM}, folder.path, x.display, settings.path));
    ASSERT_GT(tessary.pid, 0);
    ASSERT_NE(x.waitForTitle("Tessary", true), 0u) << readWhole(folder.path + "/stderr.txt");
    EXPECT_EQ(x.settledGeometry("Tessary"), kFirstGeometry) << "x, y, width, height";
    EXPECT_EQ(tessary.end(), 0);
    EXPECT_TRUE(fs::is_regular_file(settings.path + "/tessary/settings.txt")) << "nothing remembered on quit";
}

TEST_F(ProgramTest, AMovedAndResizedWindowComesBackAtTheSameSizeAndPlace) {
    REQUIRE_XVFB();
    PrivateXServer x(kScreen);
    ASSERT_NE(x.connection, nullptr);
    TemporaryFolder folder, settings("settings");
    writeMapInto(folder.path + "/remembered.SC2Map", "Remembered");
    const std::vector<int> moved = {200, 150, 900, 700};
    {
        RunningProgram tessary(startProcess({TESSARY_PROGRAM, "remembered.SC2Map"}, folder.path, x.display,
                                            settings.path));
        ASSERT_GT(tessary.pid, 0);
        const Window window = x.waitForTitle("Tessary - Remembered");
        ASSERT_NE(window, 0u) << readWhole(folder.path + "/stderr.txt");
        // As a user would with the window manager (this screen has none).
        XMoveResizeWindow(x.connection, window, moved[0], moved[1], (unsigned)moved[2], (unsigned)moved[3]);
        XSync(x.connection, False);
        EXPECT_EQ(x.settledGeometry("Tessary - Remembered"), moved);
        sleepMs(500);  // the program hears of it
        EXPECT_EQ(tessary.end(), 0);
    }
    const std::string remembered = readWhole(settings.path + "/tessary/settings.txt");
    EXPECT_NE(remembered.find("\nlastMapFolder = " + fs::canonical(folder.path).string() + "\n"), std::string::npos)
        << remembered;

    RunningProgram again(startProcess({TESSARY_PROGRAM}, folder.path, x.display, settings.path));
    ASSERT_GT(again.pid, 0);
    ASSERT_NE(x.waitForTitle("Tessary"), 0u);
    EXPECT_EQ(x.settledGeometry("Tessary"), moved) << "x, y, width, height; the file said:\n" << remembered;
    EXPECT_EQ(again.end(), 0);
}

TEST_F(ProgramTest, ADamagedSettingsFileGivesTheFirstSizeAndOneWarning) {
    REQUIRE_XVFB();
    PrivateXServer x(kScreen);
    ASSERT_NE(x.connection, nullptr);
    TemporaryFolder folder, settings("settings");
    const std::string file =
        writeSettingsFile(settings.path, "windowX = 200\nwindowY = 150\nwindowWidth = 9\xff" "0\nwindowHeight = 700\n");
    RunningProgram tessary(startProcess({TESSARY_PROGRAM}, folder.path, x.display, settings.path));
    ASSERT_GT(tessary.pid, 0);
    ASSERT_NE(x.waitForTitle("Tessary", true), 0u);
    EXPECT_EQ(x.settledGeometry("Tessary"), kFirstGeometry);
    EXPECT_EQ(tessary.end(), 0);
    const std::string err = readWhole(folder.path + "/stderr.txt");
    std::istringstream lines(err);
    std::vector<std::string> aboutSettings;
    for (std::string line; std::getline(lines, line);)
        if (line.find("settings") != std::string::npos) aboutSettings.push_back(line);
    ASSERT_EQ(aboutSettings.size(), 1u) << err;
    EXPECT_EQ(aboutSettings[0].rfind("Warning: ", 0), 0u) << aboutSettings[0];
    EXPECT_NE(aboutSettings[0].find(file), std::string::npos) << "the warning names the file";
    EXPECT_NE(readWhole(file).find("windowWidth = 1360\n"), std::string::npos) << "written anew on quit";
}

TEST_F(ProgramTest, ARememberedMaximisedWindowAsksToBeMaximisedAndKeepsItsNormalSize) {
    REQUIRE_XVFB();
    PrivateXServer x(kScreen);
    ASSERT_NE(x.connection, nullptr);
    TemporaryFolder folder, settings("settings");
    const std::string file = writeSettingsFile(
        settings.path, "windowX = 200\nwindowY = 150\nwindowWidth = 900\nwindowHeight = 700\nwindowMaximized = 1\n");
    RunningProgram tessary(startProcess({TESSARY_PROGRAM}, folder.path, x.display, settings.path));
    ASSERT_GT(tessary.pid, 0);
    ASSERT_NE(x.waitForTitle("Tessary", true), 0u);
    // This screen has no window manager to maximise it: it stays at its normal size.
    EXPECT_EQ(x.settledGeometry("Tessary"), (std::vector<int>{200, 150, 900, 700}));
    EXPECT_TRUE(x.asksToBeMaximised(x.findWindow("Tessary")));
    EXPECT_EQ(tessary.end(), 0);
    const std::string written = readWhole(file);
    EXPECT_NE(written.find("windowMaximized = 1\n"), std::string::npos) << written;
    EXPECT_NE(written.find("windowWidth = 900\n"), std::string::npos) << "the size to come back to: " << written;
}

}  // namespace
