// The narrowest cut by maximum flow: every cell of the search's band is a
// node split in two, joined by an arc of the cell's price (1 where a
// footprint may stand, more for a cell only the gap can take, too much
// elsewhere); neighbours are joined both ways without limit. The cells whose
// inner half the source still reaches after the flow, and whose outer half
// it does not, are the cut.
#include "analysis/walls/wall_cut.h"

#include <algorithm>

namespace {

constexpr int32_t kUnlimited = 1 << 20;
/// A cell only the gap can take costs this many buildable cells.
constexpr int32_t kGapPrice = 3;

struct Arc {
    int32_t to, capacity;
};

struct FlowGraph {
    std::vector<Arc> arcs;               ///< arc i and i ^ 1 are each other's reverse
    std::vector<std::vector<int32_t>> out;  ///< arcs leaving each node

    explicit FlowGraph(size_t nodes) : out(nodes) {}
    void add(int32_t from, int32_t to, int32_t capacity) {
        out[(size_t)from].push_back((int32_t)arcs.size());
        arcs.push_back({to, capacity});
        out[(size_t)to].push_back((int32_t)arcs.size());
        arcs.push_back({from, 0});
    }
    /// Augments along shortest paths until none is left (or the flow passes
    /// `limit`); returns the flow.
    int32_t maxFlow(int32_t source, int32_t sink, int32_t limit) {
        int32_t flow = 0;
        std::vector<int32_t> via(out.size());
        std::vector<int32_t> queue;
        while (flow < limit) {
            std::fill(via.begin(), via.end(), -1);
            queue.assign(1, source);
            via[(size_t)source] = -2;
            for (size_t head = 0; head < queue.size() && via[(size_t)sink] == -1; ++head)
                for (int32_t a : out[(size_t)queue[head]]) {
                    const Arc& arc = arcs[(size_t)a];
                    if (arc.capacity <= 0 || via[(size_t)arc.to] != -1) continue;
                    via[(size_t)arc.to] = a;
                    queue.push_back(arc.to);
                }
            if (via[(size_t)sink] == -1) break;
            int32_t push = kUnlimited;
            for (int32_t n = sink; n != source; n = arcs[(size_t)via[(size_t)n] ^ 1].to)
                push = std::min(push, arcs[(size_t)via[(size_t)n]].capacity);
            for (int32_t n = sink; n != source; n = arcs[(size_t)via[(size_t)n] ^ 1].to) {
                arcs[(size_t)via[(size_t)n]].capacity -= push;
                arcs[(size_t)via[(size_t)n] ^ 1].capacity += push;
            }
            flow += push;
        }
        return flow;
    }
    /// Nodes the source reaches through arcs with room left.
    std::vector<uint8_t> reached(int32_t source) const {
        std::vector<uint8_t> seen(out.size(), 0);
        std::vector<int32_t> stack{source};
        seen[(size_t)source] = 1;
        while (!stack.empty()) {
            const int32_t n = stack.back();
            stack.pop_back();
            for (int32_t a : out[(size_t)n]) {
                const Arc& arc = arcs[(size_t)a];
                if (arc.capacity <= 0 || seen[(size_t)arc.to]) continue;
                seen[(size_t)arc.to] = 1;
                stack.push_back(arc.to);
            }
        }
        return seen;
    }
};

}  // namespace

std::vector<int32_t> narrowestCut(const WallProblem& problem) {
    const WallGrid& grid = *problem.grid;
    std::vector<int32_t> node(grid.walk.size(), -1), cellOf;
    for (size_t c = 0; c < grid.walk.size(); ++c)
        if (problem.walk[c]) {
            node[c] = (int32_t)cellOf.size();
            cellOf.push_back((int32_t)c);
        }
    const int32_t cells = (int32_t)cellOf.size(), source = 2 * cells, sink = source + 1;
    FlowGraph graph((size_t)sink + 1);
    for (int32_t v = 0; v < cells; ++v) {
        const size_t c = (size_t)cellOf[(size_t)v];
        int32_t price = kUnlimited;
        if (!problem.from[c] && !problem.to[c]) {
            if (problem.room[c])
                price = 1;
            else if (problem.gapNeeded)
                price = kGapPrice;
        }
        graph.add(2 * v, 2 * v + 1, price);  // inner half -> outer half
        if (problem.from[c]) graph.add(source, 2 * v, kUnlimited);
        if (problem.to[c]) graph.add(2 * v + 1, sink, kUnlimited);
        const int32_t x = (int32_t)(c % (size_t)grid.width), y = (int32_t)(c / (size_t)grid.width);
        const int32_t nx[4] = {x + 1, x - 1, x, x}, ny[4] = {y, y, y + 1, y - 1};
        for (int k = 0; k < 4; ++k) {
            if (!grid.contains(nx[k], ny[k])) continue;
            const int32_t u = node[grid.index(nx[k], ny[k])];
            if (u >= 0) graph.add(2 * v + 1, 2 * u, kUnlimited);
        }
    }
    if (graph.maxFlow(source, sink, kUnlimited) >= kUnlimited) return {};
    const std::vector<uint8_t> reached = graph.reached(source);
    std::vector<int32_t> cut;
    for (int32_t v = 0; v < cells; ++v)
        if (reached[(size_t)(2 * v)] && !reached[(size_t)(2 * v + 1)]) cut.push_back(cellOf[(size_t)v]);
    if (cut.empty()) return cut;

    // In order along the cut: by the projection on the line between its two
    // farthest cells, from the one the search's order prefers (and between
    // cells as far along, in that order), so that twin cuts run alike.
    auto cx = [&](int32_t c) { return (int64_t)(c % grid.width); };
    auto cy = [&](int32_t c) { return (int64_t)(c / grid.width); };
    std::vector<WallOrder> order(cut.size());
    for (size_t i = 0; i < cut.size(); ++i) order[i] = problem.cellRank(cut[i]);
    size_t a = 0, b = 0;
    int64_t farthest = -1;
    for (size_t p = 0; p < cut.size(); ++p)
        for (size_t q = 0; q < cut.size(); ++q) {
            const int64_t dx = cx(cut[p]) - cx(cut[q]), dy = cy(cut[p]) - cy(cut[q]), d = dx * dx + dy * dy;
            if (d > farthest || (d == farthest && (order[p] < order[a] || (order[p] == order[a] && order[q] < order[b])))) {
                farthest = d;
                a = p;
                b = q;
            }
        }
    const int64_t ux = cx(cut[b]) - cx(cut[a]), uy = cy(cut[b]) - cy(cut[a]);
    struct Step {
        int64_t along;
        WallOrder order;
        int32_t cell;
    };
    std::vector<Step> steps;
    for (size_t i = 0; i < cut.size(); ++i)
        steps.push_back({(cx(cut[i]) - cx(cut[a])) * ux + (cy(cut[i]) - cy(cut[a])) * uy, order[i], cut[i]});
    std::sort(steps.begin(), steps.end(), [](const Step& p, const Step& q) {
        if (p.along != q.along) return p.along < q.along;
        return p.order == q.order ? p.cell < q.cell : p.order < q.order;
    });
    for (size_t i = 0; i < steps.size(); ++i) cut[i] = steps[i].cell;
    return cut;
}
