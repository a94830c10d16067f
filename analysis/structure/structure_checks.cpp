// Checking the regions and chokes against the grid they were made from.
#include "analysis/structure/structure_checks.h"

#include <cstdio>

#include "analysis/structure/region_ground.h"
#include "analysis/structure/region_specks.h"

namespace {

// Keeps at most `limit` lines while `count` goes on counting, so the last line is free for a
// tally. With a limit of 5 and 9 faults, add() stores 4 texts and close() appends "5 more faults".
// `lines` has to start empty, because close() takes its size as the number of faults already told.
struct FaultList {
    std::vector<std::string>& lines;
    size_t limit, count = 0;

    // `format` may take two or three ints; with two, `c` is passed along and ignored.
    void add(const char* format, int a, int b, int c = 0) {
        ++count;
        if (lines.size() + 1 >= limit) return;
        char text[160];
        std::snprintf(text, sizeof text, format, a, b, c);
        lines.push_back(text);
    }
    // To be called once, after the last add(): the tally line itself goes into `lines` and would
    // upset a second reckoning.
    void close() {
        if (count > lines.size()) {
            char text[64];
            std::snprintf(text, sizeof text, "%zu more faults", count - lines.size());
            lines.push_back(text);
        }
    }
};

}  // namespace

// Runs its checks one after another and collects what they find as text; an empty result means
// none of them found a fault. A limit below 2 is raised to 2, which leaves room for one fault and
// the tally.
std::vector<std::string> regionFaults(const MapAnalysis& map, size_t limit) {
    std::vector<std::string> lines;
    FaultList faults{lines, limit < 2 ? 2 : limit};
    const int32_t w = map.gridWidth, h = map.gridHeight;
    const size_t cells = (size_t)w * (size_t)h;
    // The checks below index these grids by cell without looking at their sizes again, so a
    // mismatch ends the run here.
    if (map.regionOfCell.size() != cells || map.chokeOfCell.size() != cells ||
        map.cellFlags.size() != cells * kPathTypeCount) {
        // A map without cells or without flags has nothing to compare and yields no fault.
        if (cells > 0 && !map.cellFlags.empty()) faults.add("the region grid is missing (%d x %d)", w, h);
        faults.close();
        return lines;
    }
    const int32_t regionCount = (int32_t)map.regions.size();
    // Faults are told in map coordinates, while the loops count from the playable area's corner.
    auto mapX = [&](int32_t x) { return x + map.playableMinPoint.pointX; };
    auto mapY = [&](int32_t y) { return y + map.playableMinPoint.pointY; };

    // Cover: ground cells and only those.
    std::vector<uint8_t> groundCells, resource;
    regionGround(map, groundCells, resource);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const int32_t r = map.regionOfCell[(size_t)y * (size_t)w + (size_t)x];
            const bool ground = groundCells[(size_t)y * (size_t)w + (size_t)x];
            if (ground && (r < 0 || r >= regionCount))
                faults.add("cell (%d, %d) is ground but in no region (%d)", mapX(x), mapY(y), r);
            else if (!ground && r >= 0)
                faults.add("cell (%d, %d) is not ground but in region %d", mapX(x), mapY(y), r);
        }

    // Boundaries: two neighbours in different regions, one on a choke line.
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const size_t c = (size_t)y * (size_t)w + (size_t)x;
            // Looking only right and down meets each pair of neighbours once, so a bad boundary
            // step is not told twice.
            for (int k = 0; k < 2; ++k) {
                const int32_t nx = x + (k == 0), ny = y + (k == 1);
                if (nx >= w || ny >= h) continue;
                const size_t n = (size_t)ny * (size_t)w + (size_t)nx;
                const int32_t a = map.regionOfCell[c], b = map.regionOfCell[n];
                if (a < 0 || b < 0 || a == b) continue;
                if (map.chokeOfCell[c] < 0 && map.chokeOfCell[n] < 0)
                    faults.add("cells (%d, %d) and their neighbour lie in different regions on no choke", mapX(x),
                               mapY(y));
            }
        }

    // Connection: each region one piece, of the size its record says.
    std::vector<uint8_t> seen(cells, 0);
    // `pieces` counts the floods started in a region, `sizes` the cells they took together. A
    // region split into parts of 30 and 12 cells ends with 2 and 42.
    std::vector<int32_t> pieces((size_t)regionCount, 0), sizes((size_t)regionCount, 0), stack;
    for (size_t seed = 0; seed < cells; ++seed) {
        const int32_t r = map.regionOfCell[seed];
        // Labels past the last region were told in the cover check and would index beyond these
        // lists.
        if (r < 0 || r >= regionCount || seen[seed]) continue;
        ++pieces[(size_t)r];
        seen[seed] = 1;
        stack.assign(1, (int32_t)seed);
        while (!stack.empty()) {
            const int32_t c = stack.back();
            stack.pop_back();
            ++sizes[(size_t)r];
            const int32_t x = c % w, y = c / w;
            // Side steps only: parts that touch just at a corner count as separate pieces.
            const int32_t nx[4] = {x + 1, x - 1, x, x}, ny[4] = {y, y, y + 1, y - 1};
            for (int k = 0; k < 4; ++k) {
                if (!map.inGrid(nx[k], ny[k])) continue;
                const size_t n = (size_t)ny[k] * (size_t)w + (size_t)nx[k];
                if (seen[n] || map.regionOfCell[n] != r) continue;
                seen[n] = 1;
                stack.push_back((int32_t)n);
            }
        }
    }
    for (int32_t r = 0; r < regionCount; ++r) {
        // This also catches a record that no cell carries, with 0 pieces.
        if (pieces[(size_t)r] != 1) faults.add("region %d is in %d pieces", r, pieces[(size_t)r]);
        if (sizes[(size_t)r] != map.regions[(size_t)r].cells)
            faults.add("region %d has %d cells, its record says %d", r, sizes[(size_t)r], map.regions[(size_t)r].cells);
    }
    for (size_t k = 0; k < map.chokes.size(); ++k) {
        const Choke& choke = map.chokes[k];
        // The pair must be two different regions in ascending order: (2, 5) passes, (5, 2) and (3,
        // 3) are faults.
        if (choke.regions[0] < 0 || choke.regions[0] >= choke.regions[1] || choke.regions[1] >= regionCount)
            faults.add("choke %d lies between regions %d and %d", (int)k, choke.regions[0], choke.regions[1]);
    }
    // Size: a region too small to be an area touches no other (an island).
    for (int32_t r = 0; r < regionCount; ++r)
        if (sizes[(size_t)r] < kMinRegionCells && !map.regions[(size_t)r].chokes.empty())
            faults.add("region %d has %d cells and a neighbour", r, sizes[(size_t)r]);
    // Resources: the cells under the resources a base mines lie in its town hall's region.
    for (size_t b = 0; b < map.bases.size(); ++b) {
        const MapPoint& hall = map.bases[b].location;
        if (!map.inGrid(hall)) continue;
        int32_t home = -1;
        // The home is the region whose record lists the base, not the one read from the grid under
        // the hall.
        for (int32_t r = 0; r < regionCount && home < 0; ++r)
            for (int32_t base : map.regions[(size_t)r].bases)
                if (base == (int32_t)b) home = r;
        if (home < 0) continue;
        for (int32_t i : map.bases[b].baseResources) {
            const MapPoint& at = map.resources[(size_t)i].location;
            if (!map.inGrid(at) || !minedBy(map.bases[b], map.resources[(size_t)i])) continue;
            const int32_t r = map.regionOfCell[(size_t)at.playCellY * (size_t)w + (size_t)at.playCellX];
            // A resource cell in no region is passed over; only one in another base's ground or
            // any other region counts.
            if (r >= 0 && r != home)
                faults.add("a resource of base %d lies in region %d, its town hall in region %d", (int)b, r, home);
        }
    }
    faults.close();
    return lines;
}
