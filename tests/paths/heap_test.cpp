// PriorityQueue: worked examples, tie order, invariants and misuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "paths/heap.h"

namespace {

// Three rules: a node's position names the slot it sits in, the slot's copy of the key equals the
// node's own key, and no slot has a smaller key than its parent. The parent of slot i is i / 2
// counted from 0, so the root has the single child 1, slot 1 has 2 and 3, and slot 2 has 4 and 5.
// A failed assertion leaves only this helper, not the calling test.
void expectHeapInvariants(const PriorityQueue& q) {
    ASSERT_LE((size_t)q.count, q.slotNode.size());
    for (int i = 0; i < q.count; ++i) {
        const int32_t node = q.slotNode[(size_t)i];
        ASSERT_EQ(q.position[(size_t)node], i);
        ASSERT_EQ(q.slotKey[(size_t)i], q.key[(size_t)node]);
        if (i > 0) {
            ASSERT_LE(q.slotKey[(size_t)(i / 2)], q.slotKey[(size_t)i]) << "position " << i;
        }
    }
}

TEST(PriorityQueue, LoweredKeyComesFirstAmongEqualKeys) {
    PriorityQueue q;
    for (int32_t node = 0; node < 3; ++node) q.push(node, 9.0f);
    q.decreaseKey(2, 0.0f);
    EXPECT_EQ(q.extractMin(), 2);
    const int32_t second = q.extractMin();
    const int32_t third = q.extractMin();
    // The order of the two equal nodes is left open here and pinned down in the next test. Keys
    // stay readable after a node is taken out, while its position becomes -1.
    EXPECT_EQ(q.key[(size_t)second], 9.0f);
    EXPECT_EQ(q.key[(size_t)third], 9.0f);
    EXPECT_NE(second, third);
    EXPECT_EQ(q.count, 0);
    EXPECT_EQ(q.position[(size_t)third], -1);
}

TEST(PriorityQueue, TiesNeverSwapSoEqualKeysComeOutInAFixedOrder) {
    // Root 0 has the single child 1; after taking a, the last node (c) moves
    // to the root and does not sink past an equal key: a, c, b.
    PriorityQueue q;
    for (int32_t node = 0; node < 3; ++node) q.push(node, 5.0f);
    EXPECT_EQ(q.slotNode[0], 0);
    EXPECT_EQ(q.extractMin(), 0);
    EXPECT_EQ(q.extractMin(), 2);
    EXPECT_EQ(q.extractMin(), 1);

    // Of two equal children the one at 2i wins: heap a0 b1 c5 d5 e9; taking a
    // moves e to the root, e sinks to 1, then between c (2) and d (3) to 2.
    const float keys[] = {0.0f, 1.0f, 5.0f, 5.0f, 9.0f};
    for (int32_t i = 0; i < 5; ++i) q.push(10 + i, keys[i]);
    EXPECT_EQ(q.extractMin(), 10);
    EXPECT_EQ(q.slotNode[0], 11);
    EXPECT_EQ(q.slotNode[1], 12);
    EXPECT_EQ(q.slotNode[2], 14);
    EXPECT_EQ(q.slotNode[3], 13);
    // After 11 leaves, the last node, 13, moves to the root and stays there, since 12 has the same
    // key. So 13 comes out before 12, and 14 with key 9 is last.
    for (int32_t expected : {11, 13, 12, 14}) EXPECT_EQ(q.extractMin(), expected);
}

// Filling must be a pure shortcut for pushing 0, 1, 2 and so on with one key. Both queues then get
// the same lowered keys, including a tie at 1, and have to agree down to the last node.
TEST(PriorityQueue, FillLeavesTheStateOfEqualPushesInIndexOrder) {
    PriorityQueue pushed, filled;
    for (int32_t node = 0; node < 37; ++node) pushed.push(node, 9.0f);
    filled.fill(37, 9.0f);
    for (PriorityQueue* q : {&pushed, &filled}) {
        q->decreaseKey(20, 1.0f);
        q->decreaseKey(35, 1.0f);
        q->decreaseKey(3, 2.0f);
    }
    while (pushed.count > 0) ASSERT_EQ(filled.extractMin(), pushed.extractMin());
    EXPECT_EQ(filled.count, 0);
}

TEST(PriorityQueue, DecreaseKeyAtTheRootAndWithAnEqualKeyChangesOnlyTheKey) {
    PriorityQueue q;
    q.push(0, 1.0f);
    q.push(1, 4.0f);
    q.push(2, 6.0f);
    q.extractMin();  // node 2 moves to the root and sinks below node 1
    ASSERT_EQ(q.slotNode[0], 1);
    q.decreaseKey(1, 2.0f);
    EXPECT_EQ(q.slotNode[0], 1);
    EXPECT_EQ(q.key[1], 2.0f);
    // Lowering to the same key is allowed and moves nothing. Only a larger key is refused, as the
    // death test at the end shows.
    q.decreaseKey(2, 6.0f);
    EXPECT_EQ(q.slotNode[1], 2);
    EXPECT_EQ(q.position[2], 1);
    expectHeapInvariants(q);
}

// The first push finds no storage and makes 2 * 0 + 10 = 10 slots. The eleventh finds 10 in use
// and makes 2 * 10 + 10 = 30. Taking nodes out gives nothing back, so a later run can use the same
// storage.
TEST(PriorityQueue, StorageGrowsToTwiceCountPlusTenAndIsKeptBetweenRuns) {
    PriorityQueue q;
    q.push(0, 0.0f);
    EXPECT_EQ(q.slotNode.size(), 10u);
    for (int32_t i = 1; i < 11; ++i) q.push(i, (float)i);
    EXPECT_EQ(q.slotNode.size(), 30u);
    while (q.count) q.extractMin();
    EXPECT_EQ(q.slotNode.size(), 30u);
}

TEST(PriorityQueue, RandomOperationsKeepTheInvariantsAndExtractInOrder) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> key(0.0f, 100.0f);
    for (int round = 0; round < 20; ++round) {
        PriorityQueue q;
        for (int32_t node = 0; node < 200; ++node) q.push(node, std::floor(key(rng)));  // many ties
        expectHeapInvariants(q);
        float last = -1.0f;
        while (q.count > 0) {
            // Lower a few queued keys, never below what was already extracted.
            for (int k = 0; k < 3 && q.count > 1; ++k) {
                // Picks any slot except the root. The loop's condition keeps at least two nodes
                // queued, so the remainder never divides by zero.
                const int32_t v = q.slotNode[(size_t)(1 + rng() % (q.count - 1))];
                // Clamped to the last key taken out, otherwise the rising order checked below
                // could not hold. With last = 10 and a key of 12 lowered by 5, the result is 10,
                // not 7. Queued keys are never below last, so the clamp cannot raise one.
                const float lowered = std::max(last, q.key[(size_t)v] - std::floor(key(rng) / 4));
                q.decreaseKey(v, lowered);
            }
            expectHeapInvariants(q);
            const int32_t u = q.extractMin();
            ASSERT_EQ(q.position[(size_t)u], -1);
            ASSERT_GE(q.key[(size_t)u], last);
            last = q.key[(size_t)u];
        }
    }
}

/// The heap written plainly, one comparison at a time: the order of equal
/// keys that every path field's predecessors depend on.
struct PlainHeap {
    // Indexed by slot and by node in turn: slotKey and slotNode say what a slot holds, key and
    // position say it for a node. A position of -1 marks a node already taken out, whose key
    // remains.
    std::vector<float> slotKey, key;
    std::vector<int32_t> slotNode, position;
    int count = 0;

    // Writes the slot and the node's position together so that they cannot disagree. The slot the
    // node came from keeps its old content until the caller overwrites it.
    void place(int at, int32_t node, float k) {
        slotNode[(size_t)at] = node;
        slotKey[(size_t)at] = k;
        position[(size_t)node] = at;
    }
    // Equal keys in index order already form a valid heap, so nothing has to be sifted.
    void fill(int32_t n, float k) {
        slotKey.assign((size_t)n, k);
        key.assign((size_t)n, k);
        slotNode.resize((size_t)n);
        position.resize((size_t)n);
        for (int32_t i = 0; i < n; ++i) place(i, i, k);
        count = n;
    }
    // Parents move down into the gap and the node is written once at the end. The comparison is
    // strict, so a node stops below a parent with the same key. For a node already taken out only
    // the key changes.
    void decreaseKey(int32_t node, float k) {
        key[(size_t)node] = k;
        int i = position[(size_t)node];
        if (i < 0) return;
        while (i > 0 && slotKey[(size_t)(i / 2)] > k) {
            place(i, slotNode[(size_t)(i / 2)], slotKey[(size_t)(i / 2)]);
            i /= 2;
        }
        place(i, node, k);
    }
    // Needs at least one queued node and does not check for it. The last node fills the gap at the
    // root and sinks from there.
    int32_t extractMin() {
        const int32_t result = slotNode[0];
        position[(size_t)result] = -1;
        // With nothing left there is no node to move, and the slots can stay as they are.
        if (--count == 0) return result;
        const int32_t moving = slotNode[(size_t)count];
        const float movingKey = slotKey[(size_t)count];
        int i = 0;
        for (;;) {
            int smallest = i;
            float smallestKey = movingKey;
            const int l = 2 * i, r = 2 * i + 1;
            // At the root 2 * i is the root itself, so only slot 1 is looked at there. The strict
            // comparison keeps the sinking node above children with an equal key.
            if (l < count && l != i && smallestKey > slotKey[(size_t)l]) {
                smallest = l;
                smallestKey = slotKey[(size_t)l];
            }
            // The right child has to beat the left one strictly, so the left wins a tie. Nothing
            // is compared after this, so smallestKey need not be updated.
            if (r < count && smallestKey > slotKey[(size_t)r]) smallest = r;
            if (smallest == i) break;
            place(i, slotNode[(size_t)smallest], slotKey[(size_t)smallest]);
            i = smallest;
        }
        place(i, moving, movingKey);
        return result;
    }
};

TEST(PriorityQueue, TakesNodesOutInTheOrderOfThePlainHeapWithManyTies) {
    // A path search's pattern: everything queued at one key, then keys lowered
    // to a few whole and half values (ties everywhere) and nodes taken out.
    std::mt19937 rng(11);
    for (int round = 0; round < 50; ++round) {
        const int32_t n = 1 + (int32_t)(rng() % 300);
        PriorityQueue q;
        PlainHeap plain;
        q.fill(n, 1e9f);
        plain.fill(n, 1e9f);
        float last = 0.0f;
        while (plain.count > 0) {
            for (int k = 0; k < 4; ++k) {
                const int32_t v = (int32_t)(rng() % (uint32_t)n);
                // Adds 0 to 2.5 in halves to the last key taken out, so a lowered key can equal it
                // but never fall below it, as in a path search.
                const float lowered = last + 0.5f * (float)(rng() % 6);
                // Passes over nodes already taken out and keys that would not get smaller, so
                // lowerKey is only called for queued nodes with a strictly smaller key.
                if (plain.position[(size_t)v] < 0 || !(plain.key[(size_t)v] > lowered)) continue;
                plain.decreaseKey(v, lowered);
                q.lowerKey(v, lowered);
            }
            const int32_t expected = plain.extractMin();
            ASSERT_EQ(q.extractMin(), expected) << "round " << round;
            last = plain.key[(size_t)expected];
            ASSERT_EQ(q.count, plain.count);
            // Compares every slot, not only the node taken out, so a tie settled differently shows
            // at once and not many rounds later.
            for (int i = 0; i < q.count; ++i) ASSERT_EQ(q.slotNode[(size_t)i], plain.slotNode[(size_t)i]);
        }
    }
}

TEST(PriorityQueueDeathTest, UnderflowAndLargerKeysEndTheProgram) {
    PriorityQueue q;
    // The child process works on its own copy of the queue, so this one is still usable for the
    // push that follows.
    EXPECT_EXIT(q.extractMin(), testing::ExitedWithCode(255), "Heap underflow\\.");
    q.push(0, 3.0f);
    EXPECT_EXIT(q.decreaseKey(0, 3.5f), testing::ExitedWithCode(255), "New key is larger than current key\\.");
}

}  // namespace
