// The shared reading rules: line cleaning, trimming, output paths, the
// tokenizer, hexadecimal colours, the line loop and hostile input.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "config_test_support.h"

// Text is cut at the first "#" or NUL, and each remaining control character becomes one blank. In
// "\tx\r\n" the tab gives one blank and the line ending two, hence " x  ". Since "#" starts a
// comment anywhere, "0xff#0000" keeps only "0xff".
TEST(TextRules, CleanLineCutsCommentsAndNulAndBlanksControlCharacters) {
    struct Case {
        // std::string and not a C string, because one input carries a NUL in its middle, which
        // would end a C string early.
        std::string in, out;
    } cases[] = {
        {"a b # c d\n", "a b "},
        {"\tx\r\n", " x  "},
        {"#only comment\n", ""},
        {std::string("ab\0cd\n", 6), "ab"},
        {"0xff#0000\n", "0xff"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(cleanLine(c.in), c.out) << "input [" << c.in << "]";
}

// Tabs need no handling here for file text, as cleanLine has already turned them into blanks.
TEST(TextRules, TrimSpacesRemovesOnlyBlanksAtBothEnds) {
    EXPECT_EQ(trimSpaces("  two words  "), "two words");
    EXPECT_EQ(trimSpaces("    "), "");
    EXPECT_EQ(trimSpaces(""), "");
    EXPECT_EQ(trimSpaces("\tx "), "\tx");  // only byte 32 counts
}

// Backslashes are converted first in effect, so a trailing one is removed like a slash. All
// trailing slashes go, which turns "/" and "///" into an empty path.
TEST(TextRules, NormalizeOutputPathUsesSlashesWithoutTrailingOnes) {
    struct Case {
        const char *in, *out;
    } cases[] = {
        {"out/maps/", "out/maps"}, {"out\\maps\\", "out/maps"}, {"a\\b/c", "a/b/c"},
        {"///", ""},               {"", ""},                    {"/", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(normalizeOutputPath(c.in), c.out) << "input [" << c.in << "]";
}

// Each request skips leading delimiters, takes the text up to the next delimiter and consumes that
// one character. The delimiters may differ from call to call, which lets a reader take a type up
// to a blank and then a name up to "=".
TEST(TextRules, TokenizerFollowsStrtokWithDelimitersPerRequest) {
    std::string line = "  float  two words =5 extra ";
    LineTokenizer tokens(line);
    std::string token;
    ASSERT_TRUE(tokens.next(" ", token));
    EXPECT_EQ(token, "float");
    // One delimiter was consumed after "float"; the rest up to "=" is the name.
    ASSERT_TRUE(tokens.next("=", token));
    EXPECT_EQ(token, " two words ");
    ASSERT_TRUE(tokens.next(" ", token));
    EXPECT_EQ(token, "5");
    ASSERT_TRUE(tokens.next(" ", token));
    EXPECT_EQ(token, "extra");
    // Asked twice, because an exhausted tokenizer must keep answering false.
    EXPECT_FALSE(tokens.next(" ", token));
    EXPECT_FALSE(tokens.next(" ", token));

    // Neighbouring delimiters count as one separator, so ",," gives no empty token, and the last
    // token needs no delimiter after it.
    std::string runs = ",,a,, b ,c";
    LineTokenizer split(runs);
    std::vector<std::string> got;
    while (split.next(" ,", token)) got.push_back(token);
    EXPECT_EQ(got, (std::vector<std::string>{"a", "b", "c"}));

    // A line of delimiters alone holds no token, so the very first request fails.
    std::string blank = "   ";
    LineTokenizer none(blank);
    EXPECT_FALSE(none.next(" ", token));
}

// Takes the digits without a "0x" prefix, two for each channel in the order red, green, blue: "80"
// is 128, giving 128 / 255.
TEST(TextRules, ParseHexColorDividesEachByteBy255) {
    Color c = parseHexColor("FF8000");
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    // Upper and lower case may be mixed even within one byte: "aA"-style digits count the same, so
    // "0a" is 10 and "A0" is 160.
    Color mixed = parseHexColor("0aA0fF");
    EXPECT_FLOAT_EQ(mixed.r, 10.0f / 255.0f);
    EXPECT_FLOAT_EQ(mixed.g, 160.0f / 255.0f);
    EXPECT_FLOAT_EQ(mixed.b, 1.0f);
    // Unvalidated short text must not read past the string.
    Color shortText = parseHexColor("ff");
    // The one pair present gives red 255 / 255 = 1, and the absent blue pair counts as 0.
    EXPECT_FLOAT_EQ(shortText.r, 1.0f);
    EXPECT_FLOAT_EQ(shortText.b, 0.0f);
}

// Text that does not begin with a number gives 0, so a caller cannot tell "word" from "0". Values
// beyond 32 bits are held at the nearest limit instead of wrapping round.
TEST(TextRules, DecimalConversionsTakeTheLeadingNumberAndNeverFail) {
    EXPECT_EQ(parseDecimalInt("-42abc"), -42);
    EXPECT_EQ(parseDecimalInt("word"), 0);
    EXPECT_EQ(parseDecimalInt("99999999999"), INT32_MAX);
    EXPECT_EQ(parseDecimalInt("-99999999999"), INT32_MIN);
    EXPECT_DOUBLE_EQ(parseDecimalFloat("2.5x"), 2.5);
    EXPECT_DOUBLE_EQ(parseDecimalFloat("x2.5"), 0.0);
}

// ---- the line loop ----

static std::vector<std::string> readAllLines(ConfigFile& file, std::vector<int>* numbers = nullptr) {
    std::vector<std::string> lines;
    std::string line;
    while (file.nextLine(line)) {
        lines.push_back(line);
        // Read after nextLine, so this is the number of the line just returned. Callers that need
        // only the text pass no vector.
        if (numbers) numbers->push_back(file.lineNumber);
    }
    return lines;
}

TEST(LineLoop, LongLinesArePiecesOf1023NumberedAsLines) {
    ConfigDir dir;
    std::string longLine(1500, 'a');
    dir.write("colors.txt", "first\n" + longLine + "\nlast");
    ConfigFile file(dir.path, "colors.txt");
    EXPECT_EQ(file.path, dir.path + "/colors.txt");
    std::vector<int> numbers;
    std::vector<std::string> lines = readAllLines(file, &numbers);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], std::string(1023, 'a'));
    // The line feed belongs to the second piece and is cleaned to a blank, which accounts for the
    // extra character.
    EXPECT_EQ(lines[2], std::string(477, 'a') + " ");
    EXPECT_EQ(lines[3], "last") << "a last line without a line feed is still read";
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4}));
}

// All three cases must look the same to a reader: no lines, and a line number still at 0 because
// nothing was read.
TEST(LineLoop, EmptyMissingAndDirectoryPathsGiveNoLines) {
    ConfigDir dir;
    dir.write("empty.txt", "");
    ASSERT_EQ(mkdir(dir.fileAt("folder.txt").c_str(), 0700), 0);
    for (const char* name : {"empty.txt", "missing.txt", "folder.txt"}) {
        ConfigFile file(dir.path, name);
        EXPECT_TRUE(readAllLines(file).empty()) << name;
        EXPECT_EQ(file.lineNumber, 0) << name;
    }
    // On Linux, opening a directory for reading can succeed, with only the later read failing, so
    // isOpen is checked separately from the empty result.
    ConfigFile folder(dir.path, "folder.txt");
    EXPECT_FALSE(folder.isOpen()) << "a directory must count as a missing file";
}

TEST(LineLoop, LongLineInAReaderIsWarnedAboutPieceByPiece) {
    ConfigDir dir;
    // The 1023-byte name has no value on its piece; the rest is a line of its own.
    dir.write("colors.txt", std::string(1023, 'n') + "x 0x112233\nbad\n");
    ConfigTables tables;
    std::string err = readCapturingWarnings(readColorsFile, dir.path, tables);
    EXPECT_EQ(err, withPlace("Warning: Expected a color at @:1, ignoring line.\n"
                             "Warning: Expected a color at @:3, ignoring line.\n",
                             dir.fileAt("colors.txt")));
    EXPECT_EQ(tables.colors.count("x"), 1u);
}

// ---- hostile input for every reader ----

struct NamedReader {
    // Has to be the name that the reader itself opens, as the tests write their input under it.
    const char* fileName;
    ConfigReader read;
};
// The loops over bad input cover exactly the readers in this table, so a new reader must be added
// here to be tested with them.
static const NamedReader kReaders[] = {
    {"to-analyze.txt", readToAnalyzeFile}, {"locales.txt", readLocalesFile},   {"constants.txt", readConstantsFile},
    {"resources.txt", readResourcesFile},  {"footprints.txt", readFootprintsFile}, {"colors.txt", readColorsFile},
    {"output.txt", readOutputFile},
};

// Fills a string with pseudo-random bytes. The same seed gives the same bytes on every run, so a
// failure can be repeated; the unsigned arithmetic wraps round by definition.
static std::string garbage(size_t size, uint32_t seed) {
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        seed = seed * 1664525u + 1013904223u;
        // Uses the top eight bits, since the low bits of such a generator repeat after short
        // periods.
        c = static_cast<char>(seed >> 24);
    }
    return bytes;
}

// Every warning must be a whole line that names the file and a line number.
static void expectOnlyLocatedWarnings(const std::string& err, const std::string& path) {
    size_t start = 0;
    while (start < err.size()) {
        // Splits at line feeds, so a warning that quoted a raw one would fall into two parts, and
        // the second would fail the prefix check.
        size_t end = err.find('\n', start);
        // ASSERT macros return from this helper only; the calling test goes on with its next
        // input.
        ASSERT_NE(end, std::string::npos) << "unterminated warning: " << err.substr(start);
        std::string line = err.substr(start, end - start);
        EXPECT_EQ(line.rfind("Warning: ", 0), 0u) << line;
        size_t at = line.find(" at " + path + ":");
        ASSERT_NE(at, std::string::npos) << "warning without its place: " << line;
        // The offset 5 is the four characters of " at " plus the colon after the path. If nothing
        // follows the colon, the index equals the length and yields a NUL, which fails the digit
        // check. Zero is excluded because lines count from 1.
        char digit = line[at + 5 + path.size()];
        EXPECT_TRUE(digit >= '1' && digit <= '9') << line;
        start = end + 1;
    }
}

// Checks that every reader returns and that whatever it warns about is well formed. The stored
// values are left unchecked, as garbage may by chance contain valid entries.
TEST(BadInput, GarbageLongLinesAndNulBytesNeverBreakAReader) {
    // The long inputs exceed the 1023-byte piece size. An explicit length is given for the text
    // with NUL bytes, which would otherwise end at the first of them.
    std::string inputs[] = {
        garbage(6000, 1),
        garbage(6000, 2) + "\n" + garbage(3000, 3),
        std::string(5000, 'x') + " = = , , { } 0x\n" + std::string(2048, ' ') + "#",
        std::string("{\n\0\0\0\n}\nunit\0A\n", 16),
        "\xff\xfe\n\x01\x02=\x03,\x04\n",
    };
    for (const NamedReader& reader : kReaders) {
        for (const std::string& input : inputs) {
            ConfigDir dir;
            dir.write(reader.fileName, input);
            ConfigTables tables;
            std::string err = readCapturingWarnings(reader.read, dir.path, tables);
            SCOPED_TRACE(reader.fileName);
            expectOnlyLocatedWarnings(err, dir.fileAt(reader.fileName));
        }
    }
}

TEST(BadInput, NulByteEndsTheLineText) {
    ConfigDir dir;
    // The length 20 is made up of 12 bytes of valid text, the NUL, 6 bytes after it and the line
    // feed. Without it the string would stop at the NUL and test nothing.
    dir.write("colors.txt", std::string("c = 0x112233\0 4 5 6\n", 20));
    // Were the NUL merely dropped, this would read "deDE", a valid code. The expected warning
    // about 'de' shows that the text ends there.
    dir.write("locales.txt", std::string("de\0DE\n", 6));
    ConfigTables tables;
    EXPECT_EQ(readCapturingWarnings(readColorsFile, dir.path, tables), "") << "bytes after the NUL must not count";
    EXPECT_EQ(tables.colors.count("c"), 1u);
    EXPECT_EQ(readCapturingWarnings(readLocalesFile, dir.path, tables),
              withPlace("Warning: Invalid locale 'de' at @:1, ignoring.\n", dir.fileAt("locales.txt")));
}

// One round puts a directory in place of each file, the other an empty file.
TEST(BadInput, DirectoryOrEmptyFileIsSilentAndChangesNothing) {
    for (bool asDirectory : {true, false}) {
        ConfigDir dir;
        for (const NamedReader& reader : kReaders) {
            // Creating the directory is asserted, because a failure would leave a missing file,
            // which is silent as well and would hide the case under test.
            if (asDirectory)
                ASSERT_EQ(mkdir(dir.fileAt(reader.fileName).c_str(), 0700), 0);
            else
                dir.write(reader.fileName, "");
        }
        ConfigTables tables;
        for (const NamedReader& reader : kReaders)
            EXPECT_EQ(readCapturingWarnings(reader.read, dir.path, tables), "") << reader.fileName;
        EXPECT_TRUE(tables.toAnalyze.empty() && tables.toAnalyzeR.empty() && tables.preferredLocales.empty());
        EXPECT_TRUE(tables.constants.floatConstants.empty() && tables.colors.empty() && tables.footprints.empty());
        // An empty output.txt still counts as settings; a directory does not.
        EXPECT_EQ(tables.hasOutputSettings, !asDirectory);
    }
}

TEST(BadInput, LastLineWithoutLineFeedIsRead) {
    initKnownNames();
    ConfigDir dir;
    dir.write("to-analyze.txt", "maps/a.SC2Map");
    dir.write("locales.txt", "deDE");
    dir.write("constants.txt", "float a = 1.5");
    // The closing brace is the unterminated line here. If it were lost, the file would end inside
    // the block and A would not be stored.
    dir.write("footprints.txt", "unit A\n{\n1 2\n}");
    dir.write("colors.txt", "c = 0x112233");
    dir.write("output.txt", "renderPathing");
    ConfigTables tables;
    std::string err;
    // No resources.txt was written, so its reader meets a missing file and has to stay silent too.
    for (const NamedReader& reader : kReaders) err += readCapturingWarnings(reader.read, dir.path, tables);
    EXPECT_EQ(err, "");
    EXPECT_EQ(tables.toAnalyze, std::vector<std::string>{"maps/a.SC2Map"});
    EXPECT_EQ(tables.preferredLocales, std::vector<std::string>{"deDE"});
    EXPECT_FLOAT_EQ(tables.constants.floatConstants["a"], 1.5f);
    EXPECT_EQ(tables.footprints["unit"]["A"], (Footprint{1, 2}));
    EXPECT_EQ(tables.colors.count("c"), 1u);
    EXPECT_EQ(tables.enabledOutputs.count("renderPathing"), 1u);
}
