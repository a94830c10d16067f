// Shortest augmenting ways, each cell split into an in and an out state:
// in -> out carries what the cell's capacity leaves, out -> a neighbour's in
// has no limit, and flow already sent may be sent back. The capacities are
// small numbers (a few cells' prices), so few rounds are needed.
#include "analysis/walls/cell_flow.h"

#include <algorithm>

namespace {

constexpr int kOpposite[4] = {1, 0, 3, 2};
/// How a state was reached: the arc's kind (and, for the neighbour arcs, its direction).
enum Arc : int8_t { FromSource = 0, InToOut = 1, OutToIn = 2, NeighbourIn = 3, NeighbourBack = 7 };

}  // namespace

void CellFlow::reset(int32_t w, int32_t h, const std::vector<int32_t>& list) {
    width = w;
    height = h;
    cells = list;
    node.assign((size_t)w * (size_t)h, -1);
    for (size_t v = 0; v < cells.size(); ++v) node[(size_t)cells[v]] = (int32_t)v;
    const size_t n = cells.size();
    neighbour.assign(n * 4, -1);
    for (size_t v = 0; v < n; ++v) {
        const int32_t x = cells[v] % w, y = cells[v] / w;
        if (x + 1 < w) neighbour[v * 4 + 0] = node[(size_t)cells[v] + 1];
        if (x > 0) neighbour[v * 4 + 1] = node[(size_t)cells[v] - 1];
        if (y + 1 < h) neighbour[v * 4 + 2] = node[(size_t)cells[v] + (size_t)w];
        if (y > 0) neighbour[v * 4 + 3] = node[(size_t)cells[v] - (size_t)w];
    }
    capacity.assign(n, 0);
    fromSource.assign(n, 0);
    toSink.assign(n, 0);
    through.assign(n, 0);
    arcFlow.assign(n * 4, 0);
    parent.assign(n * 2, -1);
    parentArc.assign(n * 2, -1);
    queue.reserve(n * 2);
}

bool CellFlow::augment(int32_t& pushed) {
    std::fill(parent.begin(), parent.end(), -1);
    queue.clear();
    const int32_t n = (int32_t)cells.size();
    for (int32_t v = 0; v < n; ++v)
        if (fromSource[(size_t)v]) {
            parent[(size_t)(2 * v)] = 2 * v;
            parentArc[(size_t)(2 * v)] = FromSource;
            queue.push_back(2 * v);
        }
    int32_t end = -1;
    auto visit = [&](int32_t state, int32_t from, int8_t arc) {
        if (parent[(size_t)state] >= 0) return;
        parent[(size_t)state] = from;
        parentArc[(size_t)state] = arc;
        queue.push_back(state);
    };
    for (size_t head = 0; head < queue.size() && end < 0; ++head) {
        const int32_t state = queue[head], v = state / 2;
        const int32_t* around = &neighbour[(size_t)v * 4];
        if (state % 2 == 0) {  // in
            if (through[(size_t)v] < capacity[(size_t)v]) visit(2 * v + 1, state, InToOut);
            for (int k = 0; k < 4; ++k) {
                const int32_t u = around[k];
                // Back along u's arc into v: u's out.
                if (u >= 0 && arcFlow[(size_t)u * 4 + (size_t)kOpposite[k]] > 0)
                    visit(2 * u + 1, state, (int8_t)(NeighbourBack + k));
            }
        } else {  // out
            if (toSink[(size_t)v]) {
                end = state;
                break;
            }
            for (int k = 0; k < 4; ++k)
                if (around[k] >= 0) visit(2 * around[k], state, (int8_t)(NeighbourIn + k));
            if (through[(size_t)v] > 0) visit(2 * v, state, OutToIn);
        }
    }
    if (end < 0) return false;
    // The bottleneck: the cell capacities left and the flows sent back.
    int32_t bottleneck = kUnlimited;
    for (int32_t s = end; parentArc[(size_t)s] != FromSource; s = parent[(size_t)s]) {
        const int32_t v = s / 2;
        const int8_t arc = parentArc[(size_t)s];
        if (arc == InToOut && capacity[(size_t)v] < kUnlimited)
            bottleneck = std::min(bottleneck, capacity[(size_t)v] - through[(size_t)v]);
        else if (arc == OutToIn)
            bottleneck = std::min(bottleneck, through[(size_t)v]);
        else if (arc >= NeighbourBack)
            bottleneck = std::min(bottleneck, arcFlow[(size_t)v * 4 + (size_t)kOpposite[arc - NeighbourBack]]);
    }
    if (bottleneck >= kUnlimited) {
        pushed = kUnlimited;
        return true;
    }
    for (int32_t s = end; parentArc[(size_t)s] != FromSource; s = parent[(size_t)s]) {
        // v: the state's cell; u: the cell of the state it was reached from.
        const int32_t v = s / 2, u = parent[(size_t)s] / 2;
        const int8_t arc = parentArc[(size_t)s];
        if (arc == InToOut)
            through[(size_t)v] += bottleneck;
        else if (arc == OutToIn)
            through[(size_t)v] -= bottleneck;
        else if (arc >= NeighbourBack)
            arcFlow[(size_t)v * 4 + (size_t)kOpposite[arc - NeighbourBack]] -= bottleneck;
        else  // u's out into v's in, direction arc - NeighbourIn from u
            arcFlow[(size_t)u * 4 + (size_t)(arc - NeighbourIn)] += bottleneck;
    }
    pushed = bottleneck;
    return true;
}

int32_t CellFlow::run(int32_t limit) {
    std::fill(through.begin(), through.end(), 0);
    std::fill(arcFlow.begin(), arcFlow.end(), 0);
    int32_t flow = 0, pushed = 0;
    while (flow <= limit && augment(pushed)) {
        if (pushed >= kUnlimited) return kUnlimited;
        flow += pushed;
    }
    return flow;
}

void CellFlow::sides(std::vector<uint8_t>& side) {
    // The states the source still reaches: no way to the sink is left.
    int32_t pushed = 0;
    augment(pushed);
    side.assign(cells.size(), SinkSide);
    for (size_t v = 0; v < cells.size(); ++v) {
        if (parent[2 * v + 1] >= 0) side[v] = SourceSide;
        else if (parent[2 * v] >= 0) side[v] = Cut;
    }
}
