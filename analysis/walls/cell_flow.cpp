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
    seenIn.assign(n * 2, 0);
    onWalk.assign(n, 0);
    search = 0;
    queue.reserve(n * 2);
}

bool CellFlow::augment(int32_t& pushed) {
    if (++search == 0) {
        std::fill(seenIn.begin(), seenIn.end(), 0);
        search = 1;
    }
    queue.clear();
    for (int32_t v : sources) {
        seenIn[(size_t)(2 * v)] = search;
        parent[(size_t)(2 * v)] = 2 * v;
        parentArc[(size_t)(2 * v)] = FromSource;
        queue.push_back(2 * v);
    }
    int32_t end = -1;
    auto visit = [&](int32_t state, int32_t from, int8_t arc) {
        if (seenIn[(size_t)state] == search) return;
        seenIn[(size_t)state] = search;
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
    return resume(0, limit);
}

int32_t CellFlow::resume(int32_t value, int32_t limit) {
    sources.clear();
    for (size_t v = 0; v < cells.size(); ++v)
        if (fromSource[v]) sources.push_back((int32_t)v);
    int32_t flow = value, pushed = 0;
    while (flow <= limit && augment(pushed)) {
        if (pushed >= kUnlimited) return kUnlimited;
        flow += pushed;
    }
    return flow;
}

void CellFlow::save(Snapshot& snapshot, int32_t value) const {
    snapshot.through = through;
    snapshot.arcFlow = arcFlow;
    snapshot.value = value;
}

int32_t CellFlow::restore(const Snapshot& snapshot) {
    std::copy(snapshot.through.begin(), snapshot.through.end(), through.begin());
    std::copy(snapshot.arcFlow.begin(), snapshot.arcFlow.end(), arcFlow.begin());
    return snapshot.value;
}

int32_t CellFlow::arcInto(int32_t a, int32_t b) const {
    for (int32_t k = 0; k < 4; ++k)
        if (neighbour[(size_t)a * 4 + (size_t)k] == b) return a * 4 + k;
    return -1;
}

int32_t CellFlow::fitCapacities(int32_t value) {
    for (size_t v = 0; v < cells.size(); ++v)
        while (through[v] > capacity[v]) {
            const int32_t off = takeOff((int32_t)v, through[v] - capacity[v]);
            if (off < 0) return -1;
            value -= off;
        }
    return value;
}

int32_t CellFlow::takeOff(int32_t v, int32_t excess) {
    // Flow is kept per cell (in -> out) and per arc (a cell's out into a
    // neighbour's in); what enters a source cell beyond its arcs came from
    // the source, what leaves a sink cell beyond its arcs went to the sink.
    auto fromTheSource = [&](int32_t c) {
        int32_t in = 0;
        for (int k = 0; k < 4; ++k) {
            const int32_t u = neighbour[(size_t)c * 4 + (size_t)k];
            if (u >= 0) in += arcFlow[(size_t)u * 4 + (size_t)kOpposite[k]];
        }
        return fromSource[(size_t)c] ? through[(size_t)c] - in : 0;
    };
    auto toTheSink = [&](int32_t c) {
        int32_t out = 0;
        for (int k = 0; k < 4; ++k) out += arcFlow[(size_t)c * 4 + (size_t)k];
        return toSink[(size_t)c] ? through[(size_t)c] - out : 0;
    };
    // Takes `amount` off the cells walk[first..last] and the arcs between
    // them (and, for a circle, the arc from the last back to the first).
    auto lower = [&](size_t first, size_t last, bool circle, int32_t amount) {
        for (size_t i = first; i <= last; ++i) {
            through[(size_t)walk[i]] -= amount;
            if (i < last) arcFlow[(size_t)arcInto(walk[i], walk[i + 1])] -= amount;
        }
        if (circle) arcFlow[(size_t)arcInto(walk[last], walk[first])] -= amount;
    };
    auto least = [&](size_t first, size_t last, bool circle) {
        int32_t amount = kUnlimited;
        for (size_t i = first; i <= last; ++i) {
            amount = std::min(amount, through[(size_t)walk[i]]);
            if (i < last) amount = std::min(amount, arcFlow[(size_t)arcInto(walk[i], walk[i + 1])]);
        }
        if (circle) amount = std::min(amount, arcFlow[(size_t)arcInto(walk[last], walk[first])]);
        return amount;
    };
    auto clear = [&]() {
        for (int32_t c : walk) onWalk[(size_t)c] = 0;
    };
    // Back from v to where its flow came from the source: `walk` holds v
    // and the cells before it, the nearest the source last.
    walk.assign(1, v);
    onWalk[(size_t)v] = 1;
    while (fromTheSource(walk.back()) <= 0) {
        const int32_t c = walk.back();
        int32_t from = -1;
        for (int k = 0; k < 4 && from < 0; ++k) {
            const int32_t u = neighbour[(size_t)c * 4 + (size_t)k];
            if (u >= 0 && arcFlow[(size_t)u * 4 + (size_t)kOpposite[k]] > 0) from = u;
        }
        if (from < 0) {  // nothing flows in: cannot be while the flow is whole
            clear();
            return -1;
        }
        if (onWalk[(size_t)from]) {
            // A circle: from -> c -> ... -> from, which is walk from `from`'s
            // place to the end, read backwards.
            std::reverse(walk.begin() + (onWalk[(size_t)from] - 1), walk.end());
            const size_t first = (size_t)onWalk[(size_t)from] - 1, last = walk.size() - 1;
            lower(first, last, true, least(first, last, true));
            clear();
            return 0;
        }
        walk.push_back(from);
        onWalk[(size_t)from] = (int32_t)walk.size();
    }
    // In the flow's direction: from the source's side to v.
    std::reverse(walk.begin(), walk.end());
    for (size_t i = 0; i < walk.size(); ++i) onWalk[(size_t)walk[i]] = (int32_t)i + 1;
    // On from v to where its flow goes to the sink.
    while (toTheSink(walk.back()) <= 0) {
        const int32_t c = walk.back();
        int32_t to = -1;
        for (int k = 0; k < 4 && to < 0; ++k)
            if (arcFlow[(size_t)c * 4 + (size_t)k] > 0) to = neighbour[(size_t)c * 4 + (size_t)k];
        if (to < 0) {  // nothing flows out: cannot be while the flow is whole
            clear();
            return -1;
        }
        if (onWalk[(size_t)to]) {
            // A circle: from `to` on to c and back to `to`.
            const size_t first = (size_t)onWalk[(size_t)to] - 1, last = walk.size() - 1;
            lower(first, last, true, least(first, last, true));
            clear();
            return 0;
        }
        walk.push_back(to);
        onWalk[(size_t)to] = (int32_t)walk.size();
    }
    const size_t last = walk.size() - 1;
    const int32_t amount =
        std::min({excess, least(0, last, false), fromTheSource(walk.front()), toTheSink(walk.back())});
    lower(0, last, false, amount);
    clear();
    return amount;
}

void CellFlow::sides(std::vector<uint8_t>& side) {
    // The states the source still reaches: no way to the sink is left.
    int32_t pushed = 0;
    augment(pushed);
    side.assign(cells.size(), SinkSide);
    for (size_t v = 0; v < cells.size(); ++v) {
        if (seenIn[2 * v + 1] == search) side[v] = SourceSide;
        else if (seenIn[2 * v] == search) side[v] = Cut;
    }
}
