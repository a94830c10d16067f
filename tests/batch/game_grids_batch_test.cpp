// tessary-batch with the game's grids and the placement files: damaged
// game-grids files refused with their one line and nothing written for
// them; --ares on the shared maps, the files read back with a YAML library
// and every point held against the walls of the JSON reports.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <yaml-cpp/yaml.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "mapfiles/game_grids.h"
#include "report/ares_placements.h"
#include "tests/support/csv_reading.h"
#include "tests/support/map_builder.h"
#include "tools/truth/truth_game_grids.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Runs the batch program as a child process on files written into a fresh folder, then judges it
// by its exit status, its log and what it left in the output folder. Damaged grids must each give
// one exact failure line, a failed row in maps.csv and no report. For good maps,
// checkPlacementFiles parses the YAML placement files and compares their points with the walls in
// the JSON reports of the same run. Those maps come from the shared truth folder, either as map
// files with a generated four-player map added, or converted to game-grids JSON first.
fs::path freshFolder(const std::string& name) {
    const fs::path folder = fs::path(testing::TempDir()) / ("game-grids-batch-" + name);
    // Leftovers of an earlier run must go, because the tests compare the exact set of output names
    // and count the JSON reports.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

/// Runs tessary-batch from the runtime folder; the exit status, its output in `log`.
int runBatch(const std::string& arguments, const fs::path& logFile, std::string& log) {
    // The shell joins both output streams into the log file, so warnings and results are searched
    // as one text. Paths are quoted to survive spaces, and the && makes a failed cd show up as a
    // non-zero status.
    const std::string command =
        "cd \"" TESSARY_RUNTIME_DIR "\" && \"" TESSARY_BATCH "\" --jobs 2 " + arguments + " > \"" + logFile.string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    // The log is read only after system() has returned, when the command has ended and its
    // redirected output is complete.
    std::ifstream in(logFile);
    std::stringstream text;
    text << in.rdbuf();
    log = text.str();
    // system() gives a wait status, not an exit code, so it has to be decoded. The -1 for an
    // abnormal end matches neither the 0 nor the 1 the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// A small good record: 16 x 16, all open, one start location.
GameGrids smallGrids() {
    GameGrids g;
    g.mapName = "Small";
    g.width = g.height = 16;
    g.x1 = g.y1 = 16;
    // Each grid holds 16 * 16 = 256 cells, so these three lengths must change together with width
    // and height.
    g.pathing.assign(256, 1);
    g.placement.assign(256, 1);
    g.terrainHeight.assign(256, 191);
    // The start lies well inside the 16 x 16 area; the offmap case below moves its x to 20.5, past
    // the edge at 16.
    g.startLocations = {{4.5f, 4.5f}};
    g.units = {{"MineralField", 10.0f, 4.5f, 1.0f, 0.0f}};
    return g;
}

// Each case spoils one thing in an otherwise good record, so the expected line can only come from
// that damage. All files go through one run, which also shows that one failure does not stop the
// others from being reported.
TEST(GameGridsBatch, DamagedFilesFailWithTheirLineAndWriteNothing) {
    const fs::path folder = freshFolder("damaged");
    const json good = gameGridsJson(smallGrids());
    struct Damaged {
        const char* file;
        std::function<void(json&)> damage;
        const char* line;
    };
    // The order matters: files are passed to the program in this order, and the rows of maps.csv
    // are compared with this list by index.
    const std::vector<Damaged> files = {
        {"wrongsize.json", [](json& d) { d["pathingGrid"]["size"] = {16, 8}; },
         "pathingGrid.size is [16, 8], but mapSize is [16, 16]"},
        {"notbase64.json", [](json& d) { d["terrainHeight"]["data"] = "not base64!"; }, "terrainHeight.data is not base64"},
        {"offmap.json", [](json& d) { d["startLocations"][0] = {20.5, 4.5}; },
         "startLocations[0] (20.5, 4.5) lies outside the playable area"},
        {"nocapture.json", [](json& d) { d.erase("capture"); }, "missing field \"capture\""},
    };
    // The output folder is a subfolder of its own, so that the inputs and the log do not appear
    // when its contents are listed at the end.
    std::string arguments = "--json --ares --out \"" + (folder / "out").string() + "\"";
    for (const Damaged& f : files) {
        // A fresh copy for each case keeps one damage from carrying over into the next file.
        json doc = good;
        f.damage(doc);
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before the program is started.
        std::ofstream(folder / f.file) << doc.dump();
        arguments += " \"" + (folder / f.file).string() + "\"";
    }
    // The first 100 characters end in the middle of the document, so parsing itself fails. This
    // file is passed last and is therefore the fifth row of maps.csv, after those from the list.
    std::ofstream(folder / "truncated.json") << good.dump().substr(0, 100);
    arguments += " \"" + (folder / "truncated.json").string() + "\"";
    std::string log;
    EXPECT_EQ(runBatch(arguments, folder / "log.txt", log), 1) << log;
    EXPECT_NE(log.find("Analysed 0 of 5 maps"), std::string::npos) << log;
    // The newline at the end of the searched text makes sure nothing follows the reason on its
    // line.
    for (const Damaged& f : files)
        EXPECT_NE(log.find(std::string(f.file) + ": failed, " + f.line + "\n"), std::string::npos) << f.file << "\n" << log;
    EXPECT_NE(log.find("truncated.json: failed, not valid JSON\n"), std::string::npos) << log;

    // maps.csv names each with its line; no file of any map was written.
    const CsvTable maps = readCsvTable((folder / "out" / "maps.csv").string());
    // This has to be an assertion that stops the test, as the loop below indexes the rows.
    ASSERT_EQ(maps.rows.size(), 5u);
    // Only the four files of the list are compared here; the truncated one is covered by the row
    // count and its log line.
    for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(maps.rows[i].at("status"), "failed");
        EXPECT_EQ(maps.rows[i].at("reason"), files[i].line);
    }
    // Comparing the whole set of names catches any stray report. Both placement files are expected
    // even though no map succeeded.
    std::set<std::string> written;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder / "out"))
        written.insert(entry.path().filename().string());
    EXPECT_EQ(written, (std::set<std::string>{"maps.csv", kProtossPlacementsFile, kTerranPlacementsFile}));
}

// The suffix goes only when it is a separate last word: "Battle LE Arena" keeps its LE in the
// middle, and "ISLE" merely ends in the same letters. Apostrophes and version numbers stay in the
// key.
TEST(PlacementFiles, KeysDropSpacesAndTheLadderSuffix) {
    const std::pair<const char*, const char*> cases[] = {
        {"Pylon AIE", "Pylon"},        {"Acropolis LE", "Acropolis"},   {"King's Cove LE", "King'sCove"},
        {"Eternal Empire 5.0.6", "EternalEmpire5.0.6"}, {"Battle LE Arena", "BattleLEArena"}, {"ISLE", "ISLE"},
    };
    for (const auto& [name, key] : cases) EXPECT_EQ(placementKey(name), key) << name;
}

/// The points of one YAML list, as "x,y" texts.
std::multiset<std::string> yamlPoints(const YAML::Node& list) {
    // A multiset ignores the order of the points but keeps duplicates, so a structure listed twice
    // would not match a wall that has it once.
    std::multiset<std::string> points;
    // EXPECT rather than ASSERT, since gtest's fatal assertions can only be used in functions
    // returning void.
    EXPECT_TRUE(list.IsSequence());
    for (const YAML::Node& p : list) {
        EXPECT_TRUE(p.IsSequence() && p.size() == 2);
        char text[64];
        // Points are compared as text with two decimals, such as "44.50,61.00". jsonPoints must
        // use the same format, or equal points would differ.
        std::snprintf(text, sizeof text, "%.2f,%.2f", p[0].as<double>(), p[1].as<double>());
        points.insert(text);
    }
    return points;
}

// Collects the wall's buildings of the given types. The two flags split the pylons by their order
// in the report: for Pylon A, Gateway, Pylon B, firstPylonOnly gives A and skipFirstPylon gives B.
// With both flags false, every building of the types is taken.
std::multiset<std::string> jsonPoints(const json& wall, std::initializer_list<const char*> types, bool firstPylonOnly,
                                      bool skipFirstPylon) {
    std::multiset<std::string> points;
    bool firstSeen = false;
    for (const json& b : wall["buildings"]) {
        const std::string type = b["type"];
        bool wanted = false;
        for (const char* t : types) wanted = wanted || type == t;
        if (!wanted) continue;
        // Must be worked out before firstSeen is set on the next line, otherwise no pylon would
        // ever count as the first.
        const bool first = type == "Pylon" && !firstSeen;
        if (type == "Pylon") firstSeen = true;
        if ((firstPylonOnly && !first) || (skipFirstPylon && first)) continue;
        char text[64];
        std::snprintf(text, sizeof text, "%.2f,%.2f", b["x"].get<double>(), b["y"].get<double>());
        points.insert(text);
    }
    return points;
}

// A file that cannot be opened gives an empty text and no error here, so the failure appears in
// the caller's parsing or checks.
std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// A flat four-player map: a start location and a mineral line in each corner.
MapSpec fourPlayerMap() {
    MapSpec layout(96, 96);
    layout.setPlayable(4, 4, 92, 92);
    // placementKey turns this name into "FourCorners", the key the shared-maps test passes to
    // checkPlacementFiles.
    layout.setMapName("enUS", "Four Corners LE");
    // The corners mirror each other about the centre at 48, as 16.5 + 79.5 = 96.
    for (const auto& [x, y] : {std::pair<float, float>{16.5f, 16.5f}, {79.5f, 16.5f}, {16.5f, 79.5f}, {79.5f, 79.5f}}) {
        layout.addStartLocation(x, y);
        // The minerals lie on the outer side of each start: x is 16.5 - 7 = 9.5 on the left and
        // 79.5 + 7 = 86.5 on the right, both inside the playable range of 4 to 92.
        const float side = x < 48.0f ? -7.0f : 7.0f;
        // Gives six fields, at -2.5, -1.5, -0.5, 0.5, 1.5 and 2.5. These steps are exact in a
        // float, so the last one is not lost to rounding.
        for (float dy = -2.5f; dy <= 2.5f; dy += 1.0f)
            layout.units.push_back({"MineralField", x + side, y + dy, std::nullopt, std::nullopt});
    }
    return layout;
}

/// Reads both placement files in `out` back with yaml-cpp and holds them
/// against the JSON reports there (`reportCount` of them): every block's
/// points are its walls', every two-player map without a block has its
/// comment line, and the map keyed `fourPlayers` is named at the top only.
void checkPlacementFiles(const fs::path& out, size_t reportCount, size_t minBlocks, const std::string& fourPlayers) {
    // The JSON reports by placement key.
    std::map<std::string, json> reports;
    for (const fs::directory_entry& entry : fs::directory_iterator(out))
        if (entry.path().extension() == ".json") {
            const json report = json::parse(readText(entry.path()));
            // The YAML blocks are looked up by this same key. Two maps with equal keys would
            // overwrite each other here and make the count below fail.
            reports[placementKey(report["map"]["name"])] = report;
        }
    ASSERT_EQ(reports.size(), reportCount);

    for (const PlacementRace race : {PlacementRace::Protoss, PlacementRace::Terran}) {
        const bool protoss = race == PlacementRace::Protoss;
        const fs::path file = out / (protoss ? kProtossPlacementsFile : kTerranPlacementsFile);
        SCOPED_TRACE(file.filename().string());
        // The raw text is needed beside the parsed document because the YAML parser drops
        // comments, and the omitted maps are named only there.
        const std::string text = readText(file);
        const YAML::Node doc = YAML::LoadFile(file.string());
        ASSERT_TRUE(doc.IsMap());
        // The four-player map: named in the comment at the top, no block.
        EXPECT_NE(text.find("\n#   " + fourPlayers + " (4 start locations)\n"), std::string::npos) << text;
        // Jumps from line to line while each starts with '#', and so ends at the first line that
        // starts with anything else.
        size_t firstBlock = 0;  // the first line that is no comment
        while (firstBlock < text.size() && text[firstBlock] == '#') firstBlock = text.find('\n', firstBlock) + 1;
        // find() gives the first occurrence, which must lie within the opening comment.
        EXPECT_LT(text.find(fourPlayers), firstBlock) << "listed at the top";
        EXPECT_FALSE(doc[fourPlayers]);

        size_t blocks = 0;
        for (const auto& [key, report] : reports) {
            // Maps with another number of starts have no upper and lower spawn, so no block is
            // looked for.
            if (report["startLocations"].size() != 2) continue;
            SCOPED_TRACE(key);
            // On a const document, a lookup of an absent key gives an undefined node that tests as
            // false and adds nothing.
            const YAML::Node block = doc[key];
            if (!block) {
                // Left out with a comment naming the map and why.
                EXPECT_NE(text.find("\n# " + key + ": no " + (protoss ? "natural" : "main-ramp") + " wall ("),
                          std::string::npos);
                continue;
            }
            ++blocks;
            ASSERT_TRUE(block.IsMap());
            EXPECT_EQ(block.size(), 2u);
            const json& starts = report["startLocations"];
            // The upper spawn is the start with the larger y. With y values 120 and 30, upper is 0
            // and the lower spawn is 1 - 0 = 1.
            const int upper = starts[0]["y"].get<double>() > starts[1]["y"].get<double>() ? 0 : 1;
            for (const auto& [spawn, start] : {std::pair<const char*, int>{"UpperSpawn", upper}, {"LowerSpawn", 1 - upper}}) {
                SCOPED_TRACE(spawn);
                // Finds this start's wall of the kind the race uses: the natural wall for Protoss,
                // the main-ramp wall for Terran.
                const json* wall = nullptr;
                for (const json& w : report["walls"])
                    if (w["startLocation"] == start && w["kind"] == (protoss ? "natural" : "mainRamp")) wall = &w;
                ASSERT_NE(wall, nullptr);
                // Without this, an empty wall would match empty lists and the comparisons below
                // would prove nothing.
                ASSERT_FALSE((*wall)["buildings"].empty());
                if (protoss) {
                    // Both matchups are held against the same wall, so their lists must agree with
                    // each other too.
                    for (const char* against : {"VsZerg", "VsRandom"}) {
                        const YAML::Node lists = block[spawn][against];
                        ASSERT_TRUE(lists.IsMap()) << against;
                        // The first pylon has a list of its own and must be missing from
                        // PylonsWall, so the two calls use opposite flags.
                        EXPECT_EQ(yamlPoints(lists["FirstPylon"]), jsonPoints(*wall, {"Pylon"}, true, false));
                        EXPECT_EQ(yamlPoints(lists["PylonsWall"]), jsonPoints(*wall, {"Pylon"}, false, true));
                        EXPECT_EQ(yamlPoints(lists["ThreeByThreesWall"]),
                                  jsonPoints(*wall, {"Gateway", "CyberneticsCore", "Forge"}, false, false));
                        EXPECT_EQ(yamlPoints(lists["StaticDefencesWall"]),
                                  jsonPoints(*wall, {"PhotonCannon", "ShieldBattery"}, false, false));
                        const std::multiset<std::string> gate = yamlPoints(lists["GateKeeper"]);
                        // Must stop the test on failure, as the single point is dereferenced
                        // below; it has to be the gap of the wall.
                        ASSERT_EQ(gate.size(), 1u);
                        char gap[64];
                        std::snprintf(gap, sizeof gap, "%.2f,%.2f", (*wall)["gap"]["x"].get<double>(),
                                      (*wall)["gap"]["y"].get<double>());
                        EXPECT_EQ(*gate.begin(), gap);
                    }
                } else {
                    const YAML::Node lists = block[spawn]["VsAll"];
                    ASSERT_TRUE(lists.IsMap());
                    EXPECT_EQ(yamlPoints(lists["SupplyDepotsWall"]), jsonPoints(*wall, {"SupplyDepot"}, false, false));
                    EXPECT_EQ(yamlPoints(lists["ProductionWall"]), jsonPoints(*wall, {"Barracks"}, false, false));
                }
                // Whole coordinates for 2 x 2 structures, halves for 3 x 3 ones.
                for (const json& b : (*wall)["buildings"]) {
                    // The fraction shows how a centre sits on the grid: 44.0 gives 0.0, as a size
                    // of 2 needs, and 44.5 gives 0.5 for the other sizes.
                    const double x = b["x"], frac = x - std::floor(x);
                    EXPECT_EQ(frac, b["size"] == 2 ? 0.0 : 0.5) << b.dump();
                }
            }
        }
        // Guards against passing with nothing compared, since a map left out with a proper comment
        // skips the wall checks. The minimum holds for each race separately.
        EXPECT_GE(blocks, minBlocks) << "two-player maps with both walls";
    }
}

// Runs the shared maps and the generated one in a single batch, since the placement files gather
// the blocks of the whole run.
TEST(PlacementFiles, SharedMapsReadBackAsTheWallsOfTheirReports) {
    const fs::path truth = TESSARY_TRUTH_DIR;
    if (!fs::is_directory(truth)) GTEST_SKIP() << "The shared truth maps (" << truth << ") are absent; skipping.";
    const fs::path folder = freshFolder("ares");
    const std::string fourPlayers = (folder / "FourCorners.SC2Map").string();
    ASSERT_EQ(writeMap(fourPlayers, fourPlayerMap()), 0);
    std::string arguments = "--json --ares --out \"" + (folder / "out").string() + "\" \"" + fourPlayers + "\"";
    // Map files are looked for exactly one level down, in the subfolders of the truth folder.
    for (const fs::directory_entry& entry : fs::directory_iterator(truth))
        if (entry.is_directory())
            for (const fs::directory_entry& file : fs::directory_iterator(entry.path()))
                if (file.path().extension() == ".SC2Map") arguments += " \"" + file.path().string() + "\"";
    std::string log;
    ASSERT_EQ(runBatch(arguments, folder / "log.txt", log), 0) << log;
    // The 11 reports include the generated map, so the shared folders have to supply ten different
    // keys. At least six two-player maps must have a block for each race.
    checkPlacementFiles(folder / "out", 11, 6, "FourCorners");
}

/// A bot's own road: the game's grids of a map, then its placement files.
TEST(PlacementFiles, GameGridsFilesGiveThemToo) {
    const fs::path truth = TESSARY_TRUTH_DIR;
    if (!fs::is_directory(truth / "PylonAIE") || !fs::is_directory(truth / "HonorgroundsLE"))
        GTEST_SKIP() << "The shared truth maps (" << truth << ") are absent; skipping.";
    const fs::path folder = freshFolder("ares-grids");
    std::string arguments = "--json --ares --out \"" + (folder / "out").string() + "\"";
    // Each map goes from its truth folder to TruthData, then to GameGrids, then to a JSON file
    // that the program reads in place of a map file.
    for (const char* name : {"PylonAIE", "HonorgroundsLE"}) {
        TruthData data;
        GameGrids grids;
        std::string error;
        const std::string source = (truth / name).string();
        ASSERT_EQ(readTruthFolder(source, data, error), 0) << error;
        ASSERT_EQ(truthGameGrids(source, data, grids, error), 0) << error;
        const fs::path file = folder / (std::string(name) + ".json");
        std::ofstream(file) << gameGridsJson(grids).dump();
        arguments += " \"" + file.string() + "\"";
    }
    std::string log;
    ASSERT_EQ(runBatch(arguments, folder / "log.txt", log), 0) << log;
    // Honorgrounds plays the four-player part here and must appear only in the opening comment.
    // The one block required for each race therefore has to come from the other map.
    checkPlacementFiles(folder / "out", 2, 1, "Honorgrounds");
}

}  // namespace
