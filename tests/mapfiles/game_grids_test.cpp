// The game's grids as input: the JSON form read back, every damaged or
// inconsistent file refused with one line, and the layers, levels and ramps
// built from a small map made in code.
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "config/config_tables.h"
#include "grid/map_analysis.h"
#include "mapfiles/base64.h"
#include "mapfiles/game_grids.h"
#include "pipeline/analyze_map.h"
#include "pipeline/quiet_output.h"

using nlohmann::json;

namespace {

constexpr uint8_t kLevel1 = 191, kLevel2 = 207, kLevel3 = 223;

/// A 32 x 32 map, all playable: level 1 west of x = 16, level 2 east of it
/// across a one-cell cliff at x = 16; a ramp up through rows 8..11; level 3
/// in rows 24 and up across a cliff row 23 (two levels above the west,
/// one above the east). A rock and a mineral field on level 1 that the
/// capture cut out of the pathing, and a start location whose town hall was.
GameGrids builtGrids() {
    GameGrids g;
    g.mapName = "Built Grids LE";
    g.width = g.height = 32;
    g.x0 = g.y0 = 0;
    g.x1 = g.y1 = 32;
    g.capture = GameCapture::Revealed;
    const size_t cells = 32 * 32;
    g.pathing.assign(cells, 1);
    g.placement.assign(cells, 1);
    g.terrainHeight.assign(cells, kLevel1);
    auto set = [&](int x, int y, uint8_t walk, uint8_t build, uint8_t height) {
        g.pathing[g.cellIndex(x, y)] = walk;
        g.placement[g.cellIndex(x, y)] = build;
        g.terrainHeight[g.cellIndex(x, y)] = height;
    };
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const uint8_t height = y >= 24 ? kLevel3 : (x > 16 ? kLevel2 : kLevel1);
            set(x, y, 1, 1, height);
            if (x == 16 && y < 23) set(x, y, 0, 0, kLevel1);  // the cliff between levels 1 and 2
            if (y == 23) set(x, y, 0, 0, x > 16 ? kLevel2 : kLevel1);  // below level 3
        }
    // The ramp: sloping cells, and one row at each level's end.
    for (int y = 8; y <= 11; ++y) {
        const uint8_t heights[5] = {kLevel1, 195, 199, 203, kLevel2};
        for (int x = 14; x <= 18; ++x) set(x, y, 1, 0, heights[x - 14]);
    }
    g.startLocations = {{8.5f, 12.5f}, {24.5f, 16.5f}};
    // The town hall at (8.5, 12.5): 5 x 5 less the corners, cut out.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (std::abs(dx) != 2 || std::abs(dy) != 2) g.pathing[g.cellIndex(8 + dx, 12 + dy)] = 0;
    // A mineral field (cells 3 and 4 of row 18) and a 6 x 6 rock (cells 5..10 x 1..6), cut out.
    g.units.push_back({"MineralField", 4.0f, 18.5f, 1.125f, 900.0f});
    g.pathing[g.cellIndex(3, 18)] = g.pathing[g.cellIndex(4, 18)] = 0;
    g.units.push_back({"DestructibleRockEx16x6", 8.0f, 4.0f, 3.1875f, 0.0f});
    for (int y = 1; y <= 6; ++y)
        for (int x = 5; x <= 10; ++x) g.pathing[g.cellIndex(x, y)] = 0;
    return g;
}

void configure() {
    static bool done = false;
    if (done) return;
    initKnownNames();
    readConfiguration(TESSARY_RUNTIME_SOURCE_DIR);
    done = true;
}

std::string flags(const MapAnalysis& map, int x, int y) {
    std::string text;
    for (int t = 0; t < kPathTypeCount; ++t) text += map.flag(x, y, t) ? '1' : '0';
    return text;
}

TEST(GameGridsJson, ReadsBackWhatItWritesBitsPackedMostSignificantFirst) {
    const GameGrids g = builtGrids();
    const json doc = gameGridsJson(g);
    // Cell i is bit 7 - i % 8 of byte i / 8: row 0 is open but for nothing,
    // so its first byte is 0xff; the rock's cells 5..7 of row 1 clear the
    // low three bits of byte 4 (cells 32..39).
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(decodeBase64(doc["pathingGrid"]["data"].get<std::string>(), bytes));
    ASSERT_EQ(bytes.size(), 32u * 32u / 8u);
    EXPECT_EQ(bytes[0], 0xff);
    EXPECT_EQ(bytes[4], 0xf8);

    GameGrids back;
    std::string error;
    ASSERT_EQ(parseGameGrids(doc.dump(), back, error), 0) << error;
    EXPECT_EQ(back.mapName, g.mapName);
    EXPECT_EQ(back.pathing, g.pathing);
    EXPECT_EQ(back.placement, g.placement);
    EXPECT_EQ(back.terrainHeight, g.terrainHeight);
    ASSERT_EQ(back.units.size(), 2u);
    EXPECT_EQ(back.units[0].contents, 900.0f);
    EXPECT_EQ(back.units[1].contents, 0.0f) << "absent contents: unknown";
    EXPECT_EQ(back.capture, GameCapture::Revealed);

    // One byte per cell reads the same.
    json bytewise = doc;
    bytewise["pathingGrid"]["bitsPerPixel"] = 8;
    bytewise["pathingGrid"]["data"] = encodeBase64(g.pathing);
    ASSERT_EQ(parseGameGrids(bytewise, back, error), 0) << error;
    EXPECT_EQ(back.pathing, g.pathing);
}

/// A damaged copy of a good file and the line it is refused with.
struct BadFile {
    const char* what;
    std::function<void(json&)> damage;
    const char* line;
};

TEST(GameGridsJson, RefusesEachDamagedFieldWithOneLineSayingWhat) {
    const json good = gameGridsJson(builtGrids());
    const std::vector<BadFile> cases = {
        {"not an object", [](json& d) { d = json::array(); }, "the file holds a list, not a JSON object"},
        {"no format", [](json& d) { d.erase("format"); }, "missing field \"format\""},
        {"other format", [](json& d) { d["format"] = "png"; }, "format is \"png\", expected \"sc2-game-grids\""},
        {"version 2", [](json& d) { d["version"] = 2; }, "version is 2; only version 1 is read"},
        {"no version", [](json& d) { d.erase("version"); }, "missing field \"version\""},
        {"version a text", [](json& d) { d["version"] = "1"; }, "version is a text, expected a whole number"},
        {"no mapName", [](json& d) { d.erase("mapName"); }, "missing field \"mapName\""},
        {"mapName a number", [](json& d) { d["mapName"] = 7; }, "mapName is a number, expected a text"},
        {"no mapSize", [](json& d) { d.erase("mapSize"); }, "missing field \"mapSize\""},
        {"mapSize too large", [](json& d) { d["mapSize"] = {300, 32}; },
         "mapSize is [300, 32]; each side must be 1 to 256 cells"},
        {"mapSize a half", [](json& d) { d["mapSize"] = {32.5, 32}; }, "mapSize[0] is 32.5, expected a whole number"},
        {"no playableArea", [](json& d) { d.erase("playableArea"); }, "missing field \"playableArea\""},
        {"no x1", [](json& d) { d["playableArea"].erase("x1"); }, "missing field \"playableArea.x1\""},
        {"area a list", [](json& d) { d["playableArea"] = {0, 0, 32, 32}; },
         "playableArea is a list, expected an object"},
        {"empty area", [](json& d) { d["playableArea"]["x1"] = 0; },
         "playableArea x0 0, y0 0, x1 0, y1 32 is not a non-empty area of the 32 x 32 map"},
        {"area off the map", [](json& d) { d["playableArea"]["y1"] = 40; },
         "playableArea x0 0, y0 0, x1 32, y1 40 is not a non-empty area of the 32 x 32 map"},
        {"no startLocations", [](json& d) { d.erase("startLocations"); }, "missing field \"startLocations\""},
        {"no start location", [](json& d) { d["startLocations"] = json::array(); },
         "startLocations is empty; a game has at least one"},
        {"start a text", [](json& d) { d["startLocations"][1] = "north"; },
         "startLocations[1] is \"north\", expected [x, y]"},
        {"start of three numbers", [](json& d) { d["startLocations"][0] = {8.5, 12.5, 0.0}; },
         "startLocations[0] is [8.5,12.5,0.0], expected [x, y]"},
        {"starts an object", [](json& d) { d["startLocations"] = json::object(); },
         "startLocations is an object, expected a list"},
        {"start off the map", [](json& d) { d["startLocations"][1] = {40.5, 16.5}; },
         "startLocations[1] (40.5, 16.5) lies outside the playable area"},
        {"start twice", [](json& d) { d["startLocations"][1] = {8.5, 12.5}; },
         "startLocations[1] (8.5, 12.5) is startLocations[0] again"},
        {"no pathingGrid", [](json& d) { d.erase("pathingGrid"); }, "missing field \"pathingGrid\""},
        {"no pathing data", [](json& d) { d["pathingGrid"].erase("data"); }, "missing field \"pathingGrid.data\""},
        {"no placementGrid", [](json& d) { d.erase("placementGrid"); }, "missing field \"placementGrid\""},
        {"no terrainHeight", [](json& d) { d.erase("terrainHeight"); }, "missing field \"terrainHeight\""},
        {"no grid size", [](json& d) { d["terrainHeight"].erase("size"); }, "missing field \"terrainHeight.size\""},
        {"no bits per pixel", [](json& d) { d["pathingGrid"].erase("bitsPerPixel"); },
         "missing field \"pathingGrid.bitsPerPixel\""},
        {"data a number", [](json& d) { d["pathingGrid"]["data"] = 5; }, "pathingGrid.data is a number, expected a text"},
        {"grid of the wrong size", [](json& d) { d["placementGrid"]["size"] = {32, 31}; },
         "placementGrid.size is [32, 31], but mapSize is [32, 32]"},
        {"two bits per cell", [](json& d) { d["pathingGrid"]["bitsPerPixel"] = 2; },
         "pathingGrid.bitsPerPixel is 2, expected 1 or 8"},
        {"heights in bits", [](json& d) { d["terrainHeight"]["bitsPerPixel"] = 1; },
         "terrainHeight.bitsPerPixel is 1, expected 8"},
        {"base64 that does not decode", [](json& d) { d["placementGrid"]["data"] = "@@@@"; },
         "placementGrid.data is not base64"},
        {"data cut short", [](json& d) { d["terrainHeight"]["data"] = encodeBase64(std::vector<uint8_t>(1000, 191)); },
         "terrainHeight.data decodes to 1000 bytes; 32 x 32 cells at 8 bits per cell take 1024"},
        {"pathing value 7", [](json& d) {
             d["pathingGrid"]["bitsPerPixel"] = 8;
             std::vector<uint8_t> cells(32 * 32, 1);
             cells[33] = 7;
             d["pathingGrid"]["data"] = encodeBase64(cells);
         }, "pathingGrid cell (1, 1) holds 7; expected 0 or 1"},
        {"no units", [](json& d) { d.erase("units"); }, "missing field \"units\""},
        {"units an object", [](json& d) { d["units"] = json::object(); }, "units is an object, expected a list"},
        {"unit a number", [](json& d) { d["units"][0] = 3; }, "units[0] is a number, expected an object"},
        {"unit x a text", [](json& d) { d["units"][1]["x"] = "8"; }, "units[1].x is a text, expected a number"},
        {"unit without radius", [](json& d) { d["units"][1].erase("radius"); }, "missing field \"units[1].radius\""},
        {"unit off the map", [](json& d) { d["units"][0]["x"] = -3.0; },
         "units[0] (MineralField at -3, 18.5) lies off the map"},
        {"unit of no type", [](json& d) { d["units"][0]["type"] = ""; }, "units[0].type is empty"},
        {"negative contents", [](json& d) { d["units"][0]["contents"] = -5; },
         "units[0].contents is -5; expected 0 or more"},
        {"no capture", [](json& d) { d.erase("capture"); }, "missing field \"capture\""},
        {"other capture", [](json& d) { d["capture"] = "later"; },
         "capture is \"later\", expected \"start\" or \"revealed\""},
    };
    for (const BadFile& c : cases) {
        json doc = good;
        c.damage(doc);
        GameGrids grids = builtGrids();
        grids.mapName = "untouched";
        std::string error;
        EXPECT_EQ(parseGameGrids(doc.dump(), grids, error), -1) << c.what;
        EXPECT_EQ(error, c.line) << c.what;
        EXPECT_EQ(grids.mapName, "untouched") << c.what << ": a refused file changes nothing";
    }
    std::string error;
    GameGrids grids;
    EXPECT_EQ(parseGameGrids(std::string("{\"format\": "), grids, error), -1);
    EXPECT_EQ(error, "not valid JSON");
}

TEST(GameGridsRecord, ChecksWhatAnotherProgramFilledIn) {
    std::string error;
    GameGrids g = builtGrids();
    EXPECT_EQ(checkGameGrids(g, error), 0) << error;
    g.placement.pop_back();
    EXPECT_EQ(checkGameGrids(g, error), -1);
    EXPECT_EQ(error, "placementGrid has 1023 cells; the 32 x 32 map has 1024");
    g = builtGrids();
    g.pathing[5] = 255;  // a byte mask's "open"
    EXPECT_EQ(checkGameGrids(g, error), 0) << error;
    g.units[1].radius = std::nanf("");
    EXPECT_EQ(checkGameGrids(g, error), -1);
    EXPECT_EQ(error, "units[1].radius is nan; expected 0 to 64");
}

TEST(GameGridsAnalysis, RefusedRecordLeavesItsReasonAndAnEmptyAnalysis) {
    configure();
    GameGrids g = builtGrids();
    g.startLocations[0] = {-1.0f, 3.0f};
    const QuietOutput quiet;
    EXPECT_EQ(analyzeGameGrids(g, "bot"), -1);
    ASSERT_TRUE(currentAnalysis);
    EXPECT_EQ(currentAnalysis->refusal, "startLocations[0] (-1, 3) lies outside the playable area");
    EXPECT_EQ(currentAnalysis->fileName, "bot.json");
    EXPECT_EQ(currentAnalysis->gridWidth, 0);
    EXPECT_TRUE(currentAnalysis->bases.empty());
}

TEST(GameGridsAnalysis, BuildsLayersLevelsAndRampsFromTheGrids) {
    configure();
    const GameGrids g = builtGrids();
    {
        const QuietOutput quiet;
        ASSERT_EQ(analyzeGameGrids(g, "built"), 0) << currentAnalysis->refusal;
    }
    const MapAnalysis& map = *currentAnalysis;
    EXPECT_EQ(map.mapName, "Built Grids LE");
    EXPECT_EQ(map.gridWidth, 32);
    // Levels count from the lowest buildable ground as 1.
    EXPECT_EQ(map.cellLevel(4, 4), 1);
    EXPECT_EQ(map.cellLevel(24, 4), 2);
    EXPECT_EQ(map.cellLevel(4, 28), 3);
    // Plain ground; the one-level cliff: open to cliff walkers only; the
    // two-level cliff row: to nobody; across the one-level cliff row.
    EXPECT_EQ(flags(map, 12, 16), "1111111");
    EXPECT_EQ(flags(map, 16, 16), "0011000");
    EXPECT_EQ(flags(map, 8, 23), "0000000");
    EXPECT_EQ(flags(map, 24, 23), "0011000");
    // The town hall's cut-out is ground again; the rock blocks all but the
    // layers without destructibles; the mineral field all but the one
    // without resources.
    EXPECT_EQ(flags(map, 8, 12), "1111111");
    EXPECT_EQ(flags(map, 8, 3), "1010011");
    EXPECT_EQ(flags(map, 3, 18), "0000100");
    // The ramp joins levels 1 and 2 and cannot be built on.
    ASSERT_EQ(map.ramps.size(), 1u);
    EXPECT_EQ(map.ramps[0].lowerLevel, 1);
    EXPECT_EQ(map.ramps[0].upperLevel, 2);
    EXPECT_EQ(flags(map, 16, 9), "1111100");
    // Resources with their given amount, start locations in the given order.
    ASSERT_EQ(map.resources.size(), 1u);
    EXPECT_EQ(map.resources[0].amount, 900.0f);
    ASSERT_EQ(map.startLocations.size(), 2u);
    EXPECT_EQ(map.startLocations[1].location.x, 24.5f);
}

TEST(GameGridsAnalysis, AnAnalysisKeptAsideGetsItsOriginBack) {
    configure();
    GameGrids inner = builtGrids();
    inner.x0 = inner.y0 = 2;  // a playable area inset by two cells
    inner.mapName = "Kept Aside";
    GameGrids whole = builtGrids();
    whole.mapName = "Kept Aside";
    std::unique_ptr<MapAnalysis> first;
    {
        const QuietOutput quiet;
        ASSERT_EQ(analyzeGameGrids(inner, "inner"), 0);
        first = std::move(currentAnalysis);
        ASSERT_EQ(analyzeGameGrids(whole, "whole"), 0);
    }
    EXPECT_EQ(playableLeft, 0);
    EXPECT_EQ(first->fileSafeName, "KeptAside");
    EXPECT_EQ(currentAnalysis->fileSafeName, "KeptAside2") << "file-safe names are handed out once per run";
    first->makeOriginCurrent();
    EXPECT_EQ(playableLeft, 2);
    EXPECT_EQ(playableBottom, 2);
    EXPECT_EQ(MapPoint::fromMap(8.5f, 12.5f).playCellX, 6);
    currentAnalysis->makeOriginCurrent();
    EXPECT_EQ(playableLeft, 0);
}

}  // namespace
