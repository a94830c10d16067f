// The loader: the order of the readers and the lines for missing or broken files.
#include <gtest/gtest.h>

#include <fcntl.h>

#include <regex>

#include "grid/footprint_stamping.h"
#include "mapfiles/map_archive.h"
#include "tests/mapfiles/mapfiles_test_support.h"

namespace {

// What one load produced. The map is kept so that tests can inspect it after the load, also when
// the result is -1.
struct Output {
    int result;
    std::string out, err;
    std::unique_ptr<MapAnalysis> map;
};

// Builds the archive for the layout, loads it and collects both output streams. The captures have
// to start before loadSpec, which writes the loader's return value into o.result.
Output load(const MapSpec& layout, const std::string& fileName) {
    Output o;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    o.map = loadSpec(layout, fileName, o.result);
    // Stamping reports the objects that the (empty) footprint tables lack; not the subject here.
    static const std::regex kMissingFootprint(
        "Warning: \\d+ placed objects? of kind \"[^\"]*\" ha(s|ve) no footprint; (it covers|they cover) no cells\\.\n?");
    // With those lines removed, the tests can compare the rest of standard error with an exact
    // text, or expect it to be empty.
    o.err = std::regex_replace(testing::internal::GetCapturedStderr(), kMissingFootprint, "");
    o.out = testing::internal::GetCapturedStdout();
    return o;
}

// A map that loads without a warning: 32 by 32 cells, of which 28 by 28 are playable, with one
// start location and one mineral field. Its file-safe name is LoaderMap, so a test that checks
// standard error has to release that name before each load.
MapSpec goodSpec() {
    MapSpec layout(32, 32);
    layout.setPlayable(2, 2, 30, 30);
    layout.setMapName("enUS", "Loader Map");
    layout.addStartLocation(8.5f, 8.5f);
    layout.units.push_back({"MineralField", 5.0f, 8.5f, std::nullopt, std::nullopt});
    return layout;
}

TEST(Loader, ReadsEveryFileInOrder) {
    MapSpec layout = goodSpec();
    layout.raise(0, 0, 32, 1, 0);  // a level-0 border outside the playable area
    // Painted in whole-map cells. With the playable area starting at (2, 2), this is grid cell (8,
    // 8) in the flag checks below.
    layout.paintCell(10, 10, 0);
    // Used names are remembered across loads in the same process. If an earlier test had taken
    // LoaderMap, this load would get a numbered name and the exact output below would not match.
    usedFileNames.erase("LoaderMap");
    Output o = load(layout, "order.SC2Map");
    ASSERT_EQ(o.result, 0);
    // The whole output is compared. The painted cell supplies the painted pathing layer, so there
    // is no line about that file being absent, while the missing CellAttribute_Pnp file still gets
    // its own.
    EXPECT_EQ(o.out,
              "  map name found for preferred locale: [Loader Map]\n"
              "  map name as part of filenames:       [LoaderMap]\n"
              "  No CellAttribute_Pnp file, continuing...\n");
    EXPECT_EQ(o.map->mapName, "Loader Map");
    EXPECT_EQ(o.map->gridWidth, 28);
    // Levels belong to points and flags to cells, so 28 playable cells per side give 29 points per
    // side here, but 28 by 28 cells times the path types below.
    EXPECT_EQ(o.map->heightLevels.size(), 29u * 29u);
    EXPECT_EQ(o.map->cellFlags.size(), 28u * 28u * kPathTypeCount);
    EXPECT_FALSE(o.map->flag(8, 8, Ground));  // painted blocked
    EXPECT_TRUE(o.map->flag(9, 8, Ground));
    EXPECT_EQ(o.map->startLocations.size(), 1u);
    EXPECT_EQ(o.map->resources.size(), 1u);
    // Both lists are globals filled while the objects are read. Anything left in them after the
    // load could be stamped onto the next map.
    EXPECT_TRUE(pendingPlacedObjects.empty());  // consumed by the stamping step
    EXPECT_TRUE(pendingBlockPathing.empty());
}

// MapInfo and t3HeightMap are required, so losing either ends the load with -1. Without the
// terrain XML, the painted layers or the objects the load carries on and returns 0. A broken file
// gets the same loader line as a missing one, plus the reader's own warning on standard error.
TEST(Loader, MissingOrBrokenFiles) {
    // A case sets omit or raw. When both are null the unchanged layout is loaded, since it already
    // lacks the painted layers that those two cases ask about.
    const struct {
        const char* name;
        const char* omit;       ///< generated file left out
        const char* raw;        ///< or replaced by these bytes
        int result;
        const char* outLine;    ///< the loader's line
        const char* errText;    ///< expected in standard error
    } cases[] = {
        {"no MapInfo", "MapInfo", nullptr, -1, "  No MapInfo file.\n", ""},
        {"bad MapInfo", nullptr, "MapInfo", -1, "  No MapInfo file.\n", "Warning: Incorrect magic word for MapInfo.\n"},
        {"no height map", "t3HeightMap", nullptr, -1, "  No t3HeightMap file.\n", ""},
        {"empty height map", nullptr, "t3HeightMap", -1, "  No t3HeightMap file.\n",
         "Warning: t3HeightMap is empty or invalid.\n"},
        {"no terrain XML", "t3Terrain.xml", nullptr, 0, "  No Terrain.xml file, continuing...\n", ""},
        {"bad terrain XML", nullptr, "t3Terrain.xml", 0, "  No Terrain.xml file, continuing...\n",
         "Warning: Could not parse t3Terrain.xml.\n"},
        {"no painted pathing", nullptr, nullptr, 0, "  No PaintedPathingLayer file, continuing...\n", ""},
        {"no painted layers of current maps", nullptr, nullptr, 0, "  No CellAttribute_Pnp file, continuing...\n", ""},
        {"no objects", "Objects", nullptr, 0, "  No Objects file, (StartLocs, resources, etc.), continuing...\n", ""},
        {"bad objects", nullptr, "Objects", 0, "  No Objects file, (StartLocs, resources, etc.), continuing...\n",
         "Warning: Could not parse Objects.\n"},
    };
    // Looked up by the name in raw, so a new case with raw set needs an entry here or at() throws.
    // The MapInfo bytes are long enough to get past the length check, which leaves the magic word
    // as the reason for the failure.
    const std::map<std::string, std::vector<uint8_t>> broken = {
        {"MapInfo", {'X', 'p', 'a', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"t3HeightMap", {}},
        {"t3Terrain.xml", {'<', 't', 'e', 'r'}},
        {"Objects", {'<', 'P', 'l', 'a'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MapSpec layout = goodSpec();
        usedFileNames.erase("LoaderMap");  // each case loads the same map name afresh
        if (c.omit) layout.omitFiles.insert(c.omit);
        if (c.raw) layout.rawFiles[c.raw] = broken.at(c.raw);
        Output o = load(layout, "missing.SC2Map");
        EXPECT_EQ(o.result, c.result);
        // Searched for and not compared whole, because the layout has no painted layers and so
        // other "continuing" lines can appear next to the expected one.
        EXPECT_NE(o.out.find(c.outLine), std::string::npos) << o.out;
        if (*c.errText)
            EXPECT_NE(o.err.find(c.errText), std::string::npos) << o.err;
        else
            EXPECT_EQ(o.err, "") << "a missing file prints nothing of its own";
        // Holds for the two Objects cases as well: they leave the map without start locations, but
        // the loader's line about the file already says so.
        EXPECT_EQ(o.err.find("No start locations"), std::string::npos);
        if (c.result == -1) {
            EXPECT_TRUE(o.map->heightLevels.empty());
        }
    }
}

// The terrain's heights are optional: read quietly when present, reported
// when damaged, and the map loads either way.
TEST(Loader, TerrainHeightsAreOptional) {
    // The height is set at map point (3, 3), inside the playable area, so it has to turn up in the
    // stored points.
    MapSpec layout = goodSpec();
    layout.heightAt(3, 3) = 700;
    usedFileNames.erase("LoaderMap");
    Output read = load(layout, "heights.SC2Map");
    ASSERT_EQ(read.result, 0);
    EXPECT_EQ(read.err, "");
    ASSERT_EQ(read.map->terrainHeights.size(), 29u * 29u);
    EXPECT_EQ(read.map->terrainHeights[1 * 29 + 1], 700);  // point (3, 3) of a grid from (2, 2)

    // Replaces the generated heights with five bytes, too few for a header. The rest of the layout
    // stays as it was.
    layout.rawFiles["t3SyncHeightMap"] = {'S', 'M', 'A', 'P', 0x66};
    usedFileNames.erase("LoaderMap");
    Output damaged = load(layout, "heights.SC2Map");
    EXPECT_EQ(damaged.result, 0);
    EXPECT_EQ(damaged.err, "Warning: t3SyncHeightMap is invalid.\n");
    EXPECT_TRUE(damaged.map->terrainHeights.empty());
    // Pathing is still built for all 28 by 28 cells when the heights are dropped.
    EXPECT_EQ(damaged.map->cellFlags.size(), 28u * 28u * kPathTypeCount);
}

TEST(Loader, ArchiveNameAndStartLocationMessages) {
    {
        // No archive of this name is written, so opening it fails. The warning uses the file name,
        // the third argument, without the directory.
        auto map = std::make_unique<MapAnalysis>(tempMapDirectory(), "nothere", "nothere.SC2Map");
        testing::internal::CaptureStderr();
        EXPECT_EQ(loadMapFiles(*map), -1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Warning: Could not open map MPQ archive file nothere.SC2Map\n");
        // The failed open must leave standard input open (StormLib closes descriptor 0 on failure).
        EXPECT_NE(fcntl(0, F_GETFD), -1);
    }
    MapSpec noName = goodSpec();
    // Without a string table the name comes from the archive's file name, and without points there
    // is no start location. Objects is still present, so this time the missing start locations are
    // reported, after the warning about the name.
    noName.gameStrings.clear();
    noName.points.clear();
    Output o = load(noName, "Nameless Map.SC2Map");
    EXPECT_EQ(o.result, 0);
    EXPECT_EQ(o.map->mapName, "Nameless Map");
    EXPECT_EQ(o.err,
              "Warning: Could not find a locale to extract map name, using archive filename instead.\n"
              "Warning: No start locations have been placed, some outputs may have odd values.\n");

    // A table that is present but unusable gives one warning for the file and then the same
    // fallback to the archive name as a missing one. The start location is kept, so nothing is
    // said about it.
    MapSpec emptyTable = goodSpec();
    emptyTable.gameStrings["enUS"] = "";
    o = load(emptyTable, "emptytable.SC2Map");
    EXPECT_EQ(o.map->mapName, "emptytable");
    EXPECT_EQ(o.err,
              "Warning: enUS.SC2Data\\LocalizedData\\GameStrings.txt is empty or invalid.\n"
              "Warning: Could not find a locale to extract map name, using archive filename instead.\n");
}

}  // namespace
