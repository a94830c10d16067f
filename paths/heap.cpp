// PriorityQueue: the indexed binary min-heap of the shortest-path runs.
// Ties never move a node: only strictly smaller keys sift past each other,
// which fixes the order equal-distance nodes come out in.
#include "paths/heap.h"

#include "log/log.h"

void PriorityQueue::ensureNode(int32_t node) {
    if ((size_t)node >= position.size()) {
        position.resize((size_t)node + 1, -1);
        key.resize((size_t)node + 1, 0.0f);
    }
}

void PriorityQueue::push(int32_t node, float nodeKey) {
    if ((size_t)count >= slotNode.size()) {
        slotNode.resize(2 * (size_t)count + 10, -1);
        slotKey.resize(slotNode.size(), 0.0f);
    }
    ensureNode(node);
    place(count, node, nodeKey);
    ++count;
    key[(size_t)node] = nodeKey;
    decreaseKey(node, nodeKey);
}

void PriorityQueue::fill(int32_t n, float nodeKey) {
    if (count != 0) fatalError("Priority Queue not empty when starting a new shortest paths calculation.\n");
    if ((size_t)n > slotNode.size()) {
        slotNode.resize((size_t)n, -1);
        slotKey.resize((size_t)n, 0.0f);
    }
    if (n > 0) ensureNode(n - 1);
    for (int32_t i = 0; i < n; ++i) {
        place(i, i, nodeKey);
        key[(size_t)i] = nodeKey;
    }
    count = n;
}

int32_t PriorityQueue::extractMin() {
    if (count == 0) fatalError("Heap underflow.\n");
    const int32_t result = slotNode[0];
    position[(size_t)result] = -1;
    --count;
    if (count > 0) {
        // The last node goes to the root and sinks while a child is strictly smaller.
        const int32_t moving = slotNode[(size_t)count];
        const float movingKey = slotKey[(size_t)count];
        int i = 0;
        for (;;) {
            int smallest = i;
            float smallestKey = movingKey;
            const int l = 2 * i, r = 2 * i + 1;
            if (l < count && l != i && smallestKey > slotKey[(size_t)l]) {
                smallest = l;
                smallestKey = slotKey[(size_t)l];
            }
            if (r < count && smallestKey > slotKey[(size_t)r]) smallest = r;
            if (smallest == i) break;
            place(i, slotNode[(size_t)smallest], slotKey[(size_t)smallest]);
            i = smallest;
        }
        place(i, moving, movingKey);
    }
    return result;
}

void PriorityQueue::decreaseKey(int32_t node, float nodeKey) {
    if (nodeKey > key[(size_t)node]) fatalError("New key is larger than current key.\n");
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
