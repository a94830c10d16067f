// The exact wall search: iterative deepening on the number of structures
// and, within it, of 3 x 3 pieces; depth-first placement across the way a
// unit still takes; a bound from the narrowest cut left.
//
// Why the bound holds. The cells a set of footprints must still close form
// a cut between the `from` and the `to` cells; its cheapest price is the
// maximum flow with closable cells at 1 (the gap's cells beyond the
// buildable ones at kGapPrice each, the rest without limit). A cut of a
// grid crossed by side steps is a chain of cells joined at sides or corners
// across the passage. A k x k footprint placed somewhere shortens the
// cheapest chain by at most k cells: take the cheapest chain once the
// footprint stands; from the first of its cells inside the footprint to
// the last, replace it by a straight or diagonal run inside the footprint
// (at most k cells, each closable at price 1): a chain of the passage
// without the footprint, at most k dearer. So footprints of sides s1, s2,
// ... close a cut of price c only if s1 + s2 + ... >= c, the gap counting 1.
#include "analysis/walls/wall_search.h"

#include <algorithm>

#include "analysis/walls/cell_flow.h"

namespace {

/// A cell only the gap can close costs this much more than a buildable one:
/// more than every footprint of a wall together can take (a cut of at most
/// this much is one gap and the rest), so one flow tells both apart.
constexpr int32_t kGapPrice = 64;

struct Search final : WallLeaf {
    const WallProblem& problem;
    const WallGrid& grid;
    const std::function<bool(const WallLeaf&)>& accept;
    std::vector<uint8_t> occupied;      ///< 1 a footprint or the gap, 2 an add-on's room (kept open)
    std::vector<uint8_t> forbidden[3];  ///< per side - 1, per south-west cell: left out of this branch
    std::vector<WallPiece> placed;
    CellFlow flow;
    std::vector<int32_t> depth, queue;
    std::vector<uint32_t> seen;
    uint32_t epoch = 0;
    int32_t bound = 0, bigs = 0;  ///< this round's count of structures and of 3 x 3 pieces
    int32_t count[4] = {0, 0, 0, 0};  ///< pieces placed, per side
    /// Per depth (pieces placed): the node's maximum flow, which its
    /// children start from (a footprint more takes off only the flow through it).
    std::vector<CellFlow::Snapshot> levels;

    Search(const WallProblem& p, const std::function<bool(const WallLeaf&)>& a)
        : problem(p), grid(*p.grid), accept(a) {
        const size_t cells = grid.walk.size();
        occupied.assign(cells, 0);
        for (auto& f : forbidden) f.assign(cells, 0);
        depth.assign(cells, 0);
        seen.assign(cells, 0);
        flow.reset(grid.width, grid.height, problem.cells);
        levels.resize((size_t)std::max(problem.maxStructures, 1) + 3);
    }

    // ---- WallLeaf ----
    const std::vector<WallPiece>& pieces() const override { return placed; }
    int32_t spare() const override { return bound - structures(); }
    bool fits(const WallPiece& piece) const override { return fitsAt(piece); }
    bool gapStaysOpen(const std::vector<WallPiece>& more) const override {
        Search& self = const_cast<Search&>(*this);
        for (const WallPiece& p : more) self.mark(p, 1);
        const WallPiece* gap = gapPiece();
        if (gap) self.mark(*gap, 0);
        const bool open = !self.leak(true).empty();
        if (gap) self.mark(*gap, 1);
        for (const WallPiece& p : more) self.mark(p, 0);
        return open;
    }

    WallOrder rank(int32_t x2, int32_t y2) const override { return problem.rank(x2, y2); }

    int32_t structures() const { return count[2] + count[3]; }
    const WallPiece* gapPiece() const {
        for (const WallPiece& p : placed)
            if (p.size == 1) return &p;
        return nullptr;
    }

    bool fitsAt(const WallPiece& piece) const {
        for (int32_t y = piece.y; y < piece.y + piece.size; ++y)
            for (int32_t x = piece.x; x < piece.x + piece.size; ++x) {
                if (!grid.contains(x, y)) return false;
                const size_t c = grid.index(x, y);
                if (occupied[c] || !(piece.size == 1 ? problem.gapRoom[c] : problem.room[c])) return false;
            }
        if (piece.size == 3 && problem.addons)
            for (int32_t y = piece.y; y < piece.y + 2; ++y)
                for (int32_t x = piece.x + 3; x < piece.x + 5; ++x)
                    if (!grid.contains(x, y) || occupied[grid.index(x, y)] || !problem.addonRoom[grid.index(x, y)])
                        return false;
        return true;
    }

    void mark(const WallPiece& piece, uint8_t value) {
        for (int32_t y = piece.y; y < piece.y + piece.size; ++y)
            for (int32_t x = piece.x; x < piece.x + piece.size; ++x) occupied[grid.index(x, y)] = value;
        if (piece.size == 3 && problem.addons)
            for (int32_t y = piece.y; y < piece.y + 2; ++y)
                for (int32_t x = piece.x + 3; x < piece.x + 5; ++x) occupied[grid.index(x, y)] = value ? 2 : 0;
    }

    void place(const WallPiece& piece) {
        mark(piece, 1);
        placed.push_back(piece);
        ++count[piece.size];
    }
    void lift() {
        const WallPiece piece = placed.back();
        placed.pop_back();
        --count[piece.size];
        mark(piece, 0);
    }

    /// A shortest way from `from` to `to` through open cells (with
    /// `standing`, only those units pass when a game starts), `to` end
    /// first; empty when closed. Of the shortest ways it takes the one the
    /// search's order prefers (its end, then each step back), so that twin
    /// passages give twin ways.
    std::vector<int32_t> leak(bool standing = false) {
        auto passes = [&](size_t c) {
            return problem.walk[c] && occupied[c] != 1 && (!standing || problem.standing[c]);
        };
        if (++epoch == 0) {
            std::fill(seen.begin(), seen.end(), 0);
            epoch = 1;
        }
        queue.clear();
        for (int32_t c : problem.cells)
            if (problem.from[(size_t)c] && passes((size_t)c)) {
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
                if (seen[n] == epoch || !passes(n)) continue;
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

    /// The prices of the cells with the pieces placed.
    void setCapacities(bool gapOpen) {
        const std::vector<int32_t>& cells = flow.cellsOf();
        for (size_t v = 0; v < cells.size(); ++v) {
            const size_t c = (size_t)cells[v];
            const bool closed = occupied[c] == 1;
            flow.fromSource[v] = !closed && problem.from[c];
            flow.toSink[v] = !closed && problem.to[c];
            int32_t price = CellFlow::kUnlimited;
            if (closed)
                price = 0;
            else if (problem.from[c] || problem.to[c] || occupied[c] == 2)
                price = CellFlow::kUnlimited;
            else if (problem.room[c])
                price = 1;
            else if (gapOpen && problem.gapRoom[c])
                price = kGapPrice;
            flow.capacity[v] = price;
        }
    }

    /// The price of the narrowest cut left, or a value above `limit` once it passes it.
    int32_t cutLeft(bool gapOpen, int32_t limit) {
        setCapacities(gapOpen);
        return flow.run(limit);
    }

    /// The same, from the maximum flow of the node one piece fewer: the
    /// prices only go down on the new piece's cells (and up where the gap
    /// now stands or an add-on's room is kept), so that flow, taken off
    /// those cells, still stands and is only added to.
    int32_t cutFrom(const CellFlow::Snapshot& before, bool gapOpen, int32_t limit) {
        setCapacities(gapOpen);
        const int32_t value = flow.fitCapacities(flow.restore(before));
        return value < 0 ? flow.run(limit) : flow.resume(value, limit);
    }

    /// Whether the pieces placed can still close the passage within this
    /// round's counts (see the head of this file); the cut is 0 when closed.
    bool withinBound(int32_t& cut) {
        const int32_t bigsLeft = bigs - count[3];
        if (bigsLeft < 0 || bound - structures() - bigsLeft < 0) return false;
        const bool gapOpen = problem.gapNeeded && count[1] == 0;
        const size_t depth = placed.size();
        if (reachLeft() == 0 && !gapOpen)
            cut = leak().empty() ? 0 : 1;
        else if (depth > 0)
            cut = cutFrom(levels[depth - 1], gapOpen, reachLeft());
        else
            cut = cutLeft(gapOpen, reachLeft());
        return allows(cut);
    }

    /// The price of cut the pieces still to come can close at most.
    int32_t reachLeft() const {
        const bool gapOpen = problem.gapNeeded && count[1] == 0;
        const int32_t bigsLeft = bigs - count[3];
        const int32_t smallsLeft = bound - structures() - bigsLeft;
        return (gapOpen ? kGapPrice : 0) + 3 * bigsLeft + 2 * std::min(smallsLeft, problem.maxSmall - count[2]);
    }

    /// Whether a cut of price `cut` left can be closed within this round's counts.
    bool allows(int32_t cut) const {
        const bool gapOpen = problem.gapNeeded && count[1] == 0;
        const int32_t bigsLeft = bigs - count[3];
        if (bigsLeft < 0 || bound - structures() - bigsLeft < 0) return false;
        if (cut == 0) return true;
        if (cut > reachLeft()) return false;
        int32_t cells = cut % kGapPrice;
        if (gapOpen && cut < kGapPrice) cells = std::max(0, cells - 1);  // the gap on a buildable cell
        // The 3 x 3 pieces still to come first, then 2 x 2 ones for the rest.
        const int32_t smalls = (std::max(0, cells - 3 * bigsLeft) + 1) / 2;
        return smalls <= problem.maxSmall - count[2] && structures() + bigsLeft + smalls <= bound;
    }

    /// A wall closed with no 3 x 3 piece where one is needed: the 3 x 3
    /// beside the wall (sharing a side or a corner with one of its
    /// footprints), wherever it fits.
    bool besideTheWall() {
        std::vector<std::pair<WallOrder, WallPiece>> places;
        for (const WallPiece& p : placed)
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
            if (!fitsAt(place)) continue;
            this->place(place);
            const bool found = accept(*this);
            lift();
            if (found) return true;
        }
        return false;
    }

    /// A closed passage: the wall's pieces as this round counts them.
    bool leaf() {
        if (problem.gapNeeded && count[1] == 0) return false;  // closed for good: no gap can open it
        if (count[3] < bigs) {
            if (problem.bigNeeded && count[3] == 0 && bigs == 1 && structures() < bound) return besideTheWall();
            return false;
        }
        if (problem.gapNeeded && !gapStaysOpen({})) return false;  // the gap must be the way through
        return accept(*this);
    }

    bool step() {
        int32_t cut = 0;
        if (!withinBound(cut)) return false;
        if (cut == 0) return leaf();
        const std::vector<int32_t> way = leak();
        if (way.empty()) return leaf();
        // A footprint takes away at most the flow through its cells: a child
        // whose cut left, so bounded, is too much for the pieces still to
        // come is passed over without a flow of its own.
        // (The flow of this node's bound ran to the end: its cut is within reach.)
        CellFlow::Snapshot& level = levels[placed.size()];
        flow.save(level, cut);
        const std::vector<int32_t>& through = level.through;
        auto childCut = [&](const WallPiece& piece) {
            int32_t taken = 0;
            for (int32_t y = piece.y; y < piece.y + piece.size; ++y)
                for (int32_t x = piece.x; x < piece.x + piece.size; ++x) {
                    const int32_t v = flow.nodeOf((int32_t)grid.index(x, y));
                    if (v >= 0) taken += through[(size_t)v];
                }
            return std::max(0, cut - taken);
        };
        std::vector<WallPiece> tried;  // left out of the branches after them, until this node is done
        bool found = false;
        const bool gapOpen = problem.gapNeeded && count[1] == 0;
        for (int32_t size : {3, 2, 1}) {
            if (size == 3 && count[3] >= bigs) continue;
            if (size == 2 && (count[2] >= problem.maxSmall || structures() + 1 + (bigs - count[3]) > bound)) continue;
            if (size == 1 && !gapOpen) continue;
            for (int32_t c : way) {
                // The places of a footprint of `size` over the cell, in the search's order.
                const int32_t cx = c % grid.width, cy = c / grid.width;
                WallPiece places[9];
                WallOrder ranks[9];
                int32_t n = 0;
                for (int32_t dy = 0; dy < size; ++dy)
                    for (int32_t dx = 0; dx < size; ++dx) {
                        const WallPiece piece{cx - dx, cy - dy, size};
                        const WallOrder rank = problem.rank(2 * piece.x + size, 2 * piece.y + size);
                        int32_t i = n++;
                        for (; i > 0 && rank < ranks[i - 1]; --i) {
                            places[i] = places[i - 1];
                            ranks[i] = ranks[i - 1];
                        }
                        places[i] = piece;
                        ranks[i] = rank;
                    }
                for (int32_t i = 0; i < n && !found; ++i) {
                    const WallPiece& piece = places[i];
                    if (!grid.contains(piece.x, piece.y)) continue;
                    uint8_t& left = forbidden[size - 1][grid.index(piece.x, piece.y)];
                    if (left || !fitsAt(piece)) continue;
                    const int32_t bounded = childCut(piece);
                    place(piece);
                    found = allows(bounded) && step();
                    lift();
                    left = 1;
                    tried.push_back(piece);
                }
                if (found) break;
            }
            if (found) break;
        }
        for (const WallPiece& p : tried) forbidden[p.size - 1][grid.index(p.x, p.y)] = 0;
        return found;
    }
};

/// The bound by the narrowest cut of the empty passage, on a search that has
/// placed nothing yet (its flow is made afresh here, as the search makes it again).
int32_t lowerBound(const WallProblem& problem, Search& search) {
    const bool gapOpen = problem.gapNeeded;
    const int32_t cut = search.cutLeft(gapOpen, CellFlow::kUnlimited - 1);
    if (cut >= CellFlow::kUnlimited || (gapOpen ? cut >= 2 * kGapPrice : cut >= kGapPrice)) return -1;
    int32_t cells = cut % kGapPrice;
    if (gapOpen && cut < kGapPrice) cells = std::max(0, cells - 1);
    // As many 3 x 3 pieces as help (at least the one needed; none where none
    // fits), then 2 x 2 ones.
    bool bigFits = false;
    for (int32_t c : problem.cells)
        if (!bigFits && problem.room[(size_t)c]) bigFits = search.fitsAt({c % problem.grid->width, c / problem.grid->width, 3});
    if (!bigFits && problem.bigNeeded) return -1;
    const int32_t mostBig = bigFits ? problem.maxBig : 0;
    const int32_t bigs = std::max(problem.bigNeeded ? 1 : 0, std::min(mostBig, (cells + 2) / 3));
    const int32_t rest = std::max(0, cells - 3 * bigs);
    return bigs + (rest + 1) / 2;
}

}  // namespace

WallOrder WallProblem::rank(int32_t x2, int32_t y2) const {
    return {near.from(x2, y2), middle.from(x2, y2), nearToo.from(x2, y2)};
}

WallOrder WallProblem::cellRank(int32_t cell) const {
    return rank(2 * (cell % grid->width) + 1, 2 * (cell / grid->width) + 1);
}

bool searchWall(const WallProblem& problem, const std::function<bool(const WallLeaf&)>& accept) {
    if (!problem.grid || problem.cells.empty()) return false;
    Search search(problem, accept);
    const int32_t fewest = lowerBound(problem, search);
    if (fewest < 0) return false;
    for (int32_t n = std::max(1, fewest); n <= problem.maxStructures; ++n)
        for (int32_t b = problem.bigNeeded ? 1 : 0; b <= std::min(problem.maxBig, n); ++b) {
            search.bound = n;
            search.bigs = b;
            if (search.step()) return true;
        }
    return false;
}

int32_t wallLowerBound(const WallProblem& problem) {
    if (!problem.grid || problem.cells.empty()) return -1;
    const std::function<bool(const WallLeaf&)> none = [](const WallLeaf&) { return false; };
    Search search(problem, none);
    return lowerBound(problem, search);
}
