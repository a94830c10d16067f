// The chooser layer with a stand-in chooser program, the toolbar actions
// that use it, the export file name rule, and errors before the panel exists.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "app/file_dialogs.h"
#include "app/image_export.h"
#include "app/open_map.h"
#include "app/settings_file.h"
#include "config/config_tables.h"
#include "grid/map_analysis.h"
#include "log/log.h"
#include "pipeline/analyze_map.h"
#include "standin_chooser.h"
#include "tests/support/map_builder.h"
#include "window_driver.h"

namespace fs = std::filesystem;

namespace {

// Drives the open and save actions without a real chooser dialog and checks what they ask for and
// what they do with the answer. StandinChooser takes the place of the external program, so its
// command line can be examined, while RecordedChooser replaces the function above it and keeps the
// requests themselves. Results are read from globals such as currentAnalysis and
// rememberedSettings, which is why tests reset them before acting. The remaining tests cover the
// export name rule and the error sink while no panel is attached.
bool contains(const std::vector<std::string>& args, const std::string& arg) {
    return std::find(args.begin(), args.end(), arg) != args.end();
}

bool fileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// The comparison is case-sensitive and a bare ".png" counts as a name without extension, so it
// becomes ".png.png".
TEST(ExportPathTest, PngExtensionIsAddedUnlessPresentByteForByte) {
    struct Case {
        const char* given;
        const char* used;
    } cases[] = {
        {"/out/view", "/out/view.png"},
        {"/out/view.png", "/out/view.png"},
        {"/out/view.PNG", "/out/view.PNG.png"},
        {"a.pn", "a.pn.png"},
        {".png", ".png.png"},
        {"a.png", "a.png"},
        {"", ".png"},
    };
    for (const Case& c : cases) EXPECT_EQ(imageExportPath(c.given), c.used) << c.given;
}

// The analysis driver looks up constants; give it the program's configuration.
class FileDialogTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, so the tests share one loaded configuration.
    static void SetUpTestSuite() {
        initKnownNames();
        readConfiguration(TESSARY_RUNTIME_DIR);
    }
};

TEST_F(FileDialogTest, OpenOffersBothMapFiltersAndHandsTheChoiceToTheDriver) {
    StandinChooser chooser;
    chooser.choose("/nowhere/Chosen Map.SC2Map");
    // Cleared first, so that a non-null analysis afterwards can only come from this call.
    currentAnalysis.reset();
    rememberedSettings.lastMapFolder = chooser.folder;  // a map was opened from there
    openMapDialog(nullptr, nullptr);
    std::vector<std::string> args = chooser.lastArguments();
    ASSERT_FALSE(args.empty()) << "the chooser did not run";
    EXPECT_EQ(args[0], "--file-selection");
    ASSERT_GE(args.size(), 3u);
    EXPECT_EQ(args[1], "--file-filter=SC2Map (*.SC2Map) | *.SC2Map") << "first filter preselected";
    EXPECT_EQ(args[2], "--file-filter=SC2Map (*.s2ma) | *.s2ma");
    // The folder is remembered without a trailing slash; the slash added here makes zenity take it
    // as a folder to start in and not as a file name.
    EXPECT_TRUE(contains(args, "--filename=" + chooser.folder + "/")) << "zenity starts in the last map's folder";
    EXPECT_FALSE(contains(args, "--save"));
    EXPECT_FALSE(contains(args, "--confirm-overwrite"));
    ASSERT_NE(currentAnalysis, nullptr) << "analyzeMap was not reached";
    EXPECT_EQ(currentAnalysis->fileName, "Chosen Map.SC2Map") << "a path with a blank arrives whole";
    // The directory keeps its trailing slash, so directory and file name join back into the chosen
    // path.
    EXPECT_EQ(currentAnalysis->mapDirectory, "/nowhere/");
}

// The chooser layer's requests, recorded instead of starting a chooser.
struct RecordedChooser {
    // A function-local static, because record has no object to write to: it must be a plain
    // function to be stored in showFileChooser. The list is shared by all recorders, so the
    // constructor empties it.
    static std::vector<ChooserRequest>& requests() {
        static std::vector<ChooserRequest> list;
        return list;
    }
    static std::optional<std::string> record(const ChooserRequest& request) {
        requests().push_back(request);
        return std::nullopt;  // as if cancelled
    }
    // This initializer runs before the constructor's body, so it holds the real chooser by the
    // time showFileChooser is replaced.
    decltype(showFileChooser) previous = showFileChooser;
    RecordedChooser() {
        requests().clear();
        showFileChooser = record;
    }
    ~RecordedChooser() { showFileChooser = previous; }
    /// The start folder of a "Load Map..." now.
    std::string openStartFolder() {
        openMapDialog(nullptr, nullptr);
        // Returns the newest request, and the placeholder text only while nothing at all has been
        // recorded.
        return requests().empty() ? "(no request)" : requests().back().startFolder;
    }
};

TEST_F(FileDialogTest, TheMapChooserStartsInTheLastMapsFolderFromThisRunOrTheLast) {
    const std::string home = useTemporarySettingsFolder();
    RecordedChooser chooser;
    // Drops what earlier tests remembered, since the first expectation needs a state without any
    // last folder.
    rememberedSettings = WindowSettings();
    EXPECT_EQ(chooser.openStartFolder(), "") << "no map yet: the chooser's own default";
    ASSERT_EQ(chooser.requests().size(), 1u);
    EXPECT_FALSE(chooser.requests()[0].saving);

    const std::string folder = home + "/my maps";
    fs::create_directories(folder);
    // A map that really loads is needed here: the folder is remembered after a successful open, as
    // the failing open further down shows.
    MapSpec layout(40, 40);
    layout.addStartLocation(10.5f, 10.5f);
    layout.addStartLocation(30.5f, 30.5f);
    ASSERT_EQ(writeMap(folder + "/first.SC2Map", layout), 0);
    ASSERT_EQ(openMap(folder + "/first.SC2Map"), 0);
    EXPECT_EQ(chooser.openStartFolder(), folder) << "the folder of the map just opened";
    // The failed open reports to standard error, which is captured to keep the test's output
    // quiet.
    testing::internal::CaptureStderr();
    EXPECT_EQ(openMap(home + "/elsewhere/missing.SC2Map"), -1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(chooser.openStartFolder(), folder) << "a map that did not open moves nothing";

    // The next run reads it from the settings file.
    ASSERT_EQ(saveRememberedSettings(), 0);
    // Wiping the settings in memory imitates a new run, so the folder found next must have come
    // from the file.
    rememberedSettings = WindowSettings();
    ASSERT_EQ(loadRememberedSettings(), 0);
    EXPECT_EQ(chooser.openStartFolder(), folder);

    // The setting still names this folder; the start folder turns empty because the folder no
    // longer exists on disk.
    fs::remove_all(folder);
    EXPECT_EQ(chooser.openStartFolder(), "") << "a folder that is gone is not offered";
    EXPECT_TRUE(chooser.requests().back().filters.size() == 3u) << "archives of both endings and game-grids files";
    rememberedSettings = WindowSettings();
    fs::remove_all(home);
}

TEST_F(FileDialogTest, CancelledOpenLeavesTheAnalysisAlone) {
    StandinChooser chooser;
    currentAnalysis = std::make_unique<MapAnalysis>("", "kept", "kept.SC2Map");
    // The address is compared and not the contents, so replacing the analysis by an equal one
    // would fail too.
    MapAnalysis* before = currentAnalysis.get();
    chooser.choose("");
    openMapDialog(nullptr, nullptr);
    EXPECT_FALSE(chooser.lastArguments().empty());
    EXPECT_EQ(currentAnalysis.get(), before);
}

TEST_F(FileDialogTest, SaveAsksBeforeOverwritingAndWarnsWithoutAMap) {
    StandinChooser chooser;
    // Given without an extension, so the warning must name the path after ".png" has been added.
    std::string target = chooser.folder + "/view";
    chooser.choose(target);
    testing::internal::CaptureStderr();
    saveImageAs(nullptr, nullptr);
    std::string err = testing::internal::GetCapturedStderr();
    std::vector<std::string> args = chooser.lastArguments();
    EXPECT_TRUE(contains(args, "--save"));
    EXPECT_TRUE(contains(args, "--confirm-overwrite"));
    EXPECT_TRUE(contains(args, "--file-filter=PNG Image (*.png) | *.png"));
    // rfind with position 0 tests for a prefix: the text must begin with "Warning: ".
    EXPECT_EQ(err.rfind("Warning: ", 0), 0u) << err;
    EXPECT_NE(err.find(target + ".png"), std::string::npos) << "the chosen path reached saveImage";
    // Neither the given nor the extended name may exist, so a refused save leaves no empty file
    // behind.
    EXPECT_FALSE(fileExists(target + ".png"));
    EXPECT_FALSE(fileExists(target));
}

TEST_F(FileDialogTest, ChooserGivesPathsOrNothingAndItsChatterStaysOffTheTerminal) {
    StandinChooser chooser;
    chooser.choose("/tmp/some file.png");
    testing::internal::CaptureStderr();
    EXPECT_EQ(chooseFileToSave({{"PNG Image (*.png)", "*.png"}}), std::optional<std::string>("/tmp/some file.png"));
    chooser.choose("");
    EXPECT_EQ(chooseFileToOpen({{"Any (*)", "*"}}), std::nullopt);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the chooser's standard error reached ours";
}

TEST_F(FileDialogTest, WithoutAnyChooserProgramTheUserIsToldAndNothingHappens) {
    // Static because the lambda below must convert to a plain function pointer and therefore can't
    // capture a local variable.
    static std::string told;
    auto previous = reportNoChooser;
    reportNoChooser = [](const char* message) { told = message; };
    StandinChooser chooser;
    chooser.hideAllChoosers();
    currentAnalysis.reset();
    openMapDialog(nullptr, nullptr);
    EXPECT_EQ(currentAnalysis, nullptr);
    // The message has to name both programs the user could install.
    EXPECT_NE(told.find("zenity"), std::string::npos);
    EXPECT_NE(told.find("kdialog"), std::string::npos);
    reportNoChooser = previous;
}

TEST(ErrorSinkTest, ErrorsBeforeThePanelGoToStandardErrorAndAreKept) {
    ASSERT_FALSE(errorSink().target) << "no panel is built in this program";
    // Other tests in this process may have left errors in the sink, so growth by one is checked
    // and not an absolute size.
    size_t kept = errorSink().kept.size();
    testing::internal::CaptureStderr();
    logError("Early error %d.\n", 7);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Error: Early error 7.\n");
    ASSERT_EQ(errorSink().kept.size(), kept + 1);
    // The kept text lacks the "Error: " prefix, which is added only for the terminal.
    EXPECT_EQ(errorSink().kept.back(), "Early error 7.\n");
}

}  // namespace
