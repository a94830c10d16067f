// The map's structure as a bot author reads it: tessary-batch on every real
// map of ../shared/maps and ../shared/truth, checked from the files it
// writes alone (the grid export, the regions export and the JSON report).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

/// Every real map beside the project, by its path; one empty entry when there are none.
std::vector<std::string> realMaps() {
    std::vector<std::string> maps;
    for (const char* root : {TESSARY_MAPS_DIR, TESSARY_TRUTH_DIR}) {
        std::error_code failed;
        for (fs::recursive_directory_iterator it(root, failed), end; !failed && it != end; it.increment(failed))
            if (it->path().extension() == ".SC2Map") maps.push_back(it->path().string());
    }
    std::sort(maps.begin(), maps.end());
    if (maps.empty()) maps.push_back("");
    return maps;
}

std::string fileText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// A W x H grid of integers, row 0 the south row, as the exports list them north first.
struct CellGrid {
    int width = 0, height = 0;
    std::vector<int> cells;
    int at(int x, int y) const { return cells[(size_t)y * (size_t)width + (size_t)x]; }
};

/// A layer of "-grid.txt" (by default the ground without destructibles): 1 open, 0 blocked.
bool readGroundLayer(const std::string& text, CellGrid& grid, const std::string& layer = "GroundNoDestructibles") {
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    if (std::sscanf(line.c_str(), "# tessary grid 1: %d %d", &grid.width, &grid.height) != 2) return false;
    while (std::getline(lines, line) && line != "layer " + layer) {}
    grid.cells.assign((size_t)grid.width * (size_t)grid.height, 0);
    for (int r = 0; r < grid.height; ++r) {
        if (!std::getline(lines, line) || (int)line.size() != grid.width) return false;
        for (int x = 0; x < grid.width; ++x) grid.cells[(size_t)(grid.height - 1 - r) * (size_t)grid.width + (size_t)x] = line[(size_t)x] == '1';
    }
    return true;
}

/// "-regions.txt": its header must name the same grid.
bool readRegions(const std::string& text, const std::string& gridText, CellGrid& grid) {
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    int left = 0, bottom = 0, gridLeft = -1, gridBottom = -1, w = 0, h = 0;
    if (std::sscanf(line.c_str(), "# tessary regions 1: %d %d %d %d", &grid.width, &grid.height, &left, &bottom) != 4 ||
        std::sscanf(gridText.c_str(), "# tessary grid 1: %d %d %d %d", &w, &h, &gridLeft, &gridBottom) != 4 ||
        w != grid.width || h != grid.height || left != gridLeft || bottom != gridBottom)
        return false;
    grid.cells.assign((size_t)grid.width * (size_t)grid.height, 0);
    for (int r = 0; r < grid.height; ++r) {
        if (!std::getline(lines, line)) return false;
        std::istringstream numbers(line);
        for (int x = 0; x < grid.width; ++x)
            if (!(numbers >> grid.cells[(size_t)(grid.height - 1 - r) * (size_t)grid.width + (size_t)x])) return false;
    }
    return true;
}

/// The structures of every wall (per start location its ramp wall, then its
/// natural wall; 0 for none) the search that stopped at budgets found: the
/// exact search may find smaller walls, never larger ones.
const std::map<std::string, std::vector<int>> kWallsBefore = {
    {"AcropolisLE", {4, 3, 3, 3}},
    {"DefendersLandingLE", {4, 0, 3, 0}},
    {"EternalEmpire506", {4, 3, 3, 3}},
    {"HonorgroundsLE", {5, 3, 4, 3, 4, 3, 4, 3}},
    {"InterloperLE", {3, 3, 4, 3}},
    {"KingsCoveLE", {3, 4, 4, 4}},
    {"ParaSiteLE", {4, 3, 3, 3}},
    {"PylonAIE", {3, 3, 4, 3}},
    {"SequencerLE", {3, 2, 4, 2}},
    {"Simple64", {4, 0, 3, 0}},
    {"WorldofSleepersLE", {4, 3, 3, 3}},
};

class StructureFiles : public testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(StructureFiles, RegionsCoverTheGroundAndChokesSeparateThem) {
    if (GetParam().empty()) GTEST_SKIP() << "no real maps in " << TESSARY_MAPS_DIR << " or " << TESSARY_TRUTH_DIR;
    // A folder per test (its name ends in the map's index): the same map in
    // both data folders runs twice, maybe at once.
    const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
    const fs::path work = fs::path(testing::TempDir()) / ("structure-files-" + test.substr(test.rfind('/') + 1));
    fs::remove_all(work);
    fs::create_directories(work / "out");
    for (const char* file : {"constants.txt", "resources.txt", "colors.txt", "footprints.txt", "locales.txt"})
        fs::copy_file(fs::path(TESSARY_RUNTIME_DIR) / file, work / file);
    std::ofstream(work / "output.txt") << "path = " << (work / "out").string() << "/\nwriteGrids\n";
    const std::string command = "cd \"" + work.string() + "\" && \"" TESSARY_BATCH "\" --json \"" + GetParam() +
                                "\" > batch.log 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << fileText(work / "batch.log");
    fs::path json;
    for (const auto& entry : fs::directory_iterator(work / "out"))
        if (entry.path().extension() == ".json") json = entry.path();
    ASSERT_FALSE(json.empty()) << "no JSON report";
    const std::string stem = (json.parent_path() / json.stem()).string();
    const std::string gridText = fileText(stem + "-grid.txt");
    CellGrid ground, regions, withoutResources;
    ASSERT_TRUE(readGroundLayer(gridText, ground)) << "unreadable " << stem << "-grid.txt";
    ASSERT_TRUE(readGroundLayer(gridText, withoutResources, "GroundNoResources"));
    ASSERT_TRUE(readRegions(fileText(stem + "-regions.txt"), gridText, regions)) << "unreadable " << stem << "-regions.txt";
    const Json report = Json::parse(fileText(json));
    const Json& regionList = report.at("regions");
    const int regionCount = (int)regionList.size();
    ASSERT_GT(regionCount, 0);
    const int left = report["map"]["playable"]["x0"], bottom = report["map"]["playable"]["y0"];

    // Every walkable cell has a region id, and so has every cell under a
    // resource (open but for it); no other cell has one. (A cell under a
    // resource and a rock is neither: either may be.)
    int uncovered = 0, strays = 0;
    auto underResource = [&](int x, int y) { return !ground.at(x, y) && withoutResources.at(x, y); };
    for (int y = 0; y < ground.height; ++y)
        for (int x = 0; x < ground.width; ++x) {
            const int r = regions.at(x, y);
            if ((ground.at(x, y) || underResource(x, y)) && (r < 0 || r >= regionCount)) ++uncovered;
            if (!ground.at(x, y) && !withoutResources.at(x, y) && r != -1) {
                bool rockAndResource = false;  // or a blocked cell near no resource
                for (const Json& base : report.at("bases"))
                    for (const Json& resource : base["resources"])
                        rockAndResource |= std::abs(resource["x"].get<double>() - (x + left + 0.5)) < 2.5 &&
                                           std::abs(resource["y"].get<double>() - (y + bottom + 0.5)) < 2.5;
                if (!rockAndResource) ++strays;
            }
        }
    EXPECT_EQ(uncovered, 0) << "walkable cells and cells under resources without a region";
    EXPECT_EQ(strays, 0) << "blocked cells with a region";

    // The resources a base mines (within 10 cells of its town hall) stand in its region.
    const Json& baseList = report.at("bases");
    for (const Json& region : regionList)
        for (const Json& b : region["bases"]) {
            const Json& base = baseList[b.get<size_t>()];
            for (const Json& resource : base["resources"]) {
                const double rx = resource["x"], ry = resource["y"];
                if (std::hypot(rx - base["x"].get<double>(), ry - base["y"].get<double>()) > 10.0) continue;
                // (A cell that more than the resource closes is no ground at all.)
                const int cx = (int)std::floor(rx) - left, cy = (int)std::floor(ry) - bottom;
                if (regions.at(cx, cy) < 0) continue;
                EXPECT_EQ(regions.at(cx, cy), region["id"].get<int>())
                    << "the resource at (" << rx << ", " << ry << ") lies outside its base's region";
            }
        }

    // Every region is one piece, as large as the report says.
    std::vector<int> pieces((size_t)regionCount, 0), sizes((size_t)regionCount, 0);
    std::vector<uint8_t> seen(regions.cells.size(), 0);
    for (int y = 0; y < regions.height; ++y)
        for (int x = 0; x < regions.width; ++x) {
            const int r = regions.at(x, y);
            if (r < 0 || r >= regionCount || seen[(size_t)y * (size_t)regions.width + (size_t)x]) continue;
            ++pieces[(size_t)r];
            std::vector<std::pair<int, int>> stack{{x, y}};
            seen[(size_t)y * (size_t)regions.width + (size_t)x] = 1;
            while (!stack.empty()) {
                const auto [cx, cy] = stack.back();
                stack.pop_back();
                ++sizes[(size_t)r];
                const int nx[4] = {cx + 1, cx - 1, cx, cx}, ny[4] = {cy, cy, cy + 1, cy - 1};
                for (int k = 0; k < 4; ++k) {
                    if (nx[k] < 0 || ny[k] < 0 || nx[k] >= regions.width || ny[k] >= regions.height) continue;
                    uint8_t& mark = seen[(size_t)ny[k] * (size_t)regions.width + (size_t)nx[k]];
                    if (mark || regions.at(nx[k], ny[k]) != r) continue;
                    mark = 1;
                    stack.push_back({nx[k], ny[k]});
                }
            }
        }
    for (int r = 0; r < regionCount; ++r) {
        EXPECT_EQ(pieces[(size_t)r], 1) << "region " << r << " is not one connected piece";
        EXPECT_EQ(sizes[(size_t)r], regionList[(size_t)r]["cells"].get<int>()) << "region " << r;
    }

    // Specks: a region of fewer than 60 cells touches no other (an island,
    // which no start location reaches).
    for (const Json& region : regionList) {
        if (region["cells"].get<int>() >= 60) continue;
        bool choked = false;
        for (const Json& choke : report.at("chokes"))
            choked |= choke["regions"][0] == region["id"] || choke["regions"][1] == region["id"];
        EXPECT_FALSE(choked) << "region " << region["id"] << " of " << region["cells"] << " cells has a neighbour";
    }
    // No choke line ends on a resource unless the resources close it.
    for (const Json& choke : report.at("chokes")) {
        if (choke["minerals"].get<bool>()) continue;
        for (const Json& end : choke["ends"])
            for (double dx : {-0.01, 0.01})
                for (double dy : {-0.01, 0.01}) {
                    const int x = (int)std::floor(end["x"].get<double>() + dx) - left;
                    const int y = (int)std::floor(end["y"].get<double>() + dy) - bottom;
                    if (x < 0 || y < 0 || x >= ground.width || y >= ground.height) continue;
                    EXPECT_FALSE(underResource(x, y)) << "choke " << choke["id"] << " ends on a resource at ("
                                                      << end["x"] << ", " << end["y"] << ")";
                }
    }

    // Two side neighbours in different regions: one of them on a choke's line.
    std::set<std::pair<int, int>> lineCells;
    for (const Json& choke : report.at("chokes"))
        for (const Json& cell : choke["cells"]) lineCells.insert({cell[0].get<int>() - left, cell[1].get<int>() - bottom});
    int unguarded = 0;
    for (int y = 0; y < regions.height; ++y)
        for (int x = 0; x < regions.width; ++x)
            for (const auto& [nx, ny] : {std::pair<int, int>{x + 1, y}, std::pair<int, int>{x, y + 1}}) {
                if (nx >= regions.width || ny >= regions.height) continue;
                const int a = regions.at(x, y), b = regions.at(nx, ny);
                if (a < 0 || b < 0 || a == b) continue;
                if (!lineCells.count({x, y}) && !lineCells.count({nx, ny})) ++unguarded;
            }
    EXPECT_EQ(unguarded, 0) << "neighbouring cells of different regions on no choke line";

    // Each start location: its main region holds its main base and no other
    // start location; its main ramp comes down from its main's level.
    const Json& starts = report.at("startLocations");
    ASSERT_GE(starts.size(), 2u);
    std::set<int> mains;
    for (size_t s = 0; s < starts.size(); ++s) {
        SCOPED_TRACE("start location " + std::to_string(s));
        const int main = starts[s]["mainRegion"];
        ASSERT_GE(main, 0);
        ASSERT_LT(main, regionCount);
        EXPECT_TRUE(mains.insert(main).second) << "two start locations share main region " << main;
        const Json& region = regionList[(size_t)main];
        EXPECT_EQ(region["startLocation"].get<int>(), (int)s);
        ASSERT_FALSE(starts[s]["main"].is_null());
        const std::vector<int> bases = region["bases"];
        EXPECT_NE(std::find(bases.begin(), bases.end(), starts[s]["main"].get<int>()), bases.end())
            << "the main region lacks the main base";
        const int ramp = starts[s]["mainRamp"];
        ASSERT_GE(ramp, 0) << "no main ramp";
        EXPECT_EQ(report["ramps"][(size_t)ramp]["upperLevel"].get<int>(), region["level"].get<int>());
        // The home holds the main; the main exit leaves it, and is the main ramp's top.
        const std::vector<int> home = starts[s]["home"], exits = starts[s]["homeExits"];
        const std::set<int> inside(home.begin(), home.end());
        EXPECT_TRUE(inside.count(main));
        const int mainExit = starts[s]["mainExit"];
        ASSERT_GE(mainExit, 0);
        EXPECT_NE(std::find(exits.begin(), exits.end(), mainExit), exits.end());
        EXPECT_EQ(report["chokes"][(size_t)mainExit]["ramp"].get<int>(), ramp);
        for (int k : exits) {
            const Json& choke = report["chokes"][(size_t)k];
            EXPECT_NE(inside.count(choke["regions"][0].get<int>()), inside.count(choke["regions"][1].get<int>()))
                << "home exit " << k << " does not leave the home";
        }
        // The natural choke leaves the home and the natural's region together.
        const int naturalRegion = starts[s]["naturalRegion"], naturalChoke = starts[s]["naturalChoke"];
        if (naturalRegion < 0) continue;
        ASSERT_GE(naturalChoke, 0);
        std::set<int> withNatural = inside;
        withNatural.insert(naturalRegion);
        const Json& choke = report["chokes"][(size_t)naturalChoke];
        EXPECT_NE(withNatural.count(choke["regions"][0].get<int>()), withNatural.count(choke["regions"][1].get<int>()))
            << "the natural choke does not leave the home and the natural";
    }

    // Both walls of every start location, each no larger than before.
    const Json& walls = report.at("walls");
    ASSERT_EQ(walls.size(), 2 * starts.size());
    const auto before = kWallsBefore.find(fs::path(GetParam()).stem().string());
    for (size_t k = 0; k < walls.size(); ++k) {
        SCOPED_TRACE("wall " + std::to_string(k) + ": " + walls[k]["kind"].get<std::string>() + " of start location " +
                     walls[k]["startLocation"].dump());
        const size_t structures = walls[k]["buildings"].size();
        EXPECT_GT(structures, 0u) << walls[k].value("reason", "");
        EXPECT_GE(walls[k]["groups"].get<int>(), 1);
        if (before != kWallsBefore.end() && k < before->second.size() && before->second[k] > 0) {
            EXPECT_LE(structures, (size_t)before->second[k]) << "the wall grew";
        }
    }

    // Where the ground is its own half-turned copy, so are the regions and
    // the chokes, whatever order the grid is read in.
    const int w = ground.width, h = ground.height;
    bool halfTurned = true;
    for (int y = 0; y < h && halfTurned; ++y)
        for (int x = 0; x < w; ++x)
            if (ground.at(x, y) != ground.at(w - 1 - x, h - 1 - y)) halfTurned = false;
    if (!halfTurned) return;
    std::map<int, int> twinRegion;
    int split = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int r = regions.at(x, y), twin = regions.at(w - 1 - x, h - 1 - y);
            if (r >= 0 && twinRegion.insert({r, twin}).first->second != twin) ++split;
        }
    EXPECT_EQ(split, 0) << "cells whose twin lies outside the twin of their region";
    std::set<std::set<std::pair<int, int>>> chokeCells;
    for (const Json& choke : report.at("chokes")) {
        std::set<std::pair<int, int>> cells;
        for (const Json& cell : choke["cells"]) cells.insert({cell[0].get<int>() - left, cell[1].get<int>() - bottom});
        chokeCells.insert(cells);
    }
    int lonely = 0;
    for (const auto& cells : chokeCells) {
        std::set<std::pair<int, int>> twin;
        for (const auto& [x, y] : cells) twin.insert({w - 1 - x, h - 1 - y});
        if (!chokeCells.count(twin)) ++lonely;
    }
    EXPECT_EQ(lonely, 0) << "chokes whose half-turned copy is no choke";

    // Where the ground walls stand on (rocks and resources standing) and the
    // buildable ground are half-turned copies too, so are the natural walls:
    // their structures and footprints are square and a pylon's power is
    // round. (A barracks' add-on always stands east of it, so ramp walls
    // need not be twins.)
    CellGrid standing, buildable;
    ASSERT_TRUE(readGroundLayer(gridText, standing, "Ground") && readGroundLayer(gridText, buildable, "Buildable"));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (standing.at(x, y) != standing.at(w - 1 - x, h - 1 - y) ||
                buildable.at(x, y) != buildable.at(w - 1 - x, h - 1 - y))
                return;
    const double turnX = 2 * left + w, turnY = 2 * bottom + h;
    // Every building and the gap, as placed or half-turned.
    auto placed = [&](const Json& wall, bool turned) {
        std::set<std::tuple<std::string, double, double>> all;
        auto add = [&](const std::string& what, const Json& at) {
            const double x = at["x"], y = at["y"];
            all.insert({what, turned ? turnX - x : x, turned ? turnY - y : y});
        };
        for (const Json& b : wall["buildings"]) add(b["type"], b);
        if (wall.contains("gap") && !wall["gap"].is_null()) add("gap", wall["gap"]);
        return all;
    };
    for (const Json& wall : report.at("walls")) {
        if (wall["kind"] != "natural") continue;
        const Json& start = starts[wall["startLocation"].get<size_t>()];
        const Json* twin = nullptr;
        for (const Json& other : report.at("walls"))
            if (other["kind"] == "natural") {
                const Json& at = starts[other["startLocation"].get<size_t>()];
                if (at["x"].get<double>() == turnX - start["x"].get<double>() &&
                    at["y"].get<double>() == turnY - start["y"].get<double>())
                    twin = &other;
            }
        if (!twin) continue;
        SCOPED_TRACE("natural wall of start location " + wall["startLocation"].dump());
        EXPECT_EQ(placed(wall, true), placed(*twin, false)) << "the natural walls of twin starts differ";
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, StructureFiles, testing::ValuesIn(realMaps()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             if (info.param.empty()) return std::string("none");
                             std::string name = fs::path(info.param).stem().string();
                             for (char& c : name)
                                 if (!std::isalnum((unsigned char)c)) c = '_';
                             return name + "_" + std::to_string(info.index);
                         });
