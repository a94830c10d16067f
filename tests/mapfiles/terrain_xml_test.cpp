// t3Terrain.xml: versions, dimensions, the ramp list and text that does not parse.
#include <gtest/gtest.h>

#include "tests/mapfiles/mapfiles_test_support.h"

namespace {

// The version and dim arguments are whole attributes, name included, so an empty string leaves the
// attribute out. The inner text lands inside heightMap, which is where the ramp list goes.
std::string terrain(const std::string& version, const std::string& dim, const std::string& inner) {
    return "<?xml version=\"1.0\"?>\n<terrain " + version + "><heightMap " + dim + ">" + inner + "</heightMap></terrain>";
}

// Walks along y = 5 from x = 4 to x = 8, right beside the cliff line y = 6 of the first test.
const char kRamp[] =
    "<rampList><ramp dir=\"1\" leftLo=\"c=(4.000000e+00, 5.000000e+00) w\" rightLo=\"c=(8.000000e+00, 5.000000e+00) w\"/>"
    "</rampList>";

TEST(TerrainXml, AcceptsVersions112To114AndAppliesTheRamps) {
    for (const char* version : {"112", "113", "114"}) {
        SCOPED_TRACE(version);
        MapSpec layout(16, 16, 2);
        layout.raise(0, 0, 16, 6, 1);  // a cliff along y = 6 that the ramp cuts through
        auto map = analysisFor(layout);
        // Must be blocked before parsing, or the check after it would prove nothing about the
        // ramp. The cell is the SE one of the block with corners (4, 6) to (6, 8).
        ASSERT_EQ(map->flag(5, 6, Ground), false);
        // The trailing space in dim has to be tolerated.
        const std::string text = terrain(std::string("version=\"") + version + "\"", "dim=\"17 17 \"", kRamp);
        testing::internal::CaptureStderr();
        EXPECT_EQ(map->parseTerrainXml(text.c_str()), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(map->flag(5, 6, Ground), true);
    }
}

TEST(TerrainXml, RejectsWithTheMessageOfEachCheck) {
    // The lattice has one more point than cells each way: 16 cells need 17, so a dim of 16 16 is
    // refused.
    const std::string ok = "version=\"114\"", dim = "dim=\"17 17\"";
    struct Case {
        const char* name;
        std::string text;
        // All of stderr, newline included. Empty means the call still returns -1 but silently, as
        // without a ramp list.
        const char* message;
    } cases[] = {
        {"not XML", "<terrain version=\"114\"><heightMap", "Warning: Could not parse t3Terrain.xml.\n"},
        {"no terrain", "<land version=\"114\"/>", "Warning: t3Terrain.xml has no terrain element.\n"},
        {"version 111", terrain("version=\"111\"", dim, kRamp),
         "Warning: t3Terrain.xml is version 111, file version 112 or 113 expected.\n"},
        {"version 115", terrain("version=\"115\"", dim, kRamp),
         "Warning: t3Terrain.xml is version 115, file version 112 or 113 expected.\n"},
        {"no version", terrain("", dim, kRamp), "Warning: t3Terrain.xml has no version, file version 112 or 113 expected.\n"},
        {"no heightMap", "<terrain version=\"114\"><other/></terrain>", "Warning: t3Terrain.xml has no heightMap element.\n"},
        {"no dim", terrain(ok, "", kRamp), "Warning: t3Terrain.xml does not specify dimensions for the heightMap.\n"},
        {"cell dimensions", terrain(ok, "dim=\"16 16\"", kRamp),
         "Warning: Terrain dimensions 16x16 in t3Terrain.xml do not match 17x17 from MapInfo.\n"},
        {"dim not numbers", terrain(ok, "dim=\"wide high\"", kRamp),
         "Warning: Terrain dimensions 0x0 in t3Terrain.xml do not match 17x17 from MapInfo.\n"},
        {"no rampList", terrain(ok, dim, ""), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapSpec layout(16, 16);
        auto map = analysisFor(layout);
        testing::internal::CaptureStderr();
        EXPECT_EQ(map->parseTerrainXml(c.text.c_str()), -1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    }
}

TEST(TerrainXml, RefusesNestingTooDeepToParseSafely) {
    // Deep enough to exhaust the stack of a recursive parser if it got through.
    std::string text = "<terrain version=\"114\">";
    // Each element stays open, and the quoted /> is legal attribute text, not the end of a tag: a
    // depth count that took it for one would stay near zero.
    for (int i = 0; i < 200000; ++i) text += "<a x=\"/>\">";
    MapSpec layout(16, 16);
    auto map = analysisFor(layout);
    testing::internal::CaptureStderr();
    EXPECT_EQ(map->parseTerrainXml(text.c_str()), -1);
    // The same message as for other malformed text; reaching this line also shows that the parser
    // returned without overflowing the stack.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Warning: Could not parse t3Terrain.xml.\n");
}

}  // namespace
