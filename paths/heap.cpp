// PriorityQueue: the indexed binary min-heap of the shortest-path runs.
// Ties never move a node: only strictly smaller keys sift past each other,
// which fixes the order equal-distance nodes come out in.
#include "paths/heap.h"

#include <utility>

#include "log/log.h"

namespace {

void swapPositions(std::vector<PathNode*>& storage, int a, int b) {
    std::swap(storage[a], storage[b]);
    storage[a]->heapIndex = a;
    storage[b]->heapIndex = b;
}

}  // namespace

void PriorityQueue::push(PathNode* node, float key) {
    if ((size_t)count >= storage.size()) storage.resize(2 * (size_t)count + 10, nullptr);
    storage[count] = node;
    node->heapIndex = count;
    ++count;
    node->distance = key;
    decreaseKey(node, key);
}

PathNode* PriorityQueue::extractMin() {
    if (count == 0) fatalError("Heap underflow.\n");
    PathNode* result = storage[0];
    result->heapIndex = -1;
    --count;
    if (count > 0) {
        storage[0] = storage[count];
        storage[0]->heapIndex = 0;
        int i = 0;
        for (;;) {
            int smallest = i;
            int l = 2 * i, r = 2 * i + 1;
            if (l < count && storage[smallest]->distance > storage[l]->distance) smallest = l;
            if (r < count && storage[smallest]->distance > storage[r]->distance) smallest = r;
            if (smallest == i) break;
            swapPositions(storage, i, smallest);
            i = smallest;
        }
    }
    return result;
}

void PriorityQueue::decreaseKey(PathNode* node, float key) {
    if (key > node->distance) fatalError("New key is larger than current key.\n");
    node->distance = key;
    int i = node->heapIndex;
    while (i > 0 && storage[i / 2]->distance > node->distance) {
        swapPositions(storage, i, i / 2);
        i = i / 2;
    }
}
