// PriorityQueue: the indexed binary min-heap of the shortest-path runs.
// Ties never move a node: only strictly smaller keys sift past each other,
// which fixes the order equal-distance nodes come out in.
#include "paths/heap.h"

#include <limits>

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
        // The last node goes to the root and sinks while a child is strictly
        // smaller: of two children the right one only when strictly smaller
        // than the left, so equal keys choose the left as they always have.
        const int32_t moving = slotNode[(size_t)count];
        const float movingKey = slotKey[(size_t)count];
        float* keys = slotKey.data();
        // Position `count` has left the heap: a key above every key there
        // stands for the missing right child, so the choice needs no branch.
        keys[count] = std::numeric_limits<float>::infinity();
        int i = 0;
        if (count > 1 && movingKey > keys[1]) {  // the root's only child is 1
            place(0, slotNode[1], keys[1]);
            i = 1;
            for (int left = 2; left < count; left = 2 * i) {
                // The sink is a chain of dependent loads: fetch the keys two
                // levels down while this level is decided.
                __builtin_prefetch(keys + 4 * (size_t)left);
                const int child = left + (keys[left + 1] < keys[left]);
                const float childKey = keys[child];
                if (!(movingKey > childKey)) break;
                place(i, slotNode[(size_t)child], childKey);
                i = child;
            }
        }
        place(i, moving, movingKey);
    }
    return result;
}

void PriorityQueue::decreaseKey(int32_t node, float nodeKey) {
    if (nodeKey > key[(size_t)node]) fatalError("New key is larger than current key.\n");
    lowerKey(node, nodeKey);
}
