// The wall search's flows: a flow started from an earlier node's flow, with
// cells closed since, must reach the same narrowest cut as a flow from nothing.
#include <gtest/gtest.h>

#include <random>

#include "analysis/walls/cell_flow.h"

namespace {

/// A grid of random open cells with random prices, sources on the west
/// column and sinks on the east one.
struct RandomPassage {
    int32_t width = 0, height = 0;
    std::vector<int32_t> cells;
    std::vector<int32_t> price;  // per node
    std::vector<uint8_t> from, to;

    RandomPassage(std::mt19937& random, int32_t w, int32_t h) : width(w), height(h) {
        std::uniform_int_distribution<int> roll(0, 99);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                if (x > 0 && x + 1 < w && roll(random) < 15) continue;  // an obstacle
                cells.push_back(y * w + x);
                const int r = roll(random);
                price.push_back(x == 0 || x + 1 == w ? CellFlow::kUnlimited
                                : r < 60             ? 1
                                : r < 80             ? 3
                                : r < 90             ? 64
                                                     : CellFlow::kUnlimited);
                from.push_back(x == 0);
                to.push_back(x + 1 == w);
            }
    }

    void load(CellFlow& flow) const {
        flow.reset(width, height, cells);
        for (size_t v = 0; v < cells.size(); ++v) {
            flow.capacity[v] = price[v];
            flow.fromSource[v] = from[v];
            flow.toSink[v] = to[v];
        }
    }
};

TEST(CellFlow, AFlowGoingOnFromAnEarlierOneWithCellsClosedReachesTheSameCutAsAFlowFromNothing) {
    std::mt19937 random(20261218);
    int checked = 0, takenOff = 0;
    for (int round = 0; round < 300; ++round) {
        const RandomPassage passage(random, 6 + round % 9, 5 + round % 7);
        CellFlow going;
        passage.load(going);
        int32_t value = going.run(CellFlow::kUnlimited - 1);
        // Close cells one after another, raising a price now and then, as
        // the search does when it places footprints and the gap.
        std::uniform_int_distribution<size_t> pick(0, passage.cells.size() - 1);
        std::vector<int32_t> price = passage.price;
        for (int step = 0; step < 6; ++step) {
            CellFlow::Snapshot before;
            going.save(before, value);
            for (int k = 0; k < 3; ++k) {
                const size_t v = pick(random);
                if (price[v] >= CellFlow::kUnlimited && (passage.from[v] || passage.to[v])) continue;
                price[v] = k == 2 && step % 2 ? CellFlow::kUnlimited : 0;
            }
            for (size_t v = 0; v < price.size(); ++v) going.capacity[v] = price[v];
            const int32_t restored = going.restore(before);
            ASSERT_EQ(restored, value);
            const int32_t fitted = going.fitCapacities(restored);
            ASSERT_GE(fitted, 0) << "round " << round << ", step " << step;
            ASSERT_LE(fitted, value);
            takenOff += fitted < value;
            value = going.resume(fitted, CellFlow::kUnlimited - 1);

            CellFlow fresh;
            passage.load(fresh);
            for (size_t v = 0; v < price.size(); ++v) fresh.capacity[v] = price[v];
            const int32_t expected = fresh.run(CellFlow::kUnlimited - 1);
            ASSERT_EQ(value, expected) << "round " << round << ", step " << step;
            if (expected >= CellFlow::kUnlimited) break;
            // The cut nearest the source is the same for every maximum flow.
            std::vector<uint8_t> sideGoing, sideFresh;
            going.sides(sideGoing);
            fresh.sides(sideFresh);
            ASSERT_EQ(sideGoing, sideFresh) << "round " << round << ", step " << step;
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000);
    EXPECT_GT(takenOff, 300);  // most steps closed cells the flow ran through
}

TEST(CellFlow, ALimitStopsTheFlowOnceItPassesAndAFlowGoingOnStopsThereToo) {
    // Three rows of price-1 cells between a source and a sink column: a cut of 3.
    const int32_t w = 5, h = 3;
    std::vector<int32_t> cells;
    for (int32_t c = 0; c < w * h; ++c) cells.push_back(c);
    CellFlow flow;
    flow.reset(w, h, cells);
    for (int32_t c = 0; c < w * h; ++c) {
        flow.capacity[(size_t)c] = c % w == 0 || c % w == w - 1 ? CellFlow::kUnlimited : 1;
        flow.fromSource[(size_t)c] = c % w == 0;
        flow.toSink[(size_t)c] = c % w == w - 1;
    }
    EXPECT_EQ(flow.run(CellFlow::kUnlimited - 1), 3);
    EXPECT_GT(flow.run(1), 1);
    EXPECT_LE(flow.run(1), 3);
    CellFlow::Snapshot whole;
    flow.run(CellFlow::kUnlimited - 1);
    flow.save(whole, 3);
    // Close the middle column but one row: one unit is left, found at once.
    flow.capacity[2] = flow.capacity[7] = 0;
    const int32_t fitted = flow.fitCapacities(flow.restore(whole));
    EXPECT_EQ(fitted, 1);
    EXPECT_EQ(flow.resume(fitted, CellFlow::kUnlimited - 1), 1);
    // A cell without limit across the last row: no cut is left.
    flow.capacity[11] = flow.capacity[12] = flow.capacity[13] = CellFlow::kUnlimited;
    EXPECT_EQ(flow.resume(1, CellFlow::kUnlimited - 1), CellFlow::kUnlimited);
}

}  // namespace
