// The three diagnostic channels and the error sink.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "log/log.h"

// Arguments are filled in as in printf. The line feed comes from the caller's format and must not
// be doubled.
TEST(Log, WarningGetsPrefixAndNothingElse) {
    testing::internal::CaptureStderr();
    logWarning("Expected a color at %s:%d, ignoring line.\n", "colors.txt", 7);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Warning: Expected a color at colors.txt:7, ignoring line.\n");
}

// Progress text goes to stdout, without a prefix and with its leading and inner blanks untouched,
// so aligned columns survive.
TEST(Log, InfoKeepsItsBlanks) {
    testing::internal::CaptureStdout();
    logInfo("  map name as part of filenames:       [%s]\n", "Metal");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "  map name as part of filenames:       [Metal]\n");
}

TEST(Log, ErrorsAreCutTo2047CharactersAndKeptInOrder) {
    ErrorSink& sink = errorSink();
    // The sink is shared by the whole process, so errors kept by earlier tests have to go before
    // counting.
    sink.kept.clear();
    std::string longText(3000, 'e');
    testing::internal::CaptureStderr();
    logError("%s", longText.c_str());
    logError("same\n");
    logError("same\n");
    std::string err = testing::internal::GetCapturedStderr();
    // Two equal messages count as two entries. The 3000-character text is kept as its first 2047.
    ASSERT_EQ(sink.kept.size(), 3u);
    EXPECT_EQ(sink.kept[0].size(), 2047u);
    EXPECT_EQ(sink.kept[1], "same\n");
    EXPECT_EQ(sink.kept[2], "same\n");
    // The prefix belongs to the terminal output only; the kept text is "same\n" without it.
    EXPECT_NE(err.find("Error: same\n"), std::string::npos);
}

// With a target connected, an error is handed to it and not kept, so each message ends up in one
// place.
TEST(Log, ConnectedTargetReceivesItems) {
    ErrorSink& sink = errorSink();
    sink.kept.clear();
    std::vector<std::string> received;
    sink.target = [&](const std::string& s) { received.push_back(s); };
    testing::internal::CaptureStderr();
    logError("Heap underflow.\n");
    testing::internal::GetCapturedStderr();
    // The target refers to the local vector, so it must be disconnected before the test returns
    // and that vector is gone.
    sink.target = nullptr;
    EXPECT_EQ(received, std::vector<std::string>{"Heap underflow.\n"});
    EXPECT_TRUE(sink.kept.empty());
}

// An exit status keeps only the low eight bits, so -1 arrives as 255. The call runs in a child
// process, which lets the test program itself go on.
TEST(LogDeathTest, FatalErrorEndsWithStatusMinusOne) {
    EXPECT_EXIT(fatalError("Heap underflow.\n"), testing::ExitedWithCode(255), "Error: Heap underflow.");
}

// The missing line feed is added on the terminal only; the kept message stays exactly as it was
// formatted.
TEST(Log, ErrorWithoutLineEndStillEndsItsTerminalLine) {
    errorSink().kept.clear();
    testing::internal::CaptureStderr();
    logError("\"%s\" not found in footprints.", "Rock");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: \"Rock\" not found in footprints.\n");
    ASSERT_EQ(errorSink().kept.size(), 1u);
    EXPECT_EQ(errorSink().kept[0], "\"Rock\" not found in footprints.");
}

TEST(Log, ListenerHearsWarningsAndErrorsButNotProgress) {
    // Being static, the list can be used by a lambda without captures, but it outlives the test
    // and is therefore cleared before use.
    static std::vector<std::pair<LogChannel, std::string>> heard;
    heard.clear();
    logListener = [](LogChannel channel, const std::string& text) { heard.emplace_back(channel, text); };
    // Longer than the 2047 characters at which errors are cut, so a shared limit would show.
    std::string longWarning(5000, 'w');  // warnings are not cut
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    logInfo("progress\n");
    logWarning("Bad %s at %d.\n", "tile", 3);
    logWarning("%s", longWarning.c_str());
    logError("Broken %d.\n", 9);
    // Removed before the last warning, which must then leave the count at three.
    logListener = nullptr;
    logWarning("unheard\n");
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(heard.size(), 3u);
    // The listener gets the channel and the formatted text separately, without the "Warning: "
    // prefix.
    EXPECT_EQ(heard[0], std::make_pair(LogChannel::Warning, std::string("Bad tile at 3.\n")));
    EXPECT_EQ(heard[1].second, longWarning);
    EXPECT_EQ(heard[2], std::make_pair(LogChannel::Error, std::string("Broken 9.\n")));
}
