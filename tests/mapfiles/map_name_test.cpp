// The map name: finding it in a string table, the locale order, and the file-safe name.
#include <gtest/gtest.h>

#include "mapfiles/map_archive.h"
#include "tests/mapfiles/mapfiles_test_support.h"

namespace {

// The key is found anywhere in the text, even inside a line, and the first match wins. The value
// ends at CR, LF or the end of the text and is cut to 511 characters. The search stops at a zero
// byte; that case passes its length of 24 explicitly, since the string would otherwise end after
// "abc".
TEST(MapName, FoundInTheStringTable) {
    const std::string longName(600, 'n');
    const struct {
        const char* name;
        std::string text;
        int result;
        std::string expected;
    } cases[] = {
        {"CR LF", "DocInfo/DescLong=x\r\nDocInfo/Name=Simple Test Map\r\nMapInfo/Player00/Name=Neutral\r\n", 0,
         "Simple Test Map"},
        {"bare LF", "DocInfo/Name=Pylon AIE\nDocInfo/Other=1\n", 0, "Pylon AIE"},
        {"no line end", "DocInfo/Name=Metal", 0, "Metal"},
        {"inside a line", "xxDocInfo/Name=Q\r\n", 0, "Q"},
        {"empty", "DocInfo/Name=\r\n", 0, ""},
        {"first occurrence", "DocInfo/Name=A\nDocInfo/Name=B\n", 0, "A"},
        {"too long", "DocInfo/Name=" + longName + "\r\n", 0, std::string(511, 'n')},
        {"absent", "DocInfo/Title=Metal\r\n", -1, ""},
        {"after a zero byte", std::string("abc\0DocInfo/Name=Hidden\n", 24), -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Tells an empty name that was found, which returns 0 and clears the string, from an
        // absent one, which returns -1 and must leave it alone.
        std::string name = "unchanged";
        EXPECT_EQ(findMapNameInStrings(reinterpret_cast<const uint8_t*>(c.text.data()), c.text.size(), name), c.result);
        EXPECT_EQ(name, c.result == 0 ? c.expected : "unchanged");
    }
}

// Runs makeFileSafeName on a map with the given name. The result is also entered in usedFileNames,
// so calling this twice with one name gives two different results.
std::string safeName(const std::string& mapName, std::string* warning = nullptr) {
    MapAnalysis map("", "m", "m.SC2Map");
    map.mapName = mapName;
    testing::internal::CaptureStderr();
    makeFileSafeName(map);
    const std::string err = testing::internal::GetCapturedStderr();
    if (warning) *warning = err;
    return map.fileSafeName;
}

// Removal comes first and the prefix second: " x" loses its space and then starts with a letter,
// so it gets no prefix. "2 Player: Ruins?" becomes 2PlayerRuins, which starts with a digit and
// gets sc2map in front. Non-ASCII bytes are kept but do not count as a letter.
TEST(MapName, FileSafeNameRemovesCharactersAndPrefixesNonLetters) {
    const struct {
        std::string mapName, expected;
    } cases[] = {
        {"2 Player: Ruins?", "sc2map2PlayerRuins"},
        {"", "sc2map"},
        {"Ab\\<>:\"/|?*\t\r\n cd", "Abcd"},
        {" x", "x"},
        {"\xc3\x89toile", "sc2map\xc3\x89toile"},
        {"_under", "sc2map_under"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mapName);
        // Frees the expected name, in case an earlier test has used it and a number would be
        // added.
        usedFileNames.erase(c.expected);
        EXPECT_EQ(safeName(c.mapName), c.expected);
    }
}

// The calls build on each other. The third map name is spelled differently but gives the same
// file-safe name, so it collides too and gets the next free number, 3.
TEST(MapName, RepeatedNamesAreNumbered) {
    std::string warning;
    EXPECT_EQ(safeName("Numbered Metal", &warning), "NumberedMetal");
    EXPECT_EQ(warning, "");
    EXPECT_EQ(safeName("Numbered Metal", &warning), "NumberedMetal2");
    EXPECT_EQ(warning, "Warning: Map name NumberedMetal already used, using NumberedMetal2 instead.\n");
    EXPECT_EQ(safeName("NumberedMetal", &warning), "NumberedMetal3");
    EXPECT_EQ(warning, "Warning: Map name NumberedMetal already used, using NumberedMetal3 instead.\n");
}

// One archive holding three names is loaded three times, with another source of preferred locales
// deciding each time.
TEST(MapName, LocaleOrderMapThenUserThenBuiltIn) {
    MapSpec layout(16, 16);
    layout.setMapName("enUS", "English");
    layout.setMapName("deDE", "Deutsch");
    layout.setMapName("koKR", "Korean");
    int result = 0;
    EXPECT_EQ(loadSpec(layout, "locales.SC2Map", result)->mapName, "English");  // built-in order: enUS first

    ensureBuiltinConfig();
    // The map has no frFR name, so that entry is passed over and the next one, deDE, is used,
    // ahead of the built-in enUS.
    userConfig.preferredLocales = {"frFR", "deDE"};
    auto map = std::make_unique<MapAnalysis>(tempMapDirectory(), "locales", "locales.SC2Map");
    testing::internal::CaptureStdout();
    ASSERT_EQ(loadMapFiles(*map), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(map->mapName, "Deutsch");

    map = std::make_unique<MapAnalysis>(tempMapDirectory(), "locales", "locales.SC2Map");
    // Set before loading, because the name is chosen during the load. The user's list is still in
    // place, so getting the Korean name shows that the map's own list goes first.
    map->mapConfig.preferredLocales = {"koKR"};
    ASSERT_EQ(loadMapFiles(*map), 0);
    EXPECT_EQ(map->mapName, "Korean");
    // userConfig is global, so the user's locales are cleared again for the tests that follow.
    userConfig = ConfigTables();
}

}  // namespace
