// The archive's analysis of a map against the one made from its game grids.
#include "tools/truth/game_grids_comparison.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "pipeline/analyze_map.h"
#include "pipeline/quiet_output.h"
#include "report/csv_tables.h"
#include "tools/truth/game_walls.h"

namespace {

/// What the comparison keeps of one analysis.
struct Snapshot {
    MapReport report;
    int32_t area[4] = {0, 0, 0, 0};  ///< playable area: left, bottom, right, top
    std::vector<MapPoint> starts, halls;
    /// [Size: 256*256] the region of every map cell (y*256 + x), -1 none: the
    /// two inputs may give the map different playable areas.
    std::vector<int32_t> regionOfMapCell;
    size_t regions = 0;
};

constexpr int32_t kSide = 256;

Snapshot snapshotOf(MapAnalysis& map, const std::string& file) {
    Snapshot s;
    s.report = buildMapReport(map, file);
    s.area[0] = playableLeft;
    s.area[1] = playableBottom;
    s.area[2] = playableLeft + map.gridWidth;
    s.area[3] = playableBottom + map.gridHeight;
    for (const StartLocation& start : map.startLocations) s.starts.push_back(start.location);
    for (const Base& b : map.bases) s.halls.push_back(b.location);
    s.regionOfMapCell.assign((size_t)kSide * kSide, -1);
    if (map.regionOfCell.size() == (size_t)map.gridWidth * (size_t)map.gridHeight)
        for (int32_t y = 0; y < map.gridHeight; ++y)
            for (int32_t x = 0; x < map.gridWidth; ++x) {
                const int32_t mx = x + playableLeft, my = y + playableBottom;
                if (mx >= 0 && my >= 0 && mx < kSide && my < kSide)
                    s.regionOfMapCell[(size_t)my * kSide + (size_t)mx] = map.regionOfCell[(size_t)y * map.gridWidth + x];
            }
    s.regions = map.regions.size();
    return s;
}

/// The game grids' rows in the archive's start-location order: both inputs
/// list the same start locations, not always in the same order. `order[s]`
/// is the game grids' index of the archive's start location s.
std::vector<size_t> startOrder(const Snapshot& a, const Snapshot& g) {
    std::vector<size_t> order;
    for (const MapPoint& p : a.starts) {
        size_t best = 0;
        float bestDistance = 1e9f;
        for (size_t t = 0; t < g.starts.size(); ++t) {
            const float d = std::hypot(g.starts[t].x - p.x, g.starts[t].y - p.y);
            if (d < bestDistance) {
                bestDistance = d;
                best = t;
            }
        }
        order.push_back(best);
    }
    return order;
}

/// The distance rows of a report in the archive's start-location order:
/// per start location s its rows to every other one, then to its natural
/// and third (see buildMapReport).
std::vector<std::vector<std::string>> reorderedDistances(const std::vector<std::vector<std::string>>& rows,
                                                          const std::vector<size_t>& order) {
    const size_t n = order.size(), perStart = n + 1;  // n - 1 others, natural, third
    if (rows.size() != n * perStart) return rows;
    std::vector<std::vector<std::string>> out;
    for (size_t s = 0; s < n; ++s) {
        const size_t gs = order[s];
        for (size_t o = 0; o < n; ++o) {
            if (o == s) continue;
            const size_t go = order[o];
            out.push_back(rows[gs * perStart + (go < gs ? go : go - 1)]);
        }
        out.push_back(rows[gs * perStart + n - 1]);
        out.push_back(rows[gs * perStart + n]);
    }
    return out;
}

/// The difference of two values made of distances [percent of the larger],
/// beyond what rounding both to the printed digit (0.1) can make.
double percentApart(double a, double b) {
    const double d = std::fabs(a - b) - 0.1;
    if (d <= 1e-9) return 0.0;
    const double m = std::max(std::fabs(a), std::fabs(b));
    return m > 0.0 ? 100.0 * d / m : 0.0;
}

std::string joined(const std::vector<std::string>& row) {
    std::string text;
    for (size_t i = 0; i < row.size(); ++i) text += (i ? "," : "") + row[i];
    return text;
}

/// Compares one table row by row; columns listed in `positions` are
/// positions (within kHallTolerance), in `distances` made of distances
/// (within kDistanceTolerance), in `skipped` not compared, the others must
/// be equal.
void compareTable(const char* name, const std::vector<std::vector<std::string>>& archive,
                  const std::vector<std::vector<std::string>>& grids, const std::vector<size_t>& positions,
                  const std::vector<size_t>& distances, const std::vector<size_t>& skipped,
                  GameGridsComparison& out) {
    if (archive.size() != grids.size()) {
        out.tableProblems.push_back(std::string(name) + ": " + std::to_string(archive.size()) + " rows from the archive, " +
                                    std::to_string(grids.size()) + " from the game's grids");
        return;
    }
    for (size_t r = 0; r < archive.size(); ++r) {
        const auto& a = archive[r];
        const auto& g = grids[r];
        bool differs = a.size() != g.size();
        for (size_t c = 0; c < a.size() && c < g.size() && !differs; ++c) {
            if (a[c] == g[c] || std::find(skipped.begin(), skipped.end(), c) != skipped.end()) continue;
            const bool position = std::find(positions.begin(), positions.end(), c) != positions.end();
            const bool distance = std::find(distances.begin(), distances.end(), c) != distances.end();
            if ((!position && !distance) || a[c].empty() || g[c].empty()) {
                differs = true;
                break;
            }
            const double x = std::atof(a[c].c_str()), y = std::atof(g[c].c_str());
            if (position) {
                differs = std::fabs(x - y) > kHallTolerance + 1e-6;
            } else {
                const double p = percentApart(x, y);
                out.worstDistancePercent = std::max(out.worstDistancePercent, p);
                differs = p > kDistanceTolerance;
            }
        }
        if (differs)
            out.tableProblems.push_back(std::string(name) + " row " + std::to_string(r) + ": archive " + joined(a) +
                                        " | game grids " + joined(g));
    }
}

void compareBases(const Snapshot& a, const Snapshot& g, GameGridsComparison& out) {
    out.archiveBases = a.halls.size();
    out.gridBases = g.halls.size();
    // Every town hall needs a twin within the tolerance, both ways.
    for (int pass = 0; pass < 2; ++pass) {
        const auto& from = pass == 0 ? a.halls : g.halls;
        const auto& to = pass == 0 ? g.halls : a.halls;
        for (size_t b = 0; b < from.size(); ++b) {
            float best = 1e9f;
            for (const MapPoint& t : to)
                best = std::min(best, std::max(std::fabs(t.x - from[b].x), std::fabs(t.y - from[b].y)));
            out.worstHallOffset = std::max(out.worstHallOffset, best);
            if (best > kHallTolerance + 1e-6f) {
                char line[160];
                std::snprintf(line, sizeof line, "base at (%.1f, %.1f) from the %s has no twin within %.0f cell",
                              (double)from[b].x, (double)from[b].y, pass == 0 ? "archive" : "game's grids",
                              (double)kHallTolerance);
                out.tableProblems.push_back(line);
            }
        }
    }
}

void compareRegions(const Snapshot& a, const Snapshot& g, GameGridsComparison& out) {
    out.archiveRegions = a.regions;
    out.gridRegions = g.regions;
    // The twin of an archive region: the game-grid region holding most of its cells.
    std::vector<std::map<int32_t, long>> overlap(a.regions);
    for (size_t c = 0; c < a.regionOfMapCell.size(); ++c)
        if (a.regionOfMapCell[c] >= 0 && g.regionOfMapCell[c] >= 0) ++overlap[(size_t)a.regionOfMapCell[c]][g.regionOfMapCell[c]];
    std::vector<int32_t> twin(a.regions, -2);
    for (size_t r = 0; r < a.regions; ++r) {
        long best = 0;
        for (const auto& [region, cells] : overlap[r])
            if (cells > best) {
                best = cells;
                twin[r] = region;
            }
    }
    for (size_t c = 0; c < a.regionOfMapCell.size(); ++c) {
        const int32_t ra = a.regionOfMapCell[c], rg = g.regionOfMapCell[c];
        if (ra < 0 && rg < 0) continue;
        ++out.regionCells;
        if (ra < 0 || rg < 0 || twin[(size_t)ra] != rg) ++out.regionDisagree;
    }
}

}  // namespace

int GameGridsComparison::wallsValid() const {
    int faulty = 0;
    std::vector<std::string> names;
    for (const std::string& line : wallProblems) {
        const std::string wall = line.substr(0, line.find(':'));
        if (std::find(names.begin(), names.end(), wall) == names.end()) names.push_back(wall);
    }
    faulty = (int)names.size();
    return wallsExpected - faulty;
}

bool GameGridsComparison::holds() const {
    return archiveBases == gridBases && tableProblems.empty() && regionPercent() <= kRegionTolerance &&
           wallProblems.empty() && wallsFound == wallsExpected;
}

GameGridsComparison compareGameGridsWithArchive(const TruthData& truth, const std::string& gridsFile,
                                                std::string& error) {
    GameGridsComparison out;
    Snapshot archive, grids;
    {
        const QuietOutput quiet;
        if (analyzeMap(truth.mapFile) != 0 || !currentAnalysis) {
            error = "the archive could not be loaded";
            return out;
        }
        archive = snapshotOf(*currentAnalysis, truth.mapFile);
        if (analyzeMap(gridsFile) != 0 || !currentAnalysis) {
            error = "the game-grids file could not be loaded" +
                    (currentAnalysis ? ": " + currentAnalysis->refusal : std::string());
            return out;
        }
        grids = snapshotOf(*currentAnalysis, gridsFile);
    }
    compareBases(archive, grids, out);
    // starts: start, x, y, then x, y, influence of main, natural and third, then the choke.
    const std::vector<size_t> order = startOrder(archive, grids);
    std::vector<std::vector<std::string>> gridStarts;
    for (size_t g : order)
        if (g < grids.report.starts.size()) gridStarts.push_back(grids.report.starts[g]);
    // The labels are clock positions about the playable area's middle.
    const bool sameArea = std::equal(archive.area, archive.area + 4, grids.area);
    if (!sameArea) {
        char note[200];
        std::snprintf(note, sizeof note,
                      "labels not compared: the playable area is %d..%d x %d..%d in the archive, %d..%d x %d..%d "
                      "in the game's grids",
                      archive.area[0], archive.area[2], archive.area[1], archive.area[3], grids.area[0], grids.area[2],
                      grids.area[1], grids.area[3]);
        out.notes.push_back(note);
    }
    const std::vector<size_t> startLabels = sameArea ? std::vector<size_t>{} : std::vector<size_t>{0};
    const std::vector<size_t> distanceLabels = sameArea ? std::vector<size_t>{} : std::vector<size_t>{0, 2};
    compareTable("start locations", archive.report.starts, gridStarts, {1, 2, 3, 4, 6, 7, 9, 10, 12, 13}, {5, 8, 11},
                 startLabels, out);
    // distances: from, kind, to, kind, then ground, cliff, air and their seconds.
    compareTable("distances", archive.report.distances, reorderedDistances(grids.report.distances, order), {},
                 {4, 5, 6, 7, 8, 9}, distanceLabels, out);
    compareRegions(archive, grids, out);

    // The walls of the game-grid analysis, on the game's own grids.
    const MapAnalysis& map = *currentAnalysis;
    out.wallsExpected = 2 * (int)map.startLocations.size();
    for (const Wall& wall : map.walls) {
        if (!wall.buildings.empty()) {
            ++out.wallsFound;
            continue;
        }
        out.wallProblems.push_back("start " + std::to_string(wall.startLocation) +
                                   (wall.kind == MainRampWall ? " mainRamp: " : " natural: ") + "none found, " +
                                   wall.reason);
    }
    int checked = 0;
    for (const std::string& fault : gameWallFaults(map, truth, checked)) out.wallProblems.push_back(fault);
    return out;
}

std::string gameGridsTable(const std::vector<std::pair<std::string, GameGridsComparison>>& rows) {
    std::ostringstream out;
    char line[256];
    std::snprintf(line, sizeof line, "%-22s | %-7s %5s | %6s %7s | %-9s %6s | %-6s\n", "map", "bases", "hall",
                  "table", "dist %", "regions", "off %", "walls");
    out << line;
    for (const auto& [name, c] : rows) {
        const std::string bases = std::to_string(c.archiveBases) + "/" + std::to_string(c.gridBases);
        const std::string regions = std::to_string(c.archiveRegions) + "/" + std::to_string(c.gridRegions);
        const std::string walls = std::to_string(c.wallsValid()) + " of " + std::to_string(c.wallsExpected);
        std::snprintf(line, sizeof line, "%-22s | %-7s %5.1f | %6zu %7.2f | %-9s %6.2f | %-6s\n", name.c_str(),
                      bases.c_str(), (double)c.worstHallOffset, c.tableProblems.size(), c.worstDistancePercent,
                      regions.c_str(), c.regionPercent(), walls.c_str());
        out << line;
    }
    return out.str();
}
