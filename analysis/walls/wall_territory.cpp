// The territory as cells, the narrowest cut by a flow over them, and each
// passage's band of cells around its part of the cut.
#include "analysis/walls/wall_territory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "analysis/walls/cell_flow.h"

namespace {

/// Cells of the cut this far apart or nearer [Units: cells] lie across one
/// passage (beside an obstacle in it); further apart, across two.
constexpr int32_t kPillar = 2;
/// A cell only the gap can close costs as much as this many buildable ones
/// when the narrowest cut is placed: walls close buildable ground first.
constexpr int32_t kGapCutPrice = 3;

/// Chebyshev distance of every grid cell from the nearest of `cells`, up to limit + 1.
std::vector<int32_t> distanceFrom(const WallGrid& grid, const std::vector<int32_t>& cells, int32_t limit) {
    std::vector<int32_t> distance(grid.walk.size(), limit + 1);
    for (int32_t c : cells) {
        const int32_t cx = c % grid.width, cy = c / grid.width;
        for (int32_t y = std::max(0, cy - limit); y <= std::min(grid.height - 1, cy + limit); ++y)
            for (int32_t x = std::max(0, cx - limit); x <= std::min(grid.width - 1, cx + limit); ++x) {
                const int32_t d = std::max(std::abs(x - cx), std::abs(y - cy));
                int32_t& best = distance[grid.index(x, y)];
                if (d < best) best = d;
            }
    }
    return distance;
}

}  // namespace

WallProblem territoryProblem(const MapAnalysis& map, const WallGrid& grid, const TerritoryRules& rules) {
    WallProblem problem;
    problem.grid = &grid;
    const size_t cells = grid.walk.size();
    for (std::vector<uint8_t>* mask : {&problem.room, &problem.addonRoom, &problem.gapRoom, &problem.walk,
                                       &problem.from, &problem.to, &problem.standing})
        mask->assign(cells, 0);
    if (map.regionOfCell.size() != cells) return problem;
    std::vector<uint8_t> inside(cells, 0), keepFree(cells, 0);
    {
        const int32_t* regionOf = map.regionOfCell.data();
        const uint8_t* kept = rules.kept.data();
        const uint32_t regions = (uint32_t)rules.kept.size();
        uint8_t* in = inside.data();
        for (size_t c = 0; c < cells; ++c) {
            const uint32_t r = (uint32_t)regionOf[c];  // -1 becomes too large
            in[c] = r < regions && kept[r] != 0;
        }
    }
    // How far each cell lies beyond the kept regions (Chebyshev, steps to
    // all eight neighbours), up to kReach + 1: outward from them, round by
    // round, from their cells with a neighbour outside (the others have none to reach).
    std::vector<int32_t> beyond(cells, kReach + 1), queue;
    for (int32_t y = 0; y < grid.height; ++y)
        for (int32_t x = 0; x < grid.width; ++x) {
            const size_t c = grid.index(x, y);
            if (!inside[c]) continue;
            beyond[c] = 0;
            bool edge = false;
            for (int32_t dy = -1; dy <= 1 && !edge; ++dy)
                for (int32_t dx = -1; dx <= 1 && !edge; ++dx)
                    edge = grid.contains(x + dx, y + dy) && !inside[grid.index(x + dx, y + dy)];
            if (edge) queue.push_back((int32_t)c);
        }
    for (size_t head = 0; head < queue.size(); ++head) {
        const int32_t c = queue[head], d = beyond[(size_t)c];
        if (d >= kReach) continue;
        const int32_t x = c % grid.width, y = c / grid.width;
        for (int32_t dy = -1; dy <= 1; ++dy)
            for (int32_t dx = -1; dx <= 1; ++dx) {
                if (!grid.contains(x + dx, y + dy)) continue;
                const size_t n = grid.index(x + dx, y + dy);
                if (beyond[n] <= d + 1) continue;
                beyond[n] = d + 1;
                queue.push_back((int32_t)n);
            }
    }
    for (int32_t c : rules.keepFree)
        if (c >= 0 && (size_t)c < cells) keepFree[(size_t)c] = 1;
    for (int32_t c : rules.targets)
        if (c >= 0 && (size_t)c < cells && grid.walk[(size_t)c]) problem.to[(size_t)c] = 1;
    // The ground the enemies walk without entering the kept regions: per
    // cell 0 closed to them, 1 open, 2 reached.
    std::vector<uint8_t> enemy(cells, 0);
    for (size_t c = 0; c < cells; ++c) enemy[c] = (uint8_t)((int)(grid.walk[c] != 0) & (int)(inside[c] == 0));
    std::vector<int32_t> stack;
    for (int32_t c : rules.enemies)
        if (c >= 0 && (size_t)c < cells && enemy[(size_t)c] == 1) {
            enemy[(size_t)c] = 2;
            stack.push_back(c);
        }
    const int32_t width = grid.width;
    while (!stack.empty()) {
        const int32_t c = stack.back();
        stack.pop_back();
        const int32_t x = c % width;
        auto reach = [&](int32_t n) {
            if (enemy[(size_t)n] != 1) return;
            enemy[(size_t)n] = 2;
            stack.push_back(n);
        };
        if (x + 1 < width) reach(c + 1);
        if (x > 0) reach(c - 1);
        if ((size_t)(c + width) < cells) reach(c + width);
        if (c >= width) reach(c - width);
    }
    // Without branches, so that the pass runs many cells at a time.
    {
        uint8_t* addonRoom = problem.addonRoom.data();
        const uint8_t *build = grid.build.data(), *in = inside.data(), *kept = keepFree.data();
        for (size_t c = 0; c < cells; ++c)
            addonRoom[c] = (uint8_t)((int)(build[c] != 0) & (int)(in[c] != 0) & (int)(kept[c] == 0));
    }
    for (size_t c = 0; c < cells; ++c) {
        if (!grid.walk[c] || beyond[c] > kReach) continue;
        problem.walk[c] = 1;
        problem.standing[c] = grid.standing.size() == cells ? grid.standing[c] : 1;
        problem.cells.push_back((int32_t)c);
        problem.from[c] = !inside[c] && beyond[c] == kReach && enemy[c] == 2 && !problem.to[c];
        const bool free = !problem.from[c] && !problem.to[c] && !keepFree[c];
        problem.room[c] = free && grid.build[c] && (inside[c] || !rules.keptRoomOnly);
        problem.gapRoom[c] = rules.gap && free;
    }
    problem.gapNeeded = rules.gap;
    return problem;
}

std::vector<WallPassage> passagesOf(const WallProblem& territory, bool& closable) {
    const WallGrid& grid = *territory.grid;
    closable = true;
    std::vector<WallPassage> passages;
    if (territory.cells.empty()) return passages;
    CellFlow flow;
    flow.reset(grid.width, grid.height, territory.cells);
    for (size_t v = 0; v < territory.cells.size(); ++v) {
        const size_t c = (size_t)territory.cells[v];
        flow.fromSource[v] = territory.from[c];
        flow.toSink[v] = territory.to[c];
        flow.capacity[v] = territory.room[c]      ? 1
                           : territory.gapRoom[c] ? kGapCutPrice
                                                  : CellFlow::kUnlimited;
    }
    const int32_t price = flow.run(CellFlow::kUnlimited - 1);
    if (price >= CellFlow::kUnlimited) {
        closable = false;
        return passages;
    }
    if (price == 0) return passages;
    std::vector<uint8_t> side;
    flow.sides(side);
    std::vector<int32_t> cut;
    for (size_t v = 0; v < side.size(); ++v)
        if (side[v] == CellFlow::Cut) cut.push_back(territory.cells[v]);

    // Parts of the cut apart by more than a small pillar are separate passages.
    std::vector<int32_t> part(cut.size(), -1);
    int32_t parts = 0;
    for (size_t i = 0; i < cut.size(); ++i) {
        if (part[i] >= 0) continue;
        part[i] = parts;
        std::vector<size_t> stack{i};
        while (!stack.empty()) {
            const size_t k = stack.back();
            stack.pop_back();
            for (size_t j = 0; j < cut.size(); ++j)
                if (part[j] < 0 && std::abs(cut[j] % grid.width - cut[k] % grid.width) <= kPillar + 1 &&
                    std::abs(cut[j] / grid.width - cut[k] / grid.width) <= kPillar + 1) {
                    part[j] = parts;
                    stack.push_back(j);
                }
        }
        ++parts;
    }
    // Each cell near the cut belongs to the nearest passage's band; between
    // equally near ones, by straight distance, then by the passages' sizes,
    // then by their distance from the grid's middle: measures a turned or
    // mirrored map keeps, so twin passages get twin bands.
    std::vector<std::vector<int32_t>> cutOf((size_t)parts), distanceOf((size_t)parts);
    for (size_t i = 0; i < cut.size(); ++i) cutOf[(size_t)part[i]].push_back(cut[i]);
    for (int32_t p = 0; p < parts; ++p) distanceOf[(size_t)p] = distanceFrom(grid, cutOf[(size_t)p], kReach);
    std::vector<int64_t> middle((size_t)parts, 0);
    for (int32_t p = 0; p < parts; ++p) {
        int64_t sx = 0, sy = 0;
        for (int32_t c : cutOf[(size_t)p]) {
            sx += 2 * (c % grid.width) + 1;
            sy += 2 * (c / grid.width) + 1;
        }
        const int64_t n = (int64_t)cutOf[(size_t)p].size();
        const int64_t dx = sx - n * grid.width, dy = sy - n * grid.height;
        middle[(size_t)p] = (dx * dx + dy * dy) / (n * n);
    }
    auto straight = [&](int32_t p, int32_t c) {
        int64_t best = -1;
        for (int32_t k : cutOf[(size_t)p]) {
            const int64_t dx = k % grid.width - c % grid.width, dy = k / grid.width - c / grid.width;
            if (best < 0 || dx * dx + dy * dy < best) best = dx * dx + dy * dy;
        }
        return best;
    };
    std::vector<int32_t> owner(grid.walk.size(), -1);
    for (int32_t c : territory.cells) {
        int32_t& best = owner[(size_t)c];
        for (int32_t p = 0; p < parts; ++p) {
            const int32_t d = distanceOf[(size_t)p][(size_t)c];
            if (d > kReach) continue;
            if (best >= 0) {
                const int32_t bd = distanceOf[(size_t)best][(size_t)c];
                if (d != bd) {
                    if (d > bd) continue;
                } else {
                    const int64_t s = straight(p, c), bs = straight(best, c);
                    const size_t n = cutOf[(size_t)p].size(), bn = cutOf[(size_t)best].size();
                    if (s != bs ? s > bs : n != bn ? n < bn : middle[(size_t)p] >= middle[(size_t)best]) continue;
                }
            }
            best = p;
        }
    }
    for (int32_t p = 0; p < parts; ++p) {
        WallPassage passage;
        passage.cut = cutOf[(size_t)p];
        const std::vector<int32_t>& distance = distanceOf[(size_t)p];
        WallProblem& band = passage.problem;
        band = territory;
        band.cells.clear();
        for (std::vector<uint8_t>* mask : {&band.room, &band.gapRoom, &band.walk, &band.from, &band.to})
            std::fill(mask->begin(), mask->end(), 0);
        for (size_t v = 0; v < territory.cells.size(); ++v) {
            const size_t c = (size_t)territory.cells[v];
            const int32_t d = distance[c];
            if (owner[c] != p) continue;
            band.cells.push_back((int32_t)c);
            band.walk[c] = 1;
            // Units come from the band's edge on the cut's far side, and must
            // not get to its edge on the near side (or to the targets); its
            // edge towards another passage's band is an edge too.
            bool edge = d == kReach;
            const int32_t x = (int32_t)(c % (size_t)grid.width), y = (int32_t)(c / (size_t)grid.width);
            const int32_t nx[4] = {x + 1, x - 1, x, x}, ny[4] = {y, y, y + 1, y - 1};
            for (int k = 0; k < 4 && !edge; ++k)
                edge = grid.contains(nx[k], ny[k]) && owner[grid.index(nx[k], ny[k])] >= 0 &&
                       owner[grid.index(nx[k], ny[k])] != p;
            band.from[c] = territory.from[c] || (edge && side[v] == CellFlow::SourceSide);
            band.to[c] = territory.to[c] || (edge && side[v] == CellFlow::SinkSide);
            band.room[c] = territory.room[c] && !edge && !band.from[c] && !band.to[c];
            band.gapRoom[c] = territory.gapRoom[c] && !edge && !band.from[c] && !band.to[c];
        }
        double sx = 0.0, sy = 0.0, widest = 0.0;
        for (int32_t c : passage.cut) {
            sx += c % grid.width + grid.left + 0.5;
            sy += c / grid.width + grid.bottom + 0.5;
            for (int32_t o : passage.cut)
                widest = std::max(widest, std::hypot((double)(c % grid.width - o % grid.width),
                                                     (double)(c / grid.width - o / grid.width)));
        }
        const double n = (double)passage.cut.size();
        passage.center = MapPoint::fromMap((float)(sx / n), (float)(sy / n));
        passage.width = (float)widest + 1.0f;
        passages.push_back(std::move(passage));
    }
    return passages;
}

void standAside(WallProblem& problem, const std::vector<WallPiece>& earlier, bool addons) {
    const WallGrid& grid = *problem.grid;
    auto take = [&](int32_t x, int32_t y, bool closes) {
        if (!grid.contains(x, y)) return;
        const size_t c = grid.index(x, y);
        problem.room[c] = problem.gapRoom[c] = problem.addonRoom[c] = 0;
        if (!closes) return;
        problem.walk[c] = problem.from[c] = problem.to[c] = 0;
    };
    for (const WallPiece& p : earlier) {
        // The gap stays open ground, for nothing else to stand on.
        for (int32_t y = p.y; y < p.y + p.size; ++y)
            for (int32_t x = p.x; x < p.x + p.size; ++x) take(x, y, p.size > 1);
        if (p.size == 3 && addons)
            for (int32_t y = p.y; y < p.y + 2; ++y)
                for (int32_t x = p.x + 3; x < p.x + 5; ++x) take(x, y, false);
    }
    problem.cells.erase(std::remove_if(problem.cells.begin(), problem.cells.end(),
                                       [&](int32_t c) { return !problem.walk[(size_t)c]; }),
                        problem.cells.end());
}

std::string passagesText(const std::vector<WallPassage>& passages) {
    std::string text = passages.size() == 1 ? "the passage" : "the passages";
    for (size_t i = 0; i < passages.size(); ++i) {
        char part[96];
        std::snprintf(part, sizeof part, " at (%.1f, %.1f) (%.1f cells wide)", passages[i].center.x,
                      passages[i].center.y, passages[i].width);
        if (i > 0) text += i + 1 == passages.size() ? " and" : ",";
        text += part;
    }
    return text;
}
