// The wall search: iterative deepening on the number of footprints, two
// ways. First the cells of the narrowest cut are covered in order along it
// (quick, and walls that follow the passage's narrowest line). Then, for
// fewer footprints than that took, every set across the ways units take: at
// each step a side-step search finds a way from the `from` cells to the `to`
// cells; every closing set must cover a cell of that way, so the next
// footprint is one of those that do. Sets already tried in another order are
// skipped.
#include "analysis/walls/wall_search.h"

#include <algorithm>
#include <set>

#include "analysis/walls/wall_cut.h"

namespace {

struct Search {
    const WallProblem& problem;
    const WallGrid& grid;
    const std::function<bool(const std::vector<WallPiece>&)>& accept;
    std::vector<uint8_t> occupied;   ///< footprint cells placed (and an add-on's room)
    std::vector<WallPiece> pieces;
    std::set<std::vector<int64_t>> tried;
    std::vector<int32_t> fromCells, depth, queue;
    std::vector<uint32_t> seen;
    uint32_t epoch = 0;
    int32_t nodes = 0, bound = 0;
    bool outOfBudget = false;

    int32_t count(int32_t size) const {
        int32_t n = 0;
        for (const WallPiece& p : pieces) n += p.size == size;
        return n;
    }

    /// A shortest way from `from` to `to` through open cells, `to` end
    /// first; empty when closed. Of the shortest ways it takes the one the
    /// search's order prefers (its end, then each step back), so that twin
    /// passages give twin ways.
    std::vector<int32_t> leak() {
        if (++epoch == 0) {
            std::fill(seen.begin(), seen.end(), 0);
            epoch = 1;
        }
        queue.clear();
        for (int32_t c : fromCells)
            if (!occupied[(size_t)c]) {
                seen[(size_t)c] = epoch;
                depth[(size_t)c] = 0;
                queue.push_back(c);
            }
        int32_t end = -1;
        for (size_t head = 0; head < queue.size() && end < 0; ++head) {
            const int32_t c = queue[head];
            if (problem.to[(size_t)c]) {
                // Every cell as near as this one is queued by now.
                end = c;
                for (size_t k = head + 1; k < queue.size(); ++k) {
                    const int32_t o = queue[k];
                    if (depth[(size_t)o] == depth[(size_t)c] && problem.to[(size_t)o] &&
                        problem.cellRank(o) < problem.cellRank(end))
                        end = o;
                }
                break;
            }
            const int32_t x = c % grid.width, y = c / grid.width;
            const int32_t nx[4] = {x + 1, x - 1, x, x}, ny[4] = {y, y, y + 1, y - 1};
            for (int k = 0; k < 4; ++k) {
                if (!grid.contains(nx[k], ny[k])) continue;
                const size_t n = grid.index(nx[k], ny[k]);
                if (seen[n] == epoch || !problem.walk[n] || occupied[n]) continue;
                seen[n] = epoch;
                depth[n] = depth[(size_t)c] + 1;
                queue.push_back((int32_t)n);
            }
        }
        if (end < 0) return {};
        std::vector<int32_t> way{end};
        for (int32_t c = end; depth[(size_t)c] > 0;) {
            const int32_t x = c % grid.width, y = c / grid.width;
            const int32_t nx[4] = {x + 1, x - 1, x, x}, ny[4] = {y, y, y + 1, y - 1};
            int32_t back = -1;
            for (int k = 0; k < 4; ++k) {
                if (!grid.contains(nx[k], ny[k])) continue;
                const int32_t n = (int32_t)grid.index(nx[k], ny[k]);
                if (seen[(size_t)n] != epoch || depth[(size_t)n] != depth[(size_t)c] - 1) continue;
                if (back < 0 || problem.cellRank(n) < problem.cellRank(back)) back = n;
            }
            way.push_back(back);
            c = back;
        }
        return way;
    }

    bool fits(const WallPiece& piece) const {
        for (int32_t y = piece.y; y < piece.y + piece.size; ++y)
            for (int32_t x = piece.x; x < piece.x + piece.size; ++x) {
                if (!grid.contains(x, y)) return false;
                const size_t c = grid.index(x, y);
                if (occupied[c] || (piece.size == 1 ? !problem.walk[c] : !problem.room[c])) return false;
            }
        // A barracks keeps the room of its add-on: the 2 x 2 east of its lower two rows.
        if (piece.size == 3 && problem.bigNeeded)
            for (int32_t y = piece.y; y < piece.y + 2; ++y)
                for (int32_t x = piece.x + 3; x < piece.x + 5; ++x)
                    if (!grid.contains(x, y) || occupied[grid.index(x, y)] || !problem.addonRoom[grid.index(x, y)])
                        return false;
        return true;
    }

    void mark(const WallPiece& piece, uint8_t value) {
        for (int32_t y = piece.y; y < piece.y + piece.size; ++y)
            for (int32_t x = piece.x; x < piece.x + piece.size; ++x) occupied[grid.index(x, y)] = value;
        if (piece.size == 3 && problem.bigNeeded)
            for (int32_t y = piece.y; y < piece.y + 2; ++y)
                for (int32_t x = piece.x + 3; x < piece.x + 5; ++x) occupied[grid.index(x, y)] = value;
    }

    /// The add-on's room is open ground while the walls are tested.
    std::vector<int32_t> leakWithAddonsOpen() {
        std::vector<uint8_t> saved;
        for (const WallPiece& p : pieces)
            if (p.size == 3 && problem.bigNeeded)
                for (int32_t y = p.y; y < p.y + 2; ++y)
                    for (int32_t x = p.x + 3; x < p.x + 5; ++x) occupied[grid.index(x, y)] = 0;
        std::vector<int32_t> way = leak();
        for (const WallPiece& p : pieces)
            if (p.size == 3 && problem.bigNeeded) mark(p, 1);
        return way;
    }

    /// A wall closed without its 3 x 3: the 3 x 3 beside it (sharing a side
    /// or a corner with one of its footprints), wherever it fits.
    bool besideTheWall() {
        std::vector<std::pair<WallOrder, WallPiece>> places;
        for (const WallPiece& p : pieces)
            for (int32_t y = p.y - 3; y <= p.y + p.size; ++y)
                for (int32_t x = p.x - 3; x <= p.x + p.size; ++x)
                    places.push_back({problem.rank(2 * x + 3, 2 * y + 3), {x, y, 3}});
        // In the search's order, each place once.
        std::sort(places.begin(), places.end(), [](const auto& a, const auto& b) {
            if (!(a.first == b.first)) return a.first < b.first;
            return a.second.y != b.second.y ? a.second.y < b.second.y : a.second.x < b.second.x;
        });
        auto same = [](const auto& a, const auto& b) { return a.second.x == b.second.x && a.second.y == b.second.y; };
        places.erase(std::unique(places.begin(), places.end(), same), places.end());
        for (const auto& [order, place] : places) {
            if (!fits(place)) continue;
            mark(place, 1);
            pieces.push_back(place);
            const bool found = complete() && accept(pieces);
            pieces.pop_back();
            mark(place, 0);
            if (found) return true;
        }
        return false;
    }

    std::vector<int64_t> key() const {
        std::vector<int64_t> k;
        for (const WallPiece& p : pieces) k.push_back(((int64_t)p.size << 40) | ((int64_t)p.y << 20) | p.x);
        std::sort(k.begin(), k.end());
        return k;
    }

    bool complete() {
        const int32_t structures = (int32_t)pieces.size() - count(1);
        if (structures < problem.minPieces || (problem.bigNeeded && count(3) != 1)) return false;
        if (!problem.gapNeeded) return true;
        if (count(1) != 1) return false;
        // The gap must be the way through: with it open, units pass.
        const WallPiece& gap = *std::find_if(pieces.begin(), pieces.end(), [](const WallPiece& p) { return p.size == 1; });
        mark(gap, 0);
        const bool through = !leakWithAddonsOpen().empty();
        mark(gap, 1);
        return through;
    }

    /// Whether one more footprint of `size` is allowed (1: the gap).
    bool allowed(int32_t size) const {
        if (size == 1) return problem.gapNeeded && count(1) == 0;
        const int32_t structures = (int32_t)pieces.size() - count(1);
        return structures < bound && (size == 3 ? count(3) < problem.maxBig : count(2) < problem.maxSmall);
    }

    /// Tries every footprint of `size` that covers grid cell (cx, cy) and
    /// fits, going on with `next` after each; true once one leads to a wall.
    template <typename Next>
    bool tryAround(int32_t cx, int32_t cy, int32_t size, Next next) {
        // The places in the search's order (at most 3 x 3 of them).
        WallPiece places[9];
        WallOrder ranks[9];
        int32_t placed = 0;
        for (int32_t dy = 0; dy < size; ++dy)
            for (int32_t dx = 0; dx < size; ++dx) {
                const WallPiece piece{cx - dx, cy - dy, size};
                const WallOrder rank = problem.rank(2 * piece.x + size, 2 * piece.y + size);
                int32_t i = placed++;
                for (; i > 0 && rank < ranks[i - 1]; --i) {
                    places[i] = places[i - 1];
                    ranks[i] = ranks[i - 1];
                }
                places[i] = piece;
                ranks[i] = rank;
            }
        for (int32_t i = 0; i < placed; ++i) {
            const WallPiece& piece = places[i];
            if (!fits(piece)) continue;
            mark(piece, 1);
            pieces.push_back(piece);
            const bool found = next();
            pieces.pop_back();
            mark(piece, 0);
            if (found || outOfBudget) return found;
        }
        return false;
    }

    /// Covers the cells of a narrowest cut in order: each step puts a
    /// footprint (or the gap) on the first cut cell still open.
    bool cover(const std::vector<int32_t>& cut) {
        size_t next = 0;
        while (next < cut.size() && occupied[(size_t)cut[next]]) ++next;
        if (!tried.insert(key()).second) return false;
        if (++nodes > problem.nodeBudget) {
            outOfBudget = true;
            return false;
        }
        const int32_t structures = (int32_t)pieces.size() - count(1);
        if (next == cut.size()) {
            if (!leakWithAddonsOpen().empty()) return false;
            if (complete()) return accept(pieces);
            return problem.bigNeeded && count(3) == 0 && structures < bound && besideTheWall();
        }
        const int32_t cx = cut[next] % grid.width, cy = cut[next] / grid.width;
        for (int32_t size : {3, 2, 1})
            if (allowed(size) && tryAround(cx, cy, size, [&] { return cover(cut); })) return true;
        return false;
    }

    bool step() {
        if (!tried.insert(key()).second) return false;
        if (++nodes > problem.nodeBudget) {
            outOfBudget = true;
            return false;
        }
        const std::vector<int32_t> way = leakWithAddonsOpen();
        if (way.empty()) {
            if (complete()) return accept(pieces);
            return problem.bigNeeded && count(3) == 0 && (int32_t)pieces.size() < bound && besideTheWall();
        }
        // Sizes in the order tried: the gap last, so that walls close first.
        // Every place where a footprint covers a cell of the way.
        for (int32_t size : {3, 2, 1}) {
            if (!allowed(size)) continue;
            for (int32_t c : way)
                if (tryAround(c % grid.width, c / grid.width, size, [&] { return step(); })) return true;
            if (outOfBudget) return false;
        }
        return false;
    }
};

}  // namespace

WallOrder WallProblem::rank(int32_t x2, int32_t y2) const {
    return {near.from(x2, y2), middle.from(x2, y2), nearToo.from(x2, y2)};
}

WallOrder WallProblem::cellRank(int32_t cell) const {
    return rank(2 * (cell % grid->width) + 1, 2 * (cell / grid->width) + 1);
}

bool searchWall(const WallProblem& problem, const std::function<bool(const std::vector<WallPiece>&)>& accept,
                bool& outOfBudget) {
    const WallGrid& grid = *problem.grid;
    Search search{problem, grid, accept, std::vector<uint8_t>(grid.walk.size(), 0), {}, {}, {},
                  std::vector<int32_t>(grid.walk.size(), 0), {}, std::vector<uint32_t>(grid.walk.size(), 0)};
    for (size_t c = 0; c < grid.walk.size(); ++c)
        if (problem.from[c] && problem.walk[c]) search.fromCells.push_back((int32_t)c);
    outOfBudget = false;
    // First the fewest footprints that cover the narrowest cut; then, with a
    // budget per count, sets of fewer footprints across the ways units take.
    const std::vector<int32_t> cut = narrowestCut(problem);
    int32_t covered = problem.maxPieces + 1;
    for (int32_t bound = problem.minPieces; bound <= problem.maxPieces && !cut.empty(); ++bound) {
        search.bound = bound;
        search.tried.clear();
        search.nodes = 0;
        search.outOfBudget = false;
        if (search.cover(cut)) {
            covered = bound;
            break;
        }
        outOfBudget |= search.outOfBudget;
    }
    for (int32_t bound = problem.minPieces; bound < covered && problem.acrossWays; ++bound) {
        search.bound = bound;
        search.tried.clear();
        // Bettering a wall the cut gave is worth a tenth of the budget.
        search.nodes = covered <= problem.maxPieces ? problem.nodeBudget - problem.nodeBudget / 10 : 0;
        search.outOfBudget = false;
        if (search.step()) return true;
        outOfBudget |= search.outOfBudget && covered > problem.maxPieces;
    }
    if (covered <= problem.maxPieces) return true;
    return false;
}
