// PriorityQueue: worked examples, tie order, invariants and misuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "paths/heap.h"

namespace {

std::vector<PathNode> makeNodes(int n) {
    std::vector<PathNode> nodes(n);
    for (int i = 0; i < n; ++i) nodes[i].index = i;
    return nodes;
}

void expectHeapInvariants(const PriorityQueue& q) {
    ASSERT_LE((size_t)q.count, q.storage.size());
    for (int i = 0; i < q.count; ++i) {
        ASSERT_EQ(q.storage[i]->heapIndex, i);
        if (i > 0) {
            ASSERT_LE(q.storage[i / 2]->distance, q.storage[i]->distance) << "position " << i;
        }
    }
}

TEST(PriorityQueue, LoweredKeyComesFirstAmongEqualKeys) {
    auto n = makeNodes(3);
    PriorityQueue q;
    for (auto& node : n) q.push(&node, 9.0f);
    q.decreaseKey(&n[2], 0.0f);
    EXPECT_EQ(q.extractMin(), &n[2]);
    PathNode* second = q.extractMin();
    PathNode* third = q.extractMin();
    EXPECT_EQ(second->distance, 9.0f);
    EXPECT_EQ(third->distance, 9.0f);
    EXPECT_NE(second, third);
    EXPECT_EQ(q.count, 0);
    EXPECT_EQ(third->heapIndex, -1);
}

TEST(PriorityQueue, TiesNeverSwapSoEqualKeysComeOutInAFixedOrder) {
    // Root 0 has the single child 1; after taking a, the last node (c) moves
    // to the root and does not sink past an equal key: a, c, b.
    auto n = makeNodes(3);
    PriorityQueue q;
    for (auto& node : n) q.push(&node, 5.0f);
    EXPECT_EQ(q.storage[0], &n[0]);
    EXPECT_EQ(q.extractMin(), &n[0]);
    EXPECT_EQ(q.extractMin(), &n[2]);
    EXPECT_EQ(q.extractMin(), &n[1]);

    // Of two equal children the one at 2i wins: heap a0 b1 c5 d5 e9; taking a
    // moves e to the root, e sinks to 1, then between c (2) and d (3) to 2.
    auto m = makeNodes(5);
    const float keys[] = {0.0f, 1.0f, 5.0f, 5.0f, 9.0f};
    for (int i = 0; i < 5; ++i) q.push(&m[i], keys[i]);
    EXPECT_EQ(q.extractMin(), &m[0]);
    EXPECT_EQ(q.storage[0], &m[1]);
    EXPECT_EQ(q.storage[1], &m[2]);
    EXPECT_EQ(q.storage[2], &m[4]);
    EXPECT_EQ(q.storage[3], &m[3]);
    const PathNode* order[] = {&m[1], &m[3], &m[2], &m[4]};
    for (const PathNode* expected : order) EXPECT_EQ(q.extractMin(), expected);
}

TEST(PriorityQueue, DecreaseKeyAtTheRootAndWithAnEqualKeyChangesOnlyTheKey) {
    auto n = makeNodes(3);
    PriorityQueue q;
    q.push(&n[0], 1.0f);
    q.push(&n[1], 4.0f);
    q.push(&n[2], 6.0f);
    q.extractMin();  // n[2] moves to the root and sinks below n[1]
    ASSERT_EQ(q.storage[0], &n[1]);
    q.decreaseKey(&n[1], 2.0f);
    EXPECT_EQ(q.storage[0], &n[1]);
    EXPECT_EQ(n[1].distance, 2.0f);
    q.decreaseKey(&n[2], 6.0f);
    EXPECT_EQ(q.storage[1], &n[2]);
    EXPECT_EQ(n[2].heapIndex, 1);
    expectHeapInvariants(q);
}

TEST(PriorityQueue, StorageGrowsToTwiceCountPlusTenAndIsKeptBetweenRuns) {
    auto n = makeNodes(11);
    PriorityQueue q;
    q.push(&n[0], 0.0f);
    EXPECT_EQ(q.storage.size(), 10u);
    for (int i = 1; i < 11; ++i) q.push(&n[i], (float)i);
    EXPECT_EQ(q.storage.size(), 30u);
    while (q.count) q.extractMin();
    EXPECT_EQ(q.storage.size(), 30u);
}

TEST(PriorityQueue, RandomOperationsKeepTheInvariantsAndExtractInOrder) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> key(0.0f, 100.0f);
    for (int round = 0; round < 20; ++round) {
        auto n = makeNodes(200);
        PriorityQueue q;
        for (auto& node : n) q.push(&node, std::floor(key(rng)));  // many ties
        expectHeapInvariants(q);
        float last = -1.0f;
        while (q.count > 0) {
            // Lower a few queued keys, never below what was already extracted.
            for (int k = 0; k < 3 && q.count > 1; ++k) {
                PathNode* v = q.storage[1 + rng() % (q.count - 1)];
                float lowered = std::max(last, v->distance - std::floor(key(rng) / 4));
                q.decreaseKey(v, lowered);
            }
            expectHeapInvariants(q);
            PathNode* u = q.extractMin();
            ASSERT_EQ(u->heapIndex, -1);
            ASSERT_GE(u->distance, last);
            last = u->distance;
        }
    }
}

TEST(PriorityQueueDeathTest, UnderflowAndLargerKeysEndTheProgram) {
    PriorityQueue q;
    EXPECT_EXIT(q.extractMin(), testing::ExitedWithCode(255), "Heap underflow\\.");
    auto n = makeNodes(1);
    q.push(&n[0], 3.0f);
    EXPECT_EXIT(q.decreaseKey(&n[0], 3.5f), testing::ExitedWithCode(255), "New key is larger than current key\\.");
}

}  // namespace
