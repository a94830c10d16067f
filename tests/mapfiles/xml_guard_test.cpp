// The XML guard: nesting is counted as the parser sees it (comments, CDATA
// sections, declarations and processing instructions hide no levels and add
// none), attribute and size limits, texts that are no XML, and the readers
// refusing what it refuses.
#include <gtest/gtest.h>

#include <string>

#include "mapfiles/xml_text.h"
#include "tests/mapfiles/mapfiles_test_support.h"

namespace {

// Reserving the full length up front matters for the texts of a million tags. A count of zero
// gives an empty string. A negative count would turn into a huge size in the reserve call, so
// callers pass counts of zero or more.
std::string repeat(const std::string& part, int times) {
    std::string text;
    text.reserve(part.size() * (size_t)times);
    for (int i = 0; i < times; ++i) text += part;
    return text;
}

// The length is passed explicitly, so the guard gets the text's exact size and need not look for a
// terminator.
XmlGuard check(const std::string& text) { return checkXmlText(text.data(), text.size()); }

TEST(XmlGuard, CountsNestingAsTheParserDoes) {
    // The first depth that must be refused. It and the attribute rows are derived from the guard's
    // own constants, so the table follows when a limit changes.
    const int deep = kMaxXmlDepth + 1;
    // Appends one real closing tag per opening, so the text is balanced as long as each opening
    // opens exactly one element. A closing tag hidden in the opening must not count: a counter
    // fooled by it would go 1, 0, 1, 0 and never notice the depth.
    auto closed = [](const std::string& opening, int times) { return repeat(opening, times) + repeat("</a>", times); };
    struct Case {
        const char* name;
        std::string text;
        XmlGuard expected;
    };
    // Two rows with the same openings differ on purpose: with closing tags the text is TooDeep,
    // without them it is NotXml, so a missing end outranks the depth. The sibling row holds 200000
    // elements but never goes below the second level.
    const Case cases[] = {
        {"a real map's shape", "<?xml version=\"1.0\"?>\n<PlacedObjects Version=\"27\">\n<ObjectUnit Id=\"1\" "
                               "Position=\"1,2,0\"><Flag Index=\"a\" Value=\"1\"/></ObjectUnit>\n</PlacedObjects>\n",
         XmlGuard::Fine},
        {"deepest accepted", closed("<a>", kMaxXmlDepth), XmlGuard::Fine},
        {"one level deeper", closed("<a>", deep), XmlGuard::TooDeep},
        {"siblings never add up", "<r>" + repeat("<a></a><b/>", 100000) + "</r>", XmlGuard::Fine},
        // Closing tags inside CDATA, comments and processing instructions close nothing.
        {"CDATA hiding closing tags", closed("<a><![CDATA[</a>]]>", deep), XmlGuard::TooDeep},
        {"comments hiding closing tags", closed("<a><!-- </a> -->", deep), XmlGuard::TooDeep},
        {"instructions hiding closing tags", closed("<a><?pi </a> ?>", deep), XmlGuard::TooDeep},
        // ... and opening tags inside them open nothing.
        {"opening tags in CDATA", "<r>" + repeat("<![CDATA[<a><a>]]>", deep) + "</r>", XmlGuard::Fine},
        {"opening tags in comments", "<r>" + repeat("<!-- <a> -->", deep) + "</r>", XmlGuard::Fine},
        {"quoted markup in attributes", closed("<a x=\"/>\" y='</a>'>", deep), XmlGuard::TooDeep},
        {"empty elements", "<r>" + repeat("<a x=\"1\"/>", deep) + "</r>", XmlGuard::Fine},
        {"a million levels, refused without a deep stack", closed("<a>", 1000000), XmlGuard::TooDeep},
        {"an unterminated comment", "<r><!-- <a><a>", XmlGuard::NotXml},
        {"elements never closed", repeat("<a>", deep), XmlGuard::NotXml},
        {"attributes at the limit", "<a" + repeat(" b=\"1\"", kMaxXmlAttributes) + "/>", XmlGuard::Fine},
        {"one attribute more", "<a" + repeat(" b=\"1\"", kMaxXmlAttributes + 1) + "/>", XmlGuard::TooManyAttributes},
        {"equals signs in values do not count", "<a b=\"" + repeat("=", 1000) + "\"/>", XmlGuard::Fine},
    };
    for (const Case& c : cases) EXPECT_EQ(check(c.text), c.expected) << c.name;
}

TEST(XmlGuard, RefusesTextsLargerThanTheLimit) {
    // The tags take 3 + 4 = 7 bytes, so the text is exactly kMaxXmlBytes long and must still pass.
    std::string text = "<a>" + std::string(kMaxXmlBytes - 7, 'x') + "</a>";
    EXPECT_EQ(check(text), XmlGuard::Fine);
    // Position 3 is just behind the opening tag, so the text stays well formed and its size is the
    // only reason left to refuse it.
    text.insert(3, "y");
    EXPECT_EQ(check(text), XmlGuard::TooLarge);
}

TEST(XmlGuard, EmptyTextsAreNoXml) {
    // An empty file reaches the parser with no buffer at all.
    pugi::xml_document document;
    EXPECT_FALSE(parseXmlText(document, nullptr, 0));
    EXPECT_EQ(checkXmlText(nullptr, 0), XmlGuard::NotXml);
    MapSpec layout(16, 16);
    auto map = analysisFor(layout);
    // Both readers run within one capture, so the expected string also fixes the order of the
    // calls: objects first, then terrain.
    testing::internal::CaptureStderr();
    EXPECT_EQ(map->parseObjects(""), -1);
    EXPECT_EQ(map->parseTerrainXml(""), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Warning: Could not parse Objects.\nWarning: Could not parse t3Terrain.xml.\n");
}

TEST(XmlGuard, ReadersRefuseWhatTheGuardRefuses) {
    const int deep = kMaxXmlDepth + 1;
    // The first and last texts close their inner elements only inside CDATA or comments. The
    // readers have to answer -1 whichever reason the guard finds, because they report no reason of
    // their own.
    const std::string bombs[] = {
        "<PlacedObjects Version=\"27\">" + repeat("<a><![CDATA[</a>]]>", 50000) + "</PlacedObjects>",
        "<PlacedObjects Version=\"27\">" + repeat("<a>", 50000) + repeat("</a>", 50000) + "</PlacedObjects>",
        "<PlacedObjects Version=\"27\"><ObjectPoint" + repeat(" a=\"1\"", 40000) + "/></PlacedObjects>",
        "<PlacedObjects Version=\"27\">" + repeat("<a><!--</a>-->", deep) + "</PlacedObjects>",
    };
    MapSpec layout(16, 16);
    for (const std::string& bomb : bombs) {
        // A new map for each text, so no result can come from what an earlier parse left behind.
        auto map = analysisFor(layout);
        testing::internal::CaptureStderr();
        EXPECT_EQ(map->parseObjects(bomb.c_str()), -1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Warning: Could not parse Objects.\n");
        std::string terrain = bomb;
        // The length cut off is that of the literal each text above begins with. Changing that
        // opening tag in the list means changing it here too.
        terrain.replace(0, std::string("<PlacedObjects Version=\"27\">").size(), "<terrain version=\"114\">");
        // Fetching the captured text ended the first capture, so a second one is needed. Comparing
        // the whole output also shows that each reader warns exactly once.
        testing::internal::CaptureStderr();
        EXPECT_EQ(map->parseTerrainXml(terrain.c_str()), -1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Warning: Could not parse t3Terrain.xml.\n");
    }
}

}  // namespace
