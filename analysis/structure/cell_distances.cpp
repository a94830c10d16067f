// Cell distances by Dial's bucket queue: steps cost 5 or 7, so eight buckets
// in turn hold every distance that can still be waiting. The search runs on
// a copy of the layer with a closed border of one cell, so that no step
// needs a bounds test.
#include "analysis/structure/cell_distances.h"

namespace {
// The count must exceed the largest step. At d = 10, pushes go to 15 and 17, buckets 7 and 1,
// never to bucket 2, which is being read; a dearer step would need more buckets.
constexpr int kBuckets = 8;
}  // namespace

void cellDistances(const MapAnalysis& map, PathType layer, const std::vector<int32_t>& sources,
                   std::vector<int32_t>& distance) {
    const int32_t w = map.gridWidth, h = map.gridHeight, pw = w + 2;
    // Filled before the size test below, so a map without matching flags leaves every cell at
    // kFarCells.
    distance.assign((size_t)w * (size_t)h, kFarCells);
    if (map.cellFlags.size() != distance.size() * kPathTypeCount) return;
    std::vector<uint8_t> open((size_t)pw * (size_t)(h + 2), 0);
    std::vector<int32_t> padded(open.size(), kFarCells);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            open[(size_t)(y + 1) * (size_t)pw + (size_t)(x + 1)] = map.flag(x, y, layer);
    // Side steps, then diagonal steps with the two side cells they pass between.
    const int32_t side[4] = {1, -1, pw, -pw};
    // Each row holds the target first, then the two side cells that must also be open.
    const int32_t diagonal[4][3] = {{pw + 1, 1, pw}, {-pw + 1, 1, -pw}, {pw - 1, -1, pw}, {-pw - 1, -1, -pw}};
    std::vector<int32_t> buckets[kBuckets];
    size_t waiting = 0;
    for (int32_t s : sources) {
        // The test also guards the division by w: on a grid of width 0 `distance` is empty, so
        // every source is skipped here.
        if (s < 0 || (size_t)s >= distance.size()) continue;
        // With w = 4 and pw = 6, source 6 is cell (2, 1) and lands at (1 + 1) * 6 + 2 + 1 = 15.
        const int32_t p = (s / w + 1) * pw + s % w + 1;
        if (!open[(size_t)p]) continue;
        padded[(size_t)p] = 0;
        buckets[0].push_back(p);
        // Counts bucket entries, not cells: a source listed twice waits twice, and its second turn
        // improves nothing.
        ++waiting;
    }
    // A cell whose distance drops is pushed again and its older entry stays in its bucket, to be
    // skipped when read. The comparison is strict, so an equally long way adds no entry.
    auto reach = [&](int32_t n, int32_t d) {
        if (d >= padded[(size_t)n]) return;
        padded[(size_t)n] = d;
        buckets[d % kBuckets].push_back(n);
        ++waiting;
    };
    // Distances without entries just pass by; the loop ends once every entry, outdated ones
    // included, has been read.
    for (int32_t d = 0; waiting > 0; ++d) {
        std::vector<int32_t>& bucket = buckets[d % kBuckets];
        for (size_t i = 0; i < bucket.size(); ++i) {
            const int32_t p = bucket[i];
            // Must come before the test for outdated entries, or those would keep the count above
            // 0 and the loop would never end.
            --waiting;
            // A cell pushed at 12 and then improved to 10 is expanded at 10; its entry at 12 no
            // longer matches and is dropped.
            if (padded[(size_t)p] != d) continue;  // left behind by a shorter way
            for (int32_t step : side)
                if (open[(size_t)(p + step)]) reach(p + step, d + 5);
            for (const int32_t* step : diagonal)
                if (open[(size_t)(p + step[0])] && open[(size_t)(p + step[1])] && open[(size_t)(p + step[2])])
                    reach(p + step[0], d + 7);
        }
        // The same bucket serves distance d + 8 next, so its read entries have to go.
        bucket.clear();
    }
    // Drops the border again; closed and unreached cells still hold kFarCells.
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            distance[(size_t)y * (size_t)w + (size_t)x] = padded[(size_t)(y + 1) * (size_t)pw + (size_t)(x + 1)];
}

int32_t openCellNear(const MapAnalysis& map, PathType layer, const MapPoint& point) {
    if (!map.inGrid(point) || map.cellFlags.empty()) return -1;
    int32_t best = -1, bestDistance = 0;
    for (int32_t dy = -2; dy <= 2; ++dy)
        for (int32_t dx = -2; dx <= 2; ++dx) {
            const int32_t x = point.playCellX + dx, y = point.playCellY + dy;
            if (!map.inGrid(x, y) || !map.flag(x, y, layer)) continue;
            // Squared distance, enough for comparing: 0 for the point's own cell, 8 for a corner
            // of the 5 x 5 block.
            const int32_t d = dx * dx + dy * dy;
            // Strict, so of equally near cells the first one read wins: the cell at dy = -1 comes
            // before the one at dx = -1.
            if (best < 0 || d < bestDistance) {
                best = y * map.gridWidth + x;
                bestDistance = d;
            }
        }
    return best;
}

bool groundReaches(const MapAnalysis& map, const std::vector<uint8_t>& closed, const MapPoint& from,
                   const std::vector<MapPoint>& to) {
    const int32_t w = map.gridWidth;
    const size_t cells = (size_t)w * (size_t)map.gridHeight;
    if (map.cellFlags.size() != cells * kPathTypeCount || closed.size() != cells) return false;
    // inGrid comes first because it guards the index into `closed`; callers may pass coordinates
    // outside the grid.
    auto open = [&](int32_t x, int32_t y) {
        return map.inGrid(x, y) && map.flag(x, y, Ground) && !closed[(size_t)y * (size_t)w + (size_t)x];
    };
    // Cells within four of a point stand for it: a town hall's own cells may be closed.
    std::vector<uint8_t> seen(cells, 0), goal(cells, 0);
    std::vector<int32_t> stack;
    auto near = [&](const MapPoint& p, auto mark) {
        for (int32_t y = p.playCellY - 4; y <= p.playCellY + 4; ++y)
            for (int32_t x = p.playCellX - 4; x <= p.playCellX + 4; ++x)
                if (open(x, y)) mark(y * w + x);
    };
    for (const MapPoint& p : to) near(p, [&](int32_t c) { goal[(size_t)c] = 1; });
    // Every open cell near `from` is a start, even if those cells are not connected with each
    // other.
    near(from, [&](int32_t c) {
        if (!seen[(size_t)c]) stack.push_back(c);
        seen[(size_t)c] = 1;
    });
    while (!stack.empty()) {
        const int32_t c = stack.back();
        stack.pop_back();
        // Tested when a cell is taken, start cells included, so overlapping neighbourhoods succeed
        // without a step.
        if (goal[(size_t)c]) return true;
        const int32_t x = c % w, y = c / w;
        const int32_t nx[4] = {x + 1, x - 1, x, x}, ny[4] = {y, y, y + 1, y - 1};
        for (int k = 0; k < 4; ++k) {
            // Has to precede the index: x = w would otherwise turn into the first cell of the next
            // row.
            if (!open(nx[k], ny[k])) continue;
            const size_t n = (size_t)ny[k] * (size_t)w + (size_t)nx[k];
            if (seen[n]) continue;
            // Marked when pushed, not when taken, so a cell enters the stack only once.
            seen[n] = 1;
            stack.push_back((int32_t)n);
        }
    }
    return false;
}
