// Readers of locales.txt, to-analyze.txt and output.txt.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config_test_support.h"

namespace {

using Strings = std::vector<std::string>;

}  // namespace

// Rows give a label, the file text, the expected warnings with "@" for the file path, and a check
// of the tables. Every row starts from empty tables: the second one expects no locale although the
// first stored two. The first token must be a known code, or the rest of the line is dropped with
// it; a further token is only warned about.
TEST(LocalesFile, WarningsAndOrder) {
    runCases("locales.txt", readLocalesFile, {
        {"repetition is silent, first order kept", "frFR\nenUS\nfrFR\n", "",
         [](ConfigTables& t) { EXPECT_EQ(t.preferredLocales, (Strings{"frFR", "enUS"})); }},
        {"case matters", "enus\n", "Warning: Invalid locale 'enus' at @:1, ignoring.\n",
         [](ConfigTables& t) { EXPECT_TRUE(t.preferredLocales.empty()); }},
        {"extra token keeps the code", "deDE koKR\n", "Warning: Invalid extra token 'koKR' at @:1, ignoring.\n",
         [](ConfigTables& t) { EXPECT_EQ(t.preferredLocales, Strings{"deDE"}); }},
        {"invalid code stops the line", "xx enUS\n", "Warning: Invalid locale 'xx' at @:1, ignoring.\n",
         [](ConfigTables& t) { EXPECT_TRUE(t.preferredLocales.empty()); }},
        {"comments, blanks and tabs", "\n  # list\n\tzhTW\t# last\n", "",
         [](ConfigTables& t) { EXPECT_EQ(t.preferredLocales, Strings{"zhTW"}); }},
    });
}

// An entry is recursive when the line starts with "r" followed by a blank, and this is decided
// before the line is trimmed. A tab works as well, since line cleaning has turned it into a blank
// by then. The marker without a path, as in "r ", leaves an empty entry, which is dropped.
TEST(ToAnalyzeFile, PlainAndRecursiveEntries) {
    runCases("to-analyze.txt", readToAnalyzeFile, {
        {"r and a space mark a recursive entry", "r maps/ladder\n", "",
         [](ConfigTables& t) {
             EXPECT_EQ(t.toAnalyzeR, Strings{"maps/ladder"});
             // Both lists are checked because an entry must land in exactly one of them.
             EXPECT_TRUE(t.toAnalyze.empty());
         }},
        {"r and a tab too", "r\tmaps/ladder\n", "",
         [](ConfigTables& t) { EXPECT_EQ(t.toAnalyzeR, Strings{"maps/ladder"}); }},
        {"leading space: not marked, then trimmed", " r \n", "",
         [](ConfigTables& t) {
             // The line " r " begins with a blank, so it carries no marker. Trimming then leaves
             // "r", which is stored as an ordinary path.
             EXPECT_EQ(t.toAnalyze, Strings{"r"});
             EXPECT_TRUE(t.toAnalyzeR.empty());
         }},
        {"spaces inside a path stay", "  maps/a b.SC2Map  \n", "",
         [](ConfigTables& t) { EXPECT_EQ(t.toAnalyze, Strings{"maps/a b.SC2Map"}); }},
        {"a word starting with r is plain", "rx\n", "", [](ConfigTables& t) { EXPECT_EQ(t.toAnalyze, Strings{"rx"}); }},
        {"repetitions are kept", "a\na\n", "", [](ConfigTables& t) { EXPECT_EQ(t.toAnalyze, (Strings{"a", "a"})); }},
        {"empty entries are dropped", "\n   \n# x\nr \n", "",
         [](ConfigTables& t) { EXPECT_TRUE(t.toAnalyze.empty() && t.toAnalyzeR.empty()); }},
        {"# cuts a path", "maps/x#y\n", "", [](ConfigTables& t) { EXPECT_EQ(t.toAnalyze, Strings{"maps/x"}); }},
    });
}

// Lines are split at "=" into a key and an optional value. The key is either "path" or the name of
// an option, and naming an option is enough to enable it. Warning texts are compared letter by
// letter, so any change of wording in the reader must be made here too.
TEST(OutputFile, WarningsAndSettings) {
    // For "path = a = b" the key is "path" and the value is trimmed to "a". What follows the
    // second "=" is reported as ' b ', with its blanks, and does not affect the path. Rows ending
    // in nullptr check the warnings only.
    runCases("output.txt", readOutputFile, {
        {"path is trimmed and normalised", "path = out/maps/\n", "",
         [](ConfigTables& t) { EXPECT_EQ(t.outputPath, "out/maps"); }},
        {"backslashes become slashes", "path=out\\maps\\\n", "",
         [](ConfigTables& t) { EXPECT_EQ(t.outputPath, "out/maps"); }},
        {"option alone switches it on", "renderTerrain\n", "",
         [](ConfigTables& t) { EXPECT_EQ(t.enabledOutputs, std::set<std::string>{"renderTerrain"}); }},
        {"extra token shown untrimmed, option kept", "renderTerrain = word\n",
         "Warning: Invalid extra token ' word ' at @:1, ignoring.\n",
         [](ConfigTables& t) { EXPECT_EQ(t.enabledOutputs.count("renderTerrain"), 1u); }},
        {"extra token after a path", "path = a = b\n", "Warning: Invalid extra token ' b ' at @:1, ignoring.\n",
         [](ConfigTables& t) { EXPECT_EQ(t.outputPath, "a"); }},
        {"unknown option", "csv\n", "Warning: Unrecognized output option 'csv' at @:1, ignorning line.\n",
         [](ConfigTables& t) { EXPECT_TRUE(t.enabledOutputs.empty()); }},
        {"path without value", "path\n", "Warning: Expected a path at @:1, ignoring line.\n",
         [](ConfigTables& t) { EXPECT_EQ(t.outputPath, ""); }},
        {"path redefined", "path = a\npath = b\n", "Warning: Output path being redefined at @:2.\n",
         [](ConfigTables& t) { EXPECT_EQ(t.outputPath, "b"); }},
        {"option redefined", "renderBases\nrenderBases\n",
         "Warning: Output option 'renderBases' redefined at @:2.\n", nullptr},
        {"empty key is skipped", "  = x\n\n", "", nullptr},
        {"an existing file sets the flag", "# nothing\n", "",
         [](ConfigTables& t) { EXPECT_TRUE(t.hasOutputSettings); }},
    });
}

// Counterpart of the row with nothing but a comment in the file: there the flag is set, here there
// is no file and it must stay false.
TEST(OutputFile, MissingFileLeavesTheFlagUnset) {
    ConfigDir dir;
    ConfigTables tables;
    EXPECT_EQ(readCapturingWarnings(readOutputFile, dir.path, tables), "");
    EXPECT_FALSE(tables.hasOutputSettings);
}
