// Writes the seed corpora of the map-file fuzz targets: valid files of each
// kind, made with the test map builder, one folder per target.
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/fuzz_map_setup.h"

namespace {

// Creates or overwrites the file and returns true only when every byte went out and the close
// succeeded. The close comes first in the return expression, so the file is closed even after a
// short write. Buffered data may reach the disk only then, so its result counts too.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

std::vector<uint8_t> bytesOf(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

/// An 8 x 8 game-grids file: two levels, a cut-out, a mineral field and a rock.
const char kGameGridsSeed[] =
    "{\"format\": \"sc2-game-grids\", \"version\": 1, \"mapName\": \"Fuzz\", \"mapSize\": [8, 8], "
    "\"playableArea\": {\"x0\": 0, \"y0\": 0, \"x1\": 8, \"y1\": 8}, \"startLocations\": [[2.5, 2.5], [5.5, 5.5]], "
    "\"pathingGrid\": {\"bitsPerPixel\": 1, \"size\": [8, 8], \"data\": \"/5+f//////8=\"}, "
    "\"placementGrid\": {\"bitsPerPixel\": 8, \"size\": [8, 8], \"data\": "
    "\"AQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQEBAQ==\"}, "
    "\"terrainHeight\": {\"bitsPerPixel\": 8, \"size\": [8, 8], \"data\": "
    "\"v7+/v7+/v7+/v7+/v7+/v7+/v7+/v7+/v7+/v7+/v7/Pz8/Pz8/Pz8/Pz8/Pz8/Pz8/Pz8/Pz8/Pz8/Pz8/Pzw==\"}, "
    "\"units\": [{\"type\": \"MineralField\", \"x\": 6.0, \"y\": 2.5, \"radius\": 1.125, \"contents\": 900}, "
    "{\"type\": \"DestructibleRockEx16x6\", \"x\": 4.0, \"y\": 4.0, \"radius\": 3.1875}], \"capture\": \"revealed\"}";

}  // namespace

// Builds one map description, turns it into the bytes of each file kind, then writes them folder
// by folder. Exit code 2 means a wrong command line, 1 a file that could not be written; files
// written before a failure stay.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_ROOT\n", argv[0]);
        return 2;
    }
    const std::string root = std::string(argv[1]) + "/";
    // Starts from the same 32 x 32 map that preparedAnalysis gives the targets, so the positions
    // added below lie on the map the seeds are read against.
    MapSpec layout = fuzzMapSpec();
    layout.ramps.push_back({1, 8.0f, 10.0f, 12.0f, 10.0f});
    layout.ramps.push_back({7, 20.0f, 24.0f, 22.0f, 22.0f});
    layout.ramps.push_back({4, 24.0f, 20.0f, 22.0f, 22.0f});
    layout.addStartLocation(6.5f, 6.5f);
    layout.points.push_back({"BlockPathing", 25.0f, 25.0f, 0.5f});
    layout.units.push_back({"MineralField750", 5.0f, 9.5f, std::nullopt, std::nullopt});
    layout.units.push_back({"RichVespeneGeyser", 9.5f, 4.5f, 1.0f, std::string("2250")});
    layout.units.push_back({"XelNagaTower", 16.0f, 16.0f, std::nullopt, std::nullopt});
    layout.doodads.push_back({"Rock", 12.0f, 4.0f, 3.14f, {{"NoDoodadFootprint", "1"}}});
    // Copied only after the layout is complete, so the second variant holds all its objects plus
    // one unit, written with the other dialect and MapInfo version.
    MapSpec oldSpec = layout;
    oldSpec.objectsDialect = 1;
    oldSpec.mapInfoVersion = 23;
    oldSpec.units.push_back({"Observatory", 20.0f, 8.0f, std::nullopt, std::nullopt});

    // Each entry pairs a folder name with the contents of its files. The painted-pathing seeds
    // follow that target's patch format: 0x00, 0x10, 0x00 gives offset 4096, so the six bytes
    // after it land at 4096 to 4101. The one starting with 0xFF is handed over unpatched.
    const std::vector<std::pair<std::string, std::vector<std::vector<uint8_t>>>> corpora = {
        {"fuzz_map_info", {buildMapInfo(layout), buildMapInfo(oldSpec)}},
        {"fuzz_height_map", {buildHeightMap(layout)}},
        {"fuzz_terrain_heights", {[&] {
             // Changes a copy, because the entries after this one still build from the shared
             // layout.
             MapSpec raised = layout;
             raised.heightAt(11, 11) = 900;  // a block centre nearer the plateau's height than its own level's
             return buildTerrainHeights(raised);
         }()}},
        {"fuzz_terrain_xml", {bytesOf(buildTerrainXml(layout))}},
        {"fuzz_objects", {bytesOf(buildObjectsXml(layout)), bytesOf(buildObjectsXml(oldSpec))}},
        {"fuzz_painted_pathing",
         {{0x00, 0x10, 0x00, 0, 1, 129, 128, 0, 0}, {0x08, 0x2c, 0x00, 1, 1, 1, 1, 2}, {0xFF, 'P', 'P', 'L'}}},
        {"fuzz_cell_attributes", {[&] {
             MapSpec painted = layout;
             painted.paintAttribute("CellAttribute_Pnp", 5, 5);
             painted.paintAttribute("CellAttribute_Pnp", 6, 5, 0x0f);
             return buildCellAttribute(painted, "CellAttribute_Pnp");
         }(), {0x00, 0x20, 0x00, 0x00, 0xff}}},
        {"fuzz_game_grids", {bytesOf(kGameGridsSeed)}},
        {"fuzz_map_name",
         {bytesOf("\xef\xbb\xbf" "DocInfo/DescLong=Simple\r\nDocInfo/Name=Simple Test Map\r\n"),
          bytesOf("DocInfo/Name=2 Player: Ruins?\n")}},
    };
    for (const auto& corpus : corpora) {
        const std::string directory = root + corpus.first;
        // The result is ignored so that a folder left by an earlier run is no error. Only the last
        // path level is created: with a missing root, the first writeFile fails and ends the run.
        mkdir(directory.c_str(), 0755);
        // Restarts for each folder, so names run seed1, seed2 and a rerun overwrites them.
        int n = 0;
        for (const auto& seed : corpus.second)
            if (!writeFile(directory + "/seed" + std::to_string(++n), seed)) {
                std::fprintf(stderr, "could not write %s\n", directory.c_str());
                return 1;
            }
    }
    return 0;
}
