// Reading truth folders and comparing our cell grid with the game's.
#include "tools/truth/comparison.h"

#include "tools/truth/game_walls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "pipeline/analyze_map.h"
#include "pipeline/quiet_output.h"

namespace {

/// A text grid: one '#' line, then the rows north first, '0'/'1' per cell.
bool readTextGrid(const std::string& path, int32_t width, int32_t height, TruthGrid& grid) {
    std::ifstream in(path);
    if (!in) return false;
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) {
        // Takes off the carriage return of Windows line ends, which would make each row one
        // character too long for the width check.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        rows.push_back(line);
    }
    if ((int32_t)rows.size() != height) return false;
    grid.width = width;
    grid.height = height;
    grid.cells.assign((size_t)width * (size_t)height, 0);
    for (int32_t r = 0; r < height; ++r) {
        // A failure here leaves the grid partly filled, so its contents count only when true is
        // returned.
        if ((int32_t)rows[(size_t)r].size() != width) return false;
        // The first text row is the northernmost, while y grows northwards: with height 160, row 0
        // becomes y = 159 and row 159 becomes y = 0.
        const int32_t y = height - 1 - r;
        for (int32_t x = 0; x < width; ++x) grid.cells[(size_t)y * (size_t)width + (size_t)x] = rows[(size_t)r][(size_t)x] == '1';
    }
    return true;
}

// Takes each unit either as an [x, y] array or as an object with x and y. One item of another
// shape fails the whole list, with the units before it already in `out`; an empty list is fine.
bool readUnits(const nlohmann::json& list, std::vector<TruthUnit>& out) {
    if (!list.is_array()) return false;
    for (const nlohmann::json& item : list) {
        TruthUnit unit;
        if (item.is_array() && item.size() >= 2 && item[0].is_number() && item[1].is_number()) {
            unit.x = item[0].get<float>();
            unit.y = item[1].get<float>();
        } else if (item.is_object() && item.contains("x") && item.contains("y") && item["x"].is_number() &&
                   item["y"].is_number()) {
            unit.x = item["x"].get<float>();
            unit.y = item["y"].get<float>();
            // Type and radius are optional: when missing or of the wrong JSON type, they keep
            // TruthUnit's defaults and the unit is still accepted.
            if (item.contains("type") && item["type"].is_string()) unit.type = item["type"].get<std::string>();
            if (item.contains("radius") && item["radius"].is_number()) unit.radius = item["radius"].get<float>();
        } else {
            return false;
        }
        out.push_back(unit);
    }
    return true;
}

/// Marks cells of `cells` (a whole-map mask) that the comparison leaves out.
struct Exclusion {
    int32_t width, height;
    std::vector<uint8_t> cells;
    // Cells off the map are ignored, so the shapes around units near the border can be marked
    // without clipping them first.
    void mark(int32_t x, int32_t y) {
        if (x >= 0 && y >= 0 && x < width && y < height) cells[(size_t)y * (size_t)width + (size_t)x] = 1;
    }
    // Unlike mark(), this does not check the range; the caller must know that the cell is on the
    // map.
    bool marked(int32_t x, int32_t y) const { return cells[(size_t)y * (size_t)width + (size_t)x] != 0; }
};

/// Cells of a mineral field at (x, y): whole x, half y, two cells wide.
void mineralCells(const TruthUnit& m, std::vector<std::pair<int32_t, int32_t>>& out) {
    // The added quarter keeps an x that is stored slightly below its whole number from falling one
    // cell short. A field at (39.99, 30.5) gives 40 and so the cells (39, 30) and (40, 30), the
    // same as one at (40, 30.5).
    const int32_t x = (int32_t)std::floor(m.x + 0.25f), y = (int32_t)std::floor(m.y);
    out.push_back({x - 1, y});
    out.push_back({x, y});
}

/// Cells of a geyser (or a 5 x 5 town hall with half = 2) around a half-cell centre.
void squareCells(const TruthUnit& u, int32_t half, std::vector<std::pair<int32_t, int32_t>>& out) {
    // The centre is the middle of a cell, so floor gives that cell. For x = 55.5, half = 1 covers
    // columns 54 to 56 and half = 2 covers 53 to 57.
    const int32_t x = (int32_t)std::floor(u.x), y = (int32_t)std::floor(u.y);
    for (int32_t dy = -half; dy <= half; ++dy)
        for (int32_t dx = -half; dx <= half; ++dx) out.push_back({x + dx, y + dy});
}

}  // namespace

// Returns 0 on success, or -1 with `error` set. `truth` is reset at the start and filled step by
// step, so after a failure it may hold only some of the data.
int readTruthFolder(const std::string& folder, TruthData& truth, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    truth = TruthData();
    truth.folder = fs::path(folder).filename().string();
    // With the error code passed in, a folder that cannot be opened is reported through `ec`
    // instead of an exception, and the loop runs zero times.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".SC2Map") truth.mapFile = entry.path().string();
    if (ec || truth.mapFile.empty()) {
        error = "no .SC2Map in " + folder;
        return -1;
    }
    std::ifstream in(folder + "/truth.json");
    // With exceptions switched off, a missing file and broken JSON both come back as a discarded
    // value, which the next test catches.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "truth.json missing or not JSON";
        return -1;
    }
    // value() returns a copy, which the reference keeps alive to the end of the function. A
    // missing key gives null, which fails the shape test below.
    const auto& size = doc.value("map_size", nlohmann::json());
    const auto& area = doc.value("playable_area", nlohmann::json());
    if (!size.is_array() || size.size() != 2 || !area.is_object()) {
        error = "truth.json lacks map_size or playable_area";
        return -1;
    }
    truth.width = size[0].get<int32_t>();
    truth.height = size[1].get<int32_t>();
    truth.x0 = area.value("x0", 0);
    truth.y0 = area.value("y0", 0);
    truth.x1 = area.value("x1", 0);
    truth.y1 = area.value("y1", 0);
    truth.mapName = doc.value("map_name", std::string());
    truth.revealed = doc.value("capture", std::string()) == "revealed";
    // A missing list counts as empty; only a list that is present but malformed is an error.
    if (!readUnits(doc.value("start_locations", nlohmann::json::array()), truth.startLocations) ||
        !readUnits(doc.value("minerals", nlohmann::json::array()), truth.minerals) ||
        !readUnits(doc.value("geysers", nlohmann::json::array()), truth.geysers) ||
        !readUnits(doc.value("other_neutral_units", nlohmann::json::array()), truth.neutrals)) {
        error = "truth.json has a malformed unit list";
        return -1;
    }
    // Read last because the grids are checked against the width and height taken from the JSON.
    if (!readTextGrid(folder + "/pathing.txt", truth.width, truth.height, truth.pathing) ||
        !readTextGrid(folder + "/placement.txt", truth.width, truth.height, truth.placement)) {
        error = "pathing.txt or placement.txt missing or not the map's size";
        return -1;
    }
    return 0;
}

// Builds a mask of the whole map, indexed y * width + x, with 1 for cells left out. The comparison
// and both symmetry reports use it, so a change here shifts all their counts.
std::vector<uint8_t> excludedCells(const MapAnalysis& map, const TruthData& truth) {
    Exclusion ex{truth.width, truth.height, std::vector<uint8_t>((size_t)truth.width * (size_t)truth.height, 0)};
    std::vector<std::pair<int32_t, int32_t>> cells;
    for (const TruthUnit& m : truth.minerals) mineralCells(m, cells);
    for (const TruthUnit& g : truth.geysers) squareCells(g, 1, cells);
    // Half = 2 leaves out the 5 x 5 cells of a town hall on each start location.
    for (const TruthUnit& s : truth.startLocations) squareCells(s, 2, cells);
    for (const auto& c : cells) ex.mark(c.first, c.second);
    // Neutral units: every cell whose centre lies within the unit's radius
    // (and half a cell of slack for the cells its outline cuts).
    for (const TruthUnit& u : truth.neutrals) {
        // A unit at (50.5, 60.5) with radius 1 has a reach of 1.5. The diagonal neighbours'
        // middles are 1.41 away and are marked, those two cells off are not, so it covers 3 x 3
        // cells.
        const float reach = u.radius + 0.5f;
        // The loops run over the square around the circle, and the distance test inside picks the
        // cells.
        for (int32_t y = (int32_t)std::floor(u.y - reach); y <= (int32_t)std::floor(u.y + reach); ++y)
            for (int32_t x = (int32_t)std::floor(u.x - reach); x <= (int32_t)std::floor(u.x + reach); ++x)
                if (std::hypot(x + 0.5f - u.x, y + 0.5f - u.y) <= reach) ex.mark(x, y);
    }
    // Where a collapsing tower falls is kept free of buildings by design,
    // while the game's placement grid is terrain only.
    for (const CollapsibleCell& c : map.collapsibleCells) ex.mark(c.location.cellX, c.location.cellY);
    return ex.cells;
}

// Compares both layers cell by cell, then checks our base positions against the game's placement
// grid and resources. The wall results are not set here; checkTruthFolders adds them.
TruthComparison compareWithTruth(const MapAnalysis& map, const TruthData& truth) {
    TruthComparison result;
    const Exclusion ex{truth.width, truth.height, excludedCells(map, truth)};

    const int walkType = truth.revealed ? Ground : GroundNoDestructibles;
    // Flags of an unexpected size are not read at all. Each compared cell then counts as blocked
    // on our side, which shows up as a large wronglyBlocked count.
    const bool haveFlags = map.cellFlags.size() == (size_t)map.gridWidth * (size_t)map.gridHeight * kPathTypeCount;
    const int32_t left = map.playableMinPoint.pointX, bottom = map.playableMinPoint.pointY;
    for (int32_t y = truth.y0; y < truth.y1; ++y) {
        for (int32_t x = truth.x0; x < truth.x1; ++x) {
            if (x < 0 || y < 0 || x >= truth.width || y >= truth.height || ex.marked(x, y)) continue;
            // The game's grids cover the whole map, ours starts at the playable corner: with left
            // = 20, map column 25 is our column 5.
            const int32_t gx = x - left, gy = y - bottom;
            const bool inside = haveFlags && map.inGrid(gx, gy);
            const bool walk = inside && map.flag(gx, gy, walkType), build = inside && map.flag(gx, gy, Buildable);
            const bool gameWalk = truth.pathing.at(x, y), gameBuild = truth.placement.at(x, y);
            // Both layers skip the same cells, so their cell counts are equal and the table prints
            // just one of them.
            ++result.walk.cells;
            ++result.build.cells;
            // The third value is our answer. It decides below whether the cell counts as wrongly
            // open or wrongly blocked.
            if (walk != gameWalk) result.walkMismatches.push_back({x, y, walk});
            if (build != gameBuild) result.buildMismatches.push_back({x, y, build});
        }
    }
    // The counts are those of the differing cells.
    for (const auto& [agreement, mismatches] :
         {std::make_pair(&result.walk, &result.walkMismatches), std::make_pair(&result.build, &result.buildMismatches)})
        for (const CellMismatch& m : *mismatches) ++(m.open ? agreement->wronglyOpen : agreement->wronglyBlocked);

    // Town halls: 5 x 5 cells around the base's centre, all buildable for the
    // game, and at least two free cells (Chebyshev distance 3) from every
    // mineral field and geyser.
    std::vector<std::pair<int32_t, int32_t>> resourceCells;
    for (const TruthUnit& m : truth.minerals) mineralCells(m, resourceCells);
    for (const TruthUnit& g : truth.geysers) squareCells(g, 1, resourceCells);
    char line[160];
    for (size_t b = 0; b < map.bases.size(); ++b) {
        const MapPoint& at = map.bases[b].location;
        std::vector<std::pair<int32_t, int32_t>> hall;
        squareCells(TruthUnit{"", at.x, at.y, 0.0f}, 2, hall);
        // With no resource on the map, `closest` stays at 1000 and the distance test passes.
        int unbuildable = 0, closest = 1000;
        for (const auto& h : hall) {
            unbuildable += !truth.placement.at(h.first, h.second);
            for (const auto& r : resourceCells) {
                // The larger of the two axis distances. A hall cell in column 57 and a resource
                // cell in column 60 of the same row are 3 apart with two free cells between, 58
                // and 59, so the limit is 3 and the message prints one less than the distance.
                const int d = std::max(std::abs(h.first - r.first), std::abs(h.second - r.second));
                if (d < closest) closest = d;
            }
        }
        if (unbuildable > 0 || closest < 3) {
            std::snprintf(line, sizeof line, "base %zu at (%.1f, %.1f): %d unbuildable cells, %d free cells to a resource",
                          b, (double)at.x, (double)at.y, unbuildable, closest - 1);
            result.townHallProblems.push_back(line);
        }
    }
    return result;
}

namespace {

/// Walls with at least one fault: the fault lines begin with the wall's name.
int failingWalls(const TruthComparison& c) {
    // One wall can have several fault lines, so distinct names are counted: "A: ...", "A: ..." and
    // "B: ..." make two failing walls. A line without a colon counts as a name in full.
    std::vector<std::string> names;
    for (const std::string& line : c.wallProblems) {
        const std::string name = line.substr(0, line.find(':'));
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    return (int)names.size();
}

std::string wallsText(const TruthComparison& c) {
    return std::to_string(c.wallsChecked - failingWalls(c)) + " of " + std::to_string(c.wallsChecked);
}

}  // namespace

// The last row takes its percentages from the accumulated counts and does not average the rows, so
// large maps weigh more than small ones.
std::string truthTable(const std::vector<std::pair<std::string, TruthComparison>>& rows) {
    std::ostringstream out;
    char line[256];
    std::snprintf(line, sizeof line, "%-22s %7s | %8s %6s %6s | %8s %6s %6s | %-10s | %s\n", "map", "cells", "walk %",
                  "+open", "+block", "build %", "+open", "+block", "town halls", "walls valid on the game's grids");
    out << line;
    LayerAgreement walk, build;
    size_t problems = 0;
    int wallsChecked = 0, wallsValid = 0;
    for (const auto& row : rows) {
        const TruthComparison& c = row.second;
        // The strings made by to_string live until the snprintf call has finished, so passing
        // their c_str() straight in works; keeping that pointer for later would not.
        std::snprintf(line, sizeof line, "%-22s %7ld | %8.3f %6ld %6ld | %8.3f %6ld %6ld | %-10s | %s\n",
                      row.first.c_str(), c.walk.cells, c.walk.percent(), c.walk.wronglyOpen, c.walk.wronglyBlocked,
                      c.build.percent(), c.build.wronglyOpen, c.build.wronglyBlocked,
                      c.townHallProblems.empty() ? "ok" : std::to_string(c.townHallProblems.size()).c_str(),
                      wallsText(c).c_str());
        out << line;
        walk.add(c.walk);
        build.add(c.build);
        problems += c.townHallProblems.size();
        wallsChecked += c.wallsChecked;
        wallsValid += c.wallsChecked - failingWalls(c);
    }
    std::snprintf(line, sizeof line, "%-22s %7ld | %8.3f %6ld %6ld | %8.3f %6ld %6ld | %-10s | %d of %d\n", "all maps",
                  walk.cells, walk.percent(), walk.wronglyOpen, walk.wronglyBlocked, build.percent(), build.wronglyOpen,
                  build.wronglyBlocked, problems == 0 ? "ok" : std::to_string(problems).c_str(), wallsValid, wallsChecked);
    out << line;
    return out.str();
}

// Handles one folder at a time. A folder that fails adds a line to `failures` and gets no row, and
// the others still run, so the caller has to look at both results.
std::vector<std::pair<std::string, TruthComparison>> checkTruthFolders(
    const std::string& root, std::vector<std::string>& failures,
    const std::function<void(const TruthData&, const TruthComparison&)>& eachMap) {
    namespace fs = std::filesystem;
    std::vector<std::string> folders;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(root, ec))
        if (entry.is_directory(ec)) folders.push_back(entry.path().string());
    // Directory iteration has no fixed order; sorting gives the rows and failures the same order
    // on each run.
    std::sort(folders.begin(), folders.end());
    std::vector<std::pair<std::string, TruthComparison>> rows;
    for (const std::string& folder : folders) {
        TruthData truth;
        std::string error;
        if (readTruthFolder(folder, truth, error) != 0) {
            failures.push_back(folder + ": " + error);
            continue;
        }
        // Lives until the end of this pass of the loop, so it spans the comparison, the wall check
        // and the callback as well as the analysis.
        const QuietOutput quiet;
        // The analysis is handed over through the shared currentAnalysis, so whatever needs it has
        // to run before the next folder is analysed.
        if (analyzeMap(truth.mapFile) != 0 || !currentAnalysis) {
            failures.push_back(folder + ": the map could not be loaded");
            continue;
        }
        rows.push_back({truth.folder, compareWithTruth(*currentAnalysis, truth)});
        // Refers to an element of `rows`, so it must not be used after another push_back, which
        // may move the elements.
        TruthComparison& added = rows.back().second;
        added.wallProblems = gameWallFaults(*currentAnalysis, truth, added.wallsChecked);
        // The callback is optional, and calling an empty std::function would throw. It runs after
        // the wall results are stored, so it sees the finished comparison.
        if (eachMap) eachMap(truth, rows.back().second);
    }
    return rows;
}
