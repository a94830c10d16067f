// Regions and chokes: the terrain's ground (resources and destructibles
// gone) cut along choke lines.
//
// 1. Altitude: every walkable cell's distance from the nearest blocked one.
// 2. Basins: the altitude flooded from the top; where two large basins meet
//    well below both peaks, or two basins that each hold a base, lies a
//    saddle (region_basins).
// 3. Barriers: a line across the passage at every saddle (choke_lines), and
//    the upper edge of every ramp, so that each plateau is a region of its own
//    and the ramp belongs to the ground below it.
// 4. Regions: the 4-connected parts of the ground without the barrier cells;
//    slivers that a line cut off a larger part join the part they touch most.
//    Each barrier cell then joins a region beside it, and regions too small
//    to be an area join the neighbour they share the longest boundary with
//    (region_specks). Where resources close a passage between two areas of
//    one region, the resources become the line of a choke (mineral_walls).
// 5. Chokes: each barrier that ends up between two regions, with the rocks
//    and resources that stand on it (choke_neutrals).
//
// Two side-neighbouring cells in different regions thus always have one cell
// on a choke's line: every other pair lies in one connected part.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "analysis/structure/structure_steps.h"
#include "analysis/structure/cell_distances.h"
#include "analysis/structure/choke_lines.h"
#include "analysis/structure/choke_neutrals.h"
#include "analysis/structure/grid_middle.h"
#include "analysis/structure/ground_altitude.h"
#include "analysis/structure/mineral_walls.h"
#include "analysis/structure/region_basins.h"
#include "analysis/structure/region_ground.h"
#include "analysis/structure/region_specks.h"
#include "analysis/structure/structure_checks.h"
#include "log/log.h"

namespace {

constexpr int32_t kSideX[4] = {1, -1, 0, 0};
constexpr int32_t kSideY[4] = {0, 0, 1, -1};
/// A part of the ground cut off by lines with fewer cells joins its neighbour.
constexpr int32_t kSliverCells = 16;

struct Barrier {
    ChokeLine line;
    int32_t ramp = -1;
    int32_t basins[2] = {-1, -1};  ///< the basins of its saddle
};

/// Whether a cell of one line touches (sides or corners) a cell of the other.
bool linesTouch(const std::vector<int32_t>& a, const std::vector<int32_t>& b, int32_t width) {
    for (int32_t p : a)
        for (int32_t q : b)
            if (std::abs(p % width - q % width) <= 1 && std::abs(p / width - q / width) <= 1) return true;
    return false;
}

/// A boundary given as its cells (a ramp's upper edge) as a line: the cells
/// in order along it, the ends half a cell beyond the outermost cells.
ChokeLine lineAlong(const std::vector<int32_t>& cells, int32_t width) {
    ChokeLine line;
    line.cells = cells;
    auto cx = [&](int32_t c) { return (float)(c % width) + 0.5f; };
    auto cy = [&](int32_t c) { return (float)(c / width) + 0.5f; };
    int32_t a = line.cells.front(), b = a;
    float best = -1.0f;
    for (int32_t p : line.cells)
        for (int32_t q : line.cells) {
            const float d = (cx(p) - cx(q)) * (cx(p) - cx(q)) + (cy(p) - cy(q)) * (cy(p) - cy(q));
            if (d > best) {
                best = d;
                a = p;
                b = q;
            }
        }
    float ux = cx(b) - cx(a), uy = cy(b) - cy(a);
    const float length = std::sqrt(ux * ux + uy * uy);
    if (length > 0.0f) {
        ux /= length;
        uy /= length;
    } else {
        ux = 1.0f;
        uy = 0.0f;
    }
    std::stable_sort(line.cells.begin(), line.cells.end(), [&](int32_t p, int32_t q) {
        return (cx(p) - cx(a)) * ux + (cy(p) - cy(a)) * uy < (cx(q) - cx(a)) * ux + (cy(q) - cy(a)) * uy;
    });
    line.ends[0][0] = cx(a) - 0.5f * ux;
    line.ends[0][1] = cy(a) - 0.5f * uy;
    line.ends[1][0] = cx(b) + 0.5f * ux;
    line.ends[1][1] = cy(b) + 0.5f * uy;
    return line;
}

/// Union-find over the parts of the ground.
struct Parts {
    std::vector<int32_t> parent, size;
    int32_t find(int32_t p) {
        while (parent[(size_t)p] != p) {
            parent[(size_t)p] = parent[(size_t)parent[(size_t)p]];
            p = parent[(size_t)p];
        }
        return p;
    }
};

}  // namespace

void findRegions(MapAnalysis& map) {
    map.regions.clear();
    map.chokes.clear();
    const int32_t w = map.gridWidth, h = map.gridHeight;
    const size_t cells = (size_t)w * (size_t)h;
    map.regionOfCell.assign(cells, -1);
    map.chokeOfCell.assign(cells, -1);
    if (map.cellFlags.size() != cells * kPathTypeCount || cells == 0) return;
    if (map.rampOfCell.size() != cells) map.rampOfCell.assign(cells, -1);

    std::vector<uint8_t> open, resource, basinGround(cells);
    regionGround(map, open, resource);
    for (size_t c = 0; c < cells; ++c) basinGround[c] = open[c] && map.rampOfCell[c] < 0;
    std::vector<int32_t> altitude;
    groundAltitude(open, w, h, altitude);
    // Each base's town hall and the cells under its resources anchor its basin.
    std::vector<BasinAnchor> anchors;
    for (size_t b = 0; b < map.bases.size(); ++b) {
        const Base& base = map.bases[b];
        anchors.push_back({openCellNear(map, GroundNoDestructibles, base.location), (int32_t)b});
        for (int32_t r : base.baseResources) {
            const MapPoint& at = map.resources[(size_t)r].location;
            if (!map.inGrid(at) || !minedBy(base, map.resources[(size_t)r])) continue;
            anchors.push_back({at.playCellY * w + at.playCellX, (int32_t)b});
        }
    }
    RegionBasins basins;
    growBasins(basinGround, altitude, w, h, anchors, BasinRules(), basins);

    std::vector<Barrier> barriers;
    for (const BasinSaddle& saddle : basins.saddles) {
        Barrier barrier;
        barrier.basins[0] = saddle.basins[0];
        barrier.basins[1] = saddle.basins[1];
        if (lineAcross(open, w, h, saddle.cell, saddle.altitude, barrier.line))
            barriers.push_back(std::move(barrier));
    }
    // Where lines overlap, the first one keeps the shared cells. The order
    // must not come from the basins' numbers (the order the grid is read
    // in): the shorter line first, then the one whose middle is nearer the
    // middle of the grid, which every turn or mirror of a symmetric map keeps.
    auto lineKey = [&](const ChokeLine& line) {
        const double dx = line.ends[1][0] - line.ends[0][0], dy = line.ends[1][1] - line.ends[0][1];
        return std::make_pair(dx * dx + dy * dy, fromGridMiddle<double>(line.ends[0][0] + line.ends[1][0],
                                                                        line.ends[0][1] + line.ends[1][1], w, h));
    };
    std::stable_sort(barriers.begin(), barriers.end(),
                     [&](const Barrier& l, const Barrier& r) { return lineKey(l.line) < lineKey(r.line); });
    // Two saddles of the same two basins whose lines touch mark one passage
    // (its meeting cells came in two patches): the first line serves.
    size_t kept = 0;
    for (size_t b = 0; b < barriers.size(); ++b) {
        bool twice = false;
        for (size_t e = 0; e < kept && !twice; ++e)
            twice = barriers[e].basins[0] == barriers[b].basins[0] && barriers[e].basins[1] == barriers[b].basins[1] &&
                    linesTouch(barriers[e].line.cells, barriers[b].line.cells, w);
        if (twice) continue;
        if (kept != b) barriers[kept] = std::move(barriers[b]);
        ++kept;
    }
    barriers.resize(kept);
    for (size_t r = 0; r < map.ramps.size(); ++r) barriers.push_back({lineAlong(map.ramps[r].upper, w), (int32_t)r});
    std::vector<int32_t> barrierOf(cells, -1);
    for (size_t b = 0; b < barriers.size(); ++b)
        for (int32_t c : barriers[b].line.cells)
            if (barrierOf[(size_t)c] < 0) barrierOf[(size_t)c] = (int32_t)b;

    // The parts of the ground between the barriers.
    std::vector<int32_t> part(cells, -1), stack;
    Parts parts;
    for (size_t seed = 0; seed < cells; ++seed) {
        if (!open[seed] || barrierOf[seed] >= 0 || part[seed] >= 0) continue;
        const int32_t id = (int32_t)parts.parent.size();
        parts.parent.push_back(id);
        parts.size.push_back(0);
        part[seed] = id;
        stack.assign(1, (int32_t)seed);
        while (!stack.empty()) {
            const int32_t c = stack.back();
            stack.pop_back();
            ++parts.size[(size_t)id];
            const int32_t x = c % w, y = c / w;
            for (int k = 0; k < 4; ++k) {
                const int32_t nx = x + kSideX[k], ny = y + kSideY[k];
                if (!map.inGrid(nx, ny)) continue;
                const size_t n = (size_t)ny * (size_t)w + (size_t)nx;
                if (!open[n] || barrierOf[n] >= 0 || part[n] >= 0) continue;
                part[n] = id;
                stack.push_back((int32_t)n);
            }
        }
    }

    // Slivers join the part they share the most barrier cells with.
    std::map<std::pair<int32_t, int32_t>, int32_t> contacts;
    for (size_t c = 0; c < cells; ++c) {
        if (barrierOf[c] < 0) continue;
        int32_t seen[4];
        int count = 0;
        const int32_t x = (int32_t)(c % (size_t)w), y = (int32_t)(c / (size_t)w);
        for (int k = 0; k < 4; ++k) {
            const int32_t nx = x + kSideX[k], ny = y + kSideY[k];
            if (!map.inGrid(nx, ny)) continue;
            const int32_t p = part[(size_t)ny * (size_t)w + (size_t)nx];
            if (p >= 0 && std::find(seen, seen + count, p) == seen + count) seen[count++] = p;
        }
        for (int i = 0; i < count; ++i)
            for (int j = 0; j < count; ++j)
                if (i != j) ++contacts[{seen[i], seen[j]}];
    }
    for (size_t p = 0; p < parts.parent.size(); ++p) {
        if (parts.size[p] >= kSliverCells) continue;
        const int32_t self = parts.find((int32_t)p);
        int32_t best = -1, bestCount = 0;
        for (auto it = contacts.lower_bound({(int32_t)p, -1}); it != contacts.end() && it->first.first == (int32_t)p;
             ++it) {
            const int32_t other = parts.find(it->first.second);
            if (other == self) continue;
            if (it->second > bestCount ||
                (it->second == bestCount && parts.size[(size_t)other] > parts.size[(size_t)best])) {
                best = other;
                bestCount = it->second;
            }
        }
        if (best < 0) continue;  // a pocket of its own: a region, however small
        parts.parent[(size_t)self] = best;
        parts.size[(size_t)best] += parts.size[(size_t)self];
    }

    // Region ids in the order of each region's first cell; barrier cells
    // join a region beside them, round by round outward from the parts: a
    // ramp's edge the ramp below it, other lines the side whose middle (the
    // mean of its cells) is nearer. A rule of distances, not of ids, so that
    // twin lines between twin regions go to twin sides.
    std::vector<int32_t>& region = map.regionOfCell;
    std::vector<int32_t> number(parts.parent.size(), -1), regionSize;
    std::vector<int64_t> sumX, sumY;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const size_t c = (size_t)y * (size_t)w + (size_t)x;
            if (part[c] < 0) continue;
            const int32_t root = parts.find(part[c]);
            if (number[(size_t)root] < 0) {
                number[(size_t)root] = (int32_t)regionSize.size();
                regionSize.push_back(0);
                sumX.push_back(0);
                sumY.push_back(0);
            }
            const int32_t r = number[(size_t)root];
            region[c] = r;
            ++regionSize[(size_t)r];
            sumX[(size_t)r] += x;
            sumY[(size_t)r] += y;
        }
    const std::vector<int32_t> partSize = regionSize;
    // Squared distance from a cell to a region's middle, times its size squared (exact).
    auto toMiddle = [&](int32_t c, int32_t r) {
        const int64_t n = partSize[(size_t)r], ox = (int64_t)(c % w) * n - sumX[(size_t)r],
                      oy = (int64_t)(c / w) * n - sumY[(size_t)r];
        return (double)ox * (double)ox / ((double)n * (double)n) + (double)oy * (double)oy / ((double)n * (double)n);
    };
    std::vector<int32_t> pending, chosen;
    for (size_t c = 0; c < cells; ++c)
        if (open[c] && barrierOf[c] >= 0) pending.push_back((int32_t)c);
    while (!pending.empty()) {
        chosen.assign(pending.size(), -1);
        for (size_t i = 0; i < pending.size(); ++i) {
            const int32_t c = pending[i], x = c % w, y = c / w;
            const bool rampEdge = barriers[(size_t)barrierOf[(size_t)c]].ramp >= 0;
            int32_t best = -1;
            bool bestOnRamp = false;
            for (int k = 0; k < 4; ++k) {
                const int32_t nx = x + kSideX[k], ny = y + kSideY[k];
                if (!map.inGrid(nx, ny)) continue;
                const size_t n = (size_t)ny * (size_t)w + (size_t)nx;
                const int32_t r = region[n];
                if (r < 0) continue;
                const bool onRamp = rampEdge && map.rampOfCell[n] >= 0;
                bool better = best < 0 || (onRamp && !bestOnRamp);
                if (!better && best != r && onRamp == bestOnRamp) {
                    const double mine = toMiddle(c, r), theirs = toMiddle(c, best);
                    better = mine < theirs || (mine == theirs && (partSize[(size_t)r] > partSize[(size_t)best] ||
                                                                  (partSize[(size_t)r] == partSize[(size_t)best] &&
                                                                   r < best)));
                }
                if (better) {
                    best = r;
                    bestOnRamp = onRamp;
                }
            }
            chosen[i] = best;
        }
        size_t kept = 0;
        for (size_t i = 0; i < pending.size(); ++i) {
            if (chosen[i] >= 0) {
                region[(size_t)pending[i]] = chosen[i];
                ++regionSize[(size_t)chosen[i]];
            } else {
                pending[kept++] = pending[i];
            }
        }
        if (kept == pending.size()) break;  // barrier cells enclosed by barriers alone (cannot happen on a line)
        pending.resize(kept);
    }
    // Cells nothing reached (a closed ring of barrier cells) form regions of their own.
    for (int32_t c : pending) {
        region[(size_t)c] = (int32_t)regionSize.size();
        regionSize.push_back(1);
    }
    int32_t regionCount = mergeSpecks(region, w, h, (int32_t)regionSize.size(), kMinRegionCells);
    // Passages that resources close are chokes after all: along the resources.
    std::vector<uint8_t> hall(cells, 0);
    for (const Base& base : map.bases) {
        const int32_t c = openCellNear(map, GroundNoDestructibles, base.location);
        if (c >= 0) hall[(size_t)c] = 1;
    }
    std::vector<std::vector<int32_t>> mineralWalls;
    StandingPieces standing;
    regionCount =
        splitMineralWalls(region, resource, hall, w, h, regionCount, kMinRegionCells, mineralWalls, standing);
    for (const std::vector<int32_t>& wall : mineralWalls) {
        barriers.push_back({lineAlong(wall, w), -1});
        for (int32_t c : wall)
            if (barrierOf[(size_t)c] < 0) barrierOf[(size_t)c] = (int32_t)barriers.size() - 1;
    }

    // Chokes: the barriers that lie between two regions.
    for (size_t b = 0; b < barriers.size(); ++b) {
        const Barrier& barrier = barriers[b];
        std::map<int32_t, int32_t> touching;  // region -> contacts
        for (int32_t c : barrier.line.cells) {
            if (barrierOf[(size_t)c] != (int32_t)b) continue;
            ++touching[region[(size_t)c]];
            const int32_t x = c % w, y = c / w;
            for (int k = 0; k < 4; ++k) {
                const int32_t nx = x + kSideX[k], ny = y + kSideY[k];
                if (!map.inGrid(nx, ny)) continue;
                const int32_t r = region[(size_t)ny * (size_t)w + (size_t)nx];
                if (r >= 0) ++touching[r];
            }
        }
        if (touching.size() < 2) continue;  // the ground goes round it: no boundary
        std::vector<std::pair<int32_t, int32_t>> ranked;  // (contacts, region)
        for (const auto& t : touching) ranked.push_back({t.second, t.first});
        std::sort(ranked.begin(), ranked.end(), [](const auto& l, const auto& r) {
            return l.first != r.first ? l.first > r.first : l.second < r.second;
        });
        Choke choke;
        choke.regions[0] = std::min(ranked[0].second, ranked[1].second);
        choke.regions[1] = std::max(ranked[0].second, ranked[1].second);
        // A line beside an earlier one between the same two regions (a
        // sliver between them joined one side) crosses the same passage:
        // its cells join the earlier choke, whose ends stay.
        int32_t same = -1;
        for (size_t k = 0; k < map.chokes.size() && same < 0; ++k)
            if (map.chokes[k].regions[0] == choke.regions[0] && map.chokes[k].regions[1] == choke.regions[1] &&
                linesTouch(map.chokes[k].cells, barrier.line.cells, w))
                same = (int32_t)k;
        if (same >= 0) {
            Choke& earlier = map.chokes[(size_t)same];
            for (int32_t c : barrier.line.cells)
                if (std::find(earlier.cells.begin(), earlier.cells.end(), c) == earlier.cells.end()) {
                    earlier.cells.push_back(c);
                    if (map.chokeOfCell[(size_t)c] < 0) map.chokeOfCell[(size_t)c] = same;
                }
            // In order along the earlier line.
            const float ux = earlier.ends[1].x - earlier.ends[0].x, uy = earlier.ends[1].y - earlier.ends[0].y;
            auto along = [&](int32_t c) {
                return ((float)(c % w) + 0.5f + playableLeftF - earlier.ends[0].x) * ux +
                       ((float)(c / w) + 0.5f + playableBottomF - earlier.ends[0].y) * uy;
            };
            std::stable_sort(earlier.cells.begin(), earlier.cells.end(),
                             [&](int32_t p, int32_t q) { return along(p) < along(q); });
            continue;
        }
        choke.cells = barrier.line.cells;
        for (int e = 0; e < 2; ++e)
            choke.ends[e] = MapPoint::fromMap(barrier.line.ends[e][0] + playableLeftF,
                                              barrier.line.ends[e][1] + playableBottomF);
        const float dx = choke.ends[1].x - choke.ends[0].x, dy = choke.ends[1].y - choke.ends[0].y;
        choke.width = std::sqrt(dx * dx + dy * dy);
        choke.center = MapPoint::fromMap((choke.ends[0].x + choke.ends[1].x) * 0.5f,
                                         (choke.ends[0].y + choke.ends[1].y) * 0.5f);
        choke.ramp = barrier.ramp;
        const int32_t id = (int32_t)map.chokes.size();
        for (int32_t c : choke.cells)
            if (map.chokeOfCell[(size_t)c] < 0) map.chokeOfCell[(size_t)c] = id;
        map.chokes.push_back(std::move(choke));
    }

    // The region records. Of a region's most open cells, the one nearest
    // the middle of the grid is its centre (not the first one read), so
    // that twin regions get twin centres; between two as near (a map that is
    // also mirrored), the product of the offsets from the middle, then the
    // smaller offset across, which a half turn keeps.
    auto nearerTheMiddle = [&](int32_t a, int32_t b) {
        const int64_t da = fromGridMiddle<int64_t>(2 * (a % w) + 1, 2 * (a / w) + 1, w, h);
        const int64_t db = fromGridMiddle<int64_t>(2 * (b % w) + 1, 2 * (b / w) + 1, w, h);
        if (da != db) return da < db;
        const int64_t ax = 2 * (a % w) + 1 - w, ay = 2 * (a / w) + 1 - h;
        const int64_t bx = 2 * (b % w) + 1 - w, by = 2 * (b / w) + 1 - h;
        return ax * ay != bx * by ? ax * ay > bx * by : ax * ax < bx * bx;
    };
    map.regions.resize((size_t)regionCount);
    std::vector<int32_t> levelCount((size_t)regionCount * 256, 0);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const size_t c = (size_t)y * (size_t)w + (size_t)x;
            const int32_t r = region[c];
            if (r < 0) continue;
            Region& record = map.regions[(size_t)r];
            ++record.cells;
            ++levelCount[(size_t)r * 256 + map.cellLevel(x, y)];
            if (record.centerCell < 0 || altitude[c] > altitude[(size_t)record.centerCell] ||
                (altitude[c] == altitude[(size_t)record.centerCell] && nearerTheMiddle((int32_t)c, record.centerCell)))
                record.centerCell = (int32_t)c;
        }
    for (size_t r = 0; r < map.regions.size(); ++r) {
        int32_t best = 0;
        for (int32_t level = 1; level < 256; ++level)
            if (levelCount[r * 256 + (size_t)level] > levelCount[r * 256 + (size_t)best]) best = level;
        map.regions[r].level = best;
    }
    for (size_t k = 0; k < map.chokes.size(); ++k)
        for (int32_t r : map.chokes[k].regions) map.regions[(size_t)r].chokes.push_back((int32_t)k);
    for (size_t b = 0; b < map.bases.size(); ++b) {
        const int32_t r = regionAt(map, map.bases[b].location);
        if (r >= 0) map.regions[(size_t)r].bases.push_back((int32_t)b);
    }
    for (size_t s = 0; s < map.startLocations.size(); ++s) {
        const int32_t r = regionAt(map, map.startLocations[s].location);
        if (r >= 0 && map.regions[(size_t)r].startLocation < 0) map.regions[(size_t)r].startLocation = (int32_t)s;
    }
    markChokeNeutrals(map, resource, standing);
    // Reachable: joined by chokes to a start location's region (rocks and
    // resources can be cleared; cliffs cannot).
    std::vector<int32_t> queue;
    for (Region& r : map.regions) r.reachable = false;
    for (size_t r = 0; r < map.regions.size(); ++r)
        if (map.regions[r].startLocation >= 0) {
            map.regions[r].reachable = true;
            queue.push_back((int32_t)r);
        }
    for (size_t head = 0; head < queue.size(); ++head)
        for (int32_t k : map.regions[(size_t)queue[head]].chokes)
            for (int32_t r : map.chokes[(size_t)k].regions)
                if (!map.regions[(size_t)r].reachable) {
                    map.regions[(size_t)r].reachable = true;
                    queue.push_back(r);
                }

    // What cannot be shown is not reported.
    const std::vector<std::string> faults = regionFaults(map, 1);
    if (!faults.empty()) {
        logWarning("The regions of this map fail their check (%s); none are given.\n", faults.front().c_str());
        map.regions.clear();
        map.chokes.clear();
        map.regionOfCell.assign(cells, -1);
        map.chokeOfCell.assign(cells, -1);
    }
}

int32_t regionAt(const MapAnalysis& map, const MapPoint& point) {
    if (map.regionOfCell.size() != (size_t)map.gridWidth * (size_t)map.gridHeight) return -1;
    // A town hall's centre may stand on a cell that something blocks.
    const int32_t cell = openCellNear(map, GroundNoDestructibles, point);
    return cell < 0 ? -1 : map.regionOfCell[(size_t)cell];
}
