// Indexed binary min-heap of path nodes keyed by their `distance`. Every
// queued node knows its position (`heapIndex`), so its key can be lowered.
// Position 0 is the root; the children of i are 2i and 2i + 1.
#pragma once
#include <vector>

#include "grid/path_node.h"

struct PriorityQueue {
    std::vector<PathNode*> storage;  ///< length >= count; entries at and beyond count are stale
    int count = 0;                   ///< number of queued nodes

    void push(PathNode* node, float key);
    /// Ends the program with "Heap underflow.\n" when empty.
    PathNode* extractMin();
    /// Ends the program with "New key is larger than current key.\n" when key is larger.
    void decreaseKey(PathNode* node, float key);
};
