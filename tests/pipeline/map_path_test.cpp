// Which paths the driver accepts and how it cuts them.
#include <gtest/gtest.h>

#include "pipeline/analyze_map.h"

// Runs splitMapPath over accepted and refused paths. A PathCase holds one path and the parts
// expected from it; the file name is checked as base name plus extension. Both slash kinds
// separate, whichever comes last, and a dot in a directory name does not start the extension.
struct PathCase {
    const char* path;
    const char* directory;
    const char* baseName;
    const char* extension;
};

TEST(MapPath, SplitsAtTheLastSeparatorAndTheLastDot) {
    const PathCase cases[] = {
        {"C:\\maps\\Foo Bar.SC2Map", "C:\\maps\\", "Foo Bar", ".SC2Map"},
        {"C:\\my.maps\\Foo.s2ma", "C:\\my.maps\\", "Foo", ".s2ma"},
        {"Foo.SC2Map", "", "Foo", ".SC2Map"},
        {"/home/me/my.maps/Foo Bar.SC2Map", "/home/me/my.maps/", "Foo Bar", ".SC2Map"},
        {"/home/me\\odd/Foo.s2ma", "/home/me\\odd/", "Foo", ".s2ma"},
        {"C:\\maps/sub\\Foo.s2ma", "C:\\maps/sub\\", "Foo", ".s2ma"},
    };
    for (const PathCase& c : cases) {
        MapPathParts parts;
        ASSERT_TRUE(splitMapPath(c.path, parts)) << c.path;
        EXPECT_EQ(parts.directory, c.directory) << c.path;
        EXPECT_EQ(parts.baseName, c.baseName) << c.path;
        EXPECT_EQ(parts.extension, c.extension) << c.path;
        EXPECT_EQ(parts.fileName, std::string(c.baseName) + c.extension) << c.path;
    }
}

TEST(MapPath, OtherEndingsAreIgnored) {
    // Endings are compared with their case, so "Foo.SC2MAP" fails, and "Foo.SC2Map.bak" fails
    // because its last dot starts ".bak".
    for (const char* path : {"Foo.sc2map", "Foo.SC2MAP", "Foo.SC2Map.bak", "Foo.S2MA", "notes.txt", ""}) {
        MapPathParts parts;
        EXPECT_FALSE(splitMapPath(path, parts)) << path;
        EXPECT_FALSE(isMapPath(path)) << path;
    }
}
