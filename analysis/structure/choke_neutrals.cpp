// Rocks by the cells of the line; minerals by a flood, since a mineral wall
// need not stand on the line that marks the passage's narrowest place.
#include "analysis/structure/choke_neutrals.h"

#include <algorithm>
#include <cstdlib>


namespace {

constexpr int32_t kSideX[4] = {1, -1, 0, 0};
constexpr int32_t kSideY[4] = {0, 0, 1, -1};

/// Whether a cell of one line touches (sides or corners) a cell of the other.
bool touching(const std::vector<int32_t>& a, const std::vector<int32_t>& b, int32_t width) {
    // Compares columns and rows, not indices, since the last cell of a row and the first of the
    // next have neighbouring indices but lie far apart.
    for (int32_t p : a)
        for (int32_t q : b)
            if (std::abs(p % width - q % width) <= 1 && std::abs(p / width - q / width) <= 1) return true;
    return false;
}

}  // namespace

void markChokeNeutrals(MapAnalysis& map, const std::vector<uint8_t>& resource, const StandingPieces& standing) {
    const int32_t w = map.gridWidth, h = map.gridHeight;
    const size_t cells = (size_t)w * (size_t)h;
    for (Choke& choke : map.chokes) {
        // Both are cleared before the size test below, so without a matching `resource` the rocks
        // are still set and `minerals` stays false.
        choke.rocks = choke.minerals = false;
        // A cell that is open once destructibles are left out, but closed with them standing, has
        // a rock on it.
        for (int32_t c : choke.cells)
            if (map.cellFlags[(size_t)c * kPathTypeCount + GroundNoDestructibles] &&
                !map.cellFlags[(size_t)c * kPathTypeCount + Ground])
                choke.rocks = true;
    }
    if (resource.size() != cells) return;
    const std::vector<int32_t>& region = map.regionOfCell;

    // The cells of each region, in grid order (a counting sort).
    const size_t count = map.regions.size();
    // Counts go one slot up, so that after summing, region r owns byRegion[first[r]] up to first[r
    // + 1]. Regions of 3, 0 and 2 cells give 0, 3, 3, 5.
    std::vector<int32_t> first(count + 1, 0), byRegion;
    for (size_t c = 0; c < cells; ++c)
        if (region[c] >= 0) ++first[(size_t)region[c] + 1];
    for (size_t r = 0; r < count; ++r) first[r + 1] += first[r];
    byRegion.resize((size_t)first[count]);
    {
        // A moving copy of the starts; `first` itself is needed unchanged for the floods.
        std::vector<int32_t> next(first.begin(), first.end() - 1);
        for (size_t c = 0; c < cells; ++c)
            if (region[c] >= 0) byRegion[(size_t)next[(size_t)region[c]]++] = (int32_t)c;
    }
    // A cell counts as marked only if it holds the current epoch, so nothing is cleared between
    // chokes. Epochs start at 1, which leaves the initial 0 meaning unmarked.
    std::vector<uint32_t> seen(cells, 0), closed(cells, 0);
    std::vector<int32_t> stack;
    uint32_t epoch = 0;
    for (size_t k = 0; k < map.chokes.size(); ++k) {
        Choke& choke = map.chokes[k];
        const int32_t a = choke.regions[0], b = choke.regions[1];
        // With no resource in either region nothing can wall the passage, and `minerals` stays
        // false.
        if (!standing.hasResource[(size_t)a] && !standing.hasResource[(size_t)b]) continue;
        ++epoch;
        for (int32_t other : map.regions[(size_t)a].chokes) {
            const Choke& o = map.chokes[(size_t)other];
            // The pair is compared in order, so chokes between the same two regions must store
            // them the same way round. A line touching this one crosses the same passage; closing
            // it would block the very way being tested.
            if ((size_t)other == k || o.regions[0] != a || o.regions[1] != b || touching(o.cells, choke.cells, w))
                continue;
            for (int32_t c : o.cells) closed[(size_t)c] = epoch;
        }
        bool reached = false;
        stack.clear();
        // The flood starts from the whole chief piece of region a, less the closed lines, so it
        // does not matter where in that piece the passage opens.
        for (int32_t i = first[(size_t)a]; i < first[(size_t)a + 1]; ++i) {
            const size_t c = (size_t)byRegion[(size_t)i];
            if (!standing.inChief(region, c) || closed[c] == epoch) continue;
            seen[c] = epoch;
            stack.push_back((int32_t)c);
        }
        while (!stack.empty() && !reached) {
            const int32_t c = stack.back();
            stack.pop_back();
            // Being in region b is not enough: a pocket of b that resources cut off from its chief
            // piece does not count as arrival.
            if (region[(size_t)c] == b && standing.inChief(region, (size_t)c)) reached = true;
            const int32_t x = c % w, y = c / w;
            for (int s = 0; s < 4; ++s) {
                const int32_t nx = x + kSideX[s], ny = y + kSideY[s];
                if (!map.inGrid(nx, ny)) continue;
                const size_t n = (size_t)ny * (size_t)w + (size_t)nx;
                const int32_t r = region[n];
                // Cells of a third region are refused, so a detour around the passage cannot hide
                // a mineral wall.
                if (seen[n] == epoch || closed[n] == epoch || (r != a && r != b) || resource[n]) continue;
                seen[n] = epoch;
                stack.push_back((int32_t)n);
            }
        }
        choke.minerals = !reached;
    }
}
