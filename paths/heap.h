// Indexed binary min-heap of path nodes, by node index. The key of every
// position sits next to its node in `slotKey`, so sifting compares floats in
// one array instead of following node references; each node's position and
// key are kept in arrays indexed by the node.
// Position 0 is the root; the children of i are 2i and 2i + 1.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct PriorityQueue {
    std::vector<float> slotKey;     ///< key at each position; length >= count
    std::vector<int32_t> slotNode;  ///< node at each position; entries at and beyond count are stale
    std::vector<int32_t> position;  ///< per node index: its position while queued, -1 once taken out
    std::vector<float> key;         ///< per node index: its key; after extraction the key it left with
    int count = 0;                  ///< number of queued nodes

    void push(int32_t node, float nodeKey);
    /// The queue holding nodes 0..n-1, all with `nodeKey`: the state that n
    /// pushes of equal keys in index order leave (equal keys never move).
    /// Requires an empty queue.
    void fill(int32_t n, float nodeKey);
    /// Ends the program with "Heap underflow.\n" when empty.
    int32_t extractMin();
    /// Ends the program with "New key is larger than current key.\n" when key is larger.
    void decreaseKey(int32_t node, float nodeKey);
    /// decreaseKey for a caller that has just seen `nodeKey` below the node's
    /// key (the relaxation of a path search): inline, without the check.
    void lowerKey(int32_t node, float nodeKey) {
        key[(size_t)node] = nodeKey;
        int i = position[(size_t)node];
        if (i < 0) return;  // taken out already: only its key changes
        // Rise while the parent's key is strictly greater.
        while (i > 0 && slotKey[(size_t)(i / 2)] > nodeKey) {
            place(i, slotNode[(size_t)(i / 2)], slotKey[(size_t)(i / 2)]);
            i = i / 2;
        }
        place(i, node, nodeKey);
    }

private:
    void place(int32_t at, int32_t node, float nodeKey) {
        slotNode[(size_t)at] = node;
        slotKey[(size_t)at] = nodeKey;
        position[(size_t)node] = at;
    }
    void ensureNode(int32_t node);
};
