// Maximum flow across grid cells: every cell a node with a capacity (the
// price of closing it), side-neighbouring cells joined both ways without
// limit, some cells joined to the source and some to the sink. The flow's
// value is the price of the cheapest set of cells that, closed, parts the
// source cells from the sink cells (the narrowest cut), and the cells the
// source still reaches afterwards tell where that cut lies: of all the
// cheapest cuts, the one nearest the source, the same for every maximum
// flow (so twin passages get twin cuts).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class CellFlow {
public:
    static constexpr int32_t kUnlimited = 1 << 28;  ///< a capacity, or a flow, without limit

    /// The graph over `cells` (grid cell indices of a width x height grid,
    /// ascending); every capacity 0 and no cell joined to source or sink.
    void reset(int32_t width, int32_t height, const std::vector<int32_t>& cells);

    /// Per node (the cells' positions in the list given to reset).
    std::vector<int32_t> capacity;   ///< price of closing the cell; kUnlimited: it cannot be closed
    std::vector<uint8_t> fromSource, toSink;
    int32_t nodeOf(int32_t cell) const { return node[(size_t)cell]; }
    const std::vector<int32_t>& cellsOf() const { return cells; }

    /// The maximum flow, or a value above `limit` as soon as the flow passes
    /// it (kUnlimited where a way without limit joins source and sink).
    /// Starts from no flow.
    int32_t run(int32_t limit);

    /// The flow as it stands, to start a later flow from (a search's next
    /// node closes a few cells more: most of the flow still stands).
    struct Snapshot {
        std::vector<int32_t> through, arcFlow;
        int32_t value = 0;
    };
    void save(Snapshot& snapshot, int32_t value) const;
    /// Back to a saved flow (of the same cells); returns its value.
    int32_t restore(const Snapshot& snapshot);
    /// The flow as it stands, of value `value`, brought within capacities
    /// lowered since it was found: the flow through a cell beyond its
    /// capacity is taken off along its ways from the source and on to the
    /// sink (or, where it runs round in a circle, off the circle). Raised
    /// capacities leave it as it is. Returns the value left, or -1 where
    /// the flow was not whole (not one this class found).
    int32_t fitCapacities(int32_t value);
    /// As run, but on top of the flow as it stands, of value `value` (a
    /// flow within the capacities: run's, or fitCapacities').
    int32_t resume(int32_t value, int32_t limit);

    enum Side : uint8_t { SinkSide = 0, Cut = 1, SourceSide = 2 };
    /// After run (to the end): per node, its side of the cut nearest the source.
    void sides(std::vector<uint8_t>& side);

private:
    int32_t width = 0, height = 0;
    std::vector<int32_t> cells, node;  ///< node: per grid cell, its node or -1
    std::vector<int32_t> neighbour;    ///< [Size: nodes*4] east, west, north, south; -1 none
    std::vector<int32_t> through;      ///< flow through each cell
    std::vector<int32_t> arcFlow;      ///< [Size: nodes*4] flow from the cell into each neighbour
    std::vector<int32_t> parent, queue;  ///< search over 2 * nodes states: in (2v) and out (2v + 1)
    std::vector<int8_t> parentArc;
    std::vector<uint32_t> seenIn;  ///< per state: the search that reached it (parent is valid then)
    uint32_t search = 0;
    std::vector<int32_t> sources;  ///< the nodes joined to the source, this run
    /// One shortest way with room left from the source to the sink, and the
    /// flow sent along it (kUnlimited for a way without limit); false when none is left.
    bool augment(int32_t& pushed);
    /// Takes flow through `v` (at most `excess`) off one way through it
    /// from the source to the sink, or off one circle of flow; returns by
    /// how much the flow's value went down (0 for a circle; -1 where the
    /// flow is not whole).
    int32_t takeOff(int32_t v, int32_t excess);
    /// The index into arcFlow of the arc from node a into its neighbour b.
    int32_t arcInto(int32_t a, int32_t b) const;
    std::vector<int32_t> walk;      ///< takeOff's cells, in the flow's direction
    std::vector<int32_t> onWalk;    ///< per node: its position in walk + 1 while there, else 0
};
