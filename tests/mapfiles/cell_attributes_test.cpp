// CellAttribute_* layers: what each layer blocks, rows from the south edge,
// partial masks, and files that are missing, empty, short or too long.
#include <gtest/gtest.h>

#include <sstream>

#include "mapfiles/cell_attributes.h"
#include "tests/mapfiles/mapfiles_test_support.h"

namespace {

struct Loaded {
    int result = -2;
    std::string out, err;
    std::unique_ptr<MapAnalysis> map;
};

Loaded load(const MapSpec& layout, const std::string& fileName) {
    Loaded l;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    l.map = loadSpec(layout, fileName, l.result);
    // Only the painted layers' own reports are the subject here.
    std::istringstream lines(testing::internal::GetCapturedStderr());
    for (std::string line; std::getline(lines, line);)
        if (line.find("CellAttribute") != std::string::npos) l.err += line + "\n";
    l.out = testing::internal::GetCapturedStdout();
    return l;
}

/// 20 x 16 cells, playable from (2, 3): map cell (x, y) is grid cell (x - 2, y - 3).
MapSpec layoutWithPaint() {
    MapSpec layout(20, 16);
    layout.setPlayable(2, 3, 18, 15);
    layout.paintAttribute("CellAttribute_Pnp", 5, 4);         // one whole cell
    layout.paintAttribute("CellAttribute_Pnp", 6, 4, 0x0f);   // half of its parts: painted all the same
    layout.paintAttribute("CellAttribute_Pnp", 7, 14, 0x01);  // the north row of the grid
    layout.paintAttribute("CellAttribute_Pnb", 9, 9);
    layout.paintAttribute("CellAttribute_Pde", 10, 9);
    layout.paintAttribute("CellAttribute_Cda", 11, 9);        // a layer with no effect of its own
    layout.paintAttribute("CellAttribute_Pnp", 0, 0);         // outside the playable area
    return layout;
}

TEST(CellAttributes, EachLayerBlocksItsFlags) {
    Loaded l = load(layoutWithPaint(), "attributes.SC2Map");
    ASSERT_EQ(l.result, 0);
    const MapAnalysis& map = *l.map;
    EXPECT_EQ(cellFlagText(map, 3, 1), "0000000") << "Pnp blocks ground, cliff walkers and building";
    EXPECT_EQ(cellFlagText(map, 4, 1), "0000000") << "any painted part paints the cell";
    EXPECT_EQ(cellFlagText(map, 5, 11), "0000000") << "row 0 of the file is the south edge";
    EXPECT_EQ(cellFlagText(map, 5, 1), "1111111");
    EXPECT_EQ(cellFlagText(map, 7, 6), "1111100") << "Pnb: walkable, not buildable";
    EXPECT_EQ(cellFlagText(map, 8, 6), "1111100") << "Pde: walkable, not buildable";
    EXPECT_EQ(cellFlagText(map, 9, 6), "1111111");
    int blocked = 0;
    for (int32_t y = 0; y < map.gridHeight; ++y)
        for (int32_t x = 0; x < map.gridWidth; ++x) blocked += !map.flag(x, y, Ground);
    EXPECT_EQ(blocked, 3);
    EXPECT_EQ(l.err, "");
    EXPECT_EQ(l.out.find("CellAttribute"), std::string::npos) << l.out;
}

TEST(CellAttributes, PaintOverridesRamps) {
    MapSpec layout = layoutWithPaint();
    layout.raise(0, 8, 20, 16, 2);                     // a cliff along y = 8
    layout.ramps.push_back({1, 8.0f, 8.0f, 12.0f, 8.0f});  // walkable band across it
    layout.paintAttribute("CellAttribute_Pnp", 9, 8);
    Loaded l = load(layout, "attributes-ramp.SC2Map");
    ASSERT_EQ(l.result, 0);
    EXPECT_TRUE(l.map->flag(8 - 2, 8 - 3, Ground)) << "the ramp opened the cliff";
    EXPECT_EQ(cellFlagText(*l.map, 9 - 2, 8 - 3), "0000000");
}

struct BadFile {
    const char* name;
    size_t size;  ///< bytes of the whole file; SIZE_MAX: no file at all
    const char* warning;
};

TEST(CellAttributes, BadFilesAreSkippedWithALine) {
    const size_t good = 4 + 20 * 16;
    const BadFile cases[] = {
        {"missing", SIZE_MAX, ""},
        {"empty", 0, "Warning: CellAttribute_Pnp is empty or invalid.\n"},
        {"header only", 4, "Warning: CellAttribute_Pnp has 4 bytes, 324 expected for a 20x16 map.\n"},
        {"one byte short", good - 1, "Warning: CellAttribute_Pnp has 323 bytes, 324 expected for a 20x16 map.\n"},
        {"a map larger than this", 4 + 256 * 256, "Warning: CellAttribute_Pnp has 65540 bytes, 324 expected for a 20x16 map.\n"},
    };
    for (const BadFile& c : cases) {
        MapSpec layout = layoutWithPaint();
        layout.cellAttributes.erase("CellAttribute_Pnp");
        if (c.size != SIZE_MAX) layout.rawFiles["CellAttribute_Pnp"] = std::vector<uint8_t>(c.size, 0xff);
        Loaded l = load(layout, "attributes-bad.SC2Map");
        ASSERT_EQ(l.result, 0) << c.name;
        EXPECT_EQ(l.err, c.warning) << c.name;
        EXPECT_NE(l.out.find("  No CellAttribute_Pnp file, continuing...\n"), std::string::npos) << c.name;
        EXPECT_EQ(cellFlagText(*l.map, 3, 1), "1111111") << c.name << ": nothing of the bad file is applied";
        EXPECT_EQ(cellFlagText(*l.map, 7, 6), "1111100") << c.name << ": the other layers still are";
    }
}

TEST(CellAttributes, ParsingWithoutCellFlagsTouchesNothing) {
    MapSpec layout = layoutWithPaint();
    auto map = analysisFor(layout, false);
    const std::vector<uint8_t> bytes = buildCellAttribute(layout, "CellAttribute_Pnp");
    EXPECT_EQ(map->parseCellAttribute(kCellAttributeLayers[0], bytes.data(), bytes.size()), 0);
    EXPECT_TRUE(map->cellFlags.empty());
}

}  // namespace
