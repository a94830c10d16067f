// Shortest-path fields and distance queries on small grids: exact step
// lengths, caching per source and type, predecessors, base access distances.
#include <gtest/gtest.h>

#include <random>

#include "paths/shortest_paths.h"
#include "small_grid.h"

namespace {

// The diagonal and the knight step, taken from the table the search itself adds up. Retyped
// decimals could differ in the last bit and break the exact comparisons below.
const float kSqrt2 = stepCost[4];
const float kSqrt5 = stepCost[8];

// The rows are written as seen, top row first, so y = 0 is the last string. x counts from the
// left, '#' is blocked and '.' is open.
struct DistanceCase {
    const char* name;
    std::vector<std::string> rows;
    int fromX, fromY, toX, toY;
    float expected;
};

TEST(Distance, SmallGridsGiveExactStepSums) {
    // The way around the wall goes up (1), diagonally over the top (two root-2 steps) and down
    // (1), about 4.83. Its brackets repeat the order in which a search adds the steps, since float
    // sums depend on it. A blocked gate turns the knight step of about 2.236 into a straight and a
    // diagonal step, about 2.414.
    const DistanceCase cases[] = {
        {"straight run of five", {"....."}, 0, 0, 4, 0, 4.0f},
        {"corner contact only", {"#.", ".#"}, 0, 0, 1, 1, kSqrt2},
        {"open knight step", {"..", "..", ".."}, 0, 0, 1, 2, kSqrt5},
        {"knight with a blocked gate", {"..", ".#", ".."}, 0, 0, 1, 2, 1.0f + kSqrt2},
        {"knight with the other gate blocked", {"..", "#.", ".."}, 0, 0, 1, 2, 1.0f + kSqrt2},
        {"around a wall", {"...", ".#.", ".#."}, 0, 0, 2, 0, 1.0f + (kSqrt2 + (kSqrt2 + 1.0f))},
        {"same cell", {"..."}, 1, 0, 1, 0, 0.0f},
        {"unconnected", {".#."}, 0, 0, 2, 0, kUnreachable},
        {"target blocked", {"..#"}, 0, 0, 2, 0, kUnreachable},
        {"target outside", {"..."}, 0, 0, 3, 0, kUnreachable},
        {"source outside", {"..."}, -1, 0, 1, 0, kUnreachable},
    };
    for (const DistanceCase& c : cases) {
        auto map = makeGrid(c.rows);
        buildPathGraphs(*map);
        float d = pointDistance(*map, MapPoint::fromGridCell(c.fromX, c.fromY), MapPoint::fromGridCell(c.toX, c.toY),
                                Ground);
        EXPECT_EQ(d, c.expected) << c.name;
        // Each search has to leave the shared queue empty, also when the target cannot be reached,
        // because the next search ends the program if it finds anything in it.
        EXPECT_EQ(map->queue.count, 0) << c.name;
    }
}

TEST(Distance, FieldsAreCachedPerSourceAndNeverMixedBetweenTypes) {
    // The middle cell is open for Ground only.
    auto map = makeGrid({"..g.."});
    buildPathGraphs(*map);
    const MapPoint a = MapPoint::fromGridCell(0, 0), b = MapPoint::fromGridCell(4, 0), c = MapPoint::fromGridCell(3, 0);
    EXPECT_EQ(pointDistance(*map, a, b, Ground), 4.0f);
    ASSERT_EQ(map->pathFields[Ground].size(), 1u);
    // Kept to check below that adding a second field does not move the first one in memory.
    const PathField* first = &map->pathFields[Ground][0];
    EXPECT_TRUE(map->nodeAt(a, Ground)->fieldReady);

    EXPECT_EQ(pointDistance(*map, a, c, Ground), 3.0f);
    EXPECT_EQ(pointDistance(*map, a, b, Ground), 4.0f);
    EXPECT_EQ(map->pathFields[Ground].size(), 1u) << "a cached source must not search again";
    // The way back has the same length but another source, so it needs a field of its own: fields
    // belong to a source, not to a pair of points.
    EXPECT_EQ(pointDistance(*map, b, a, Ground), 4.0f);
    EXPECT_EQ(map->pathFields[Ground].size(), 2u);
    EXPECT_EQ(&map->pathFields[Ground][0], first) << "cached fields must stay where they are";

    // For this type the middle cell is closed. The search still stores its field, and the Ground
    // fields stay as they were.
    EXPECT_EQ(pointDistance(*map, a, b, CWalk), kUnreachable);
    EXPECT_EQ(map->pathFields[CWalk].size(), 1u);
    EXPECT_EQ(map->pathFields[Ground].size(), 2u);
    // The flag belongs to one node of one type. The same cell in a type nobody asked about must
    // not look searched.
    EXPECT_FALSE(map->nodeAt(a, GroundNoResources)->fieldReady);
}

TEST(Distance, PredecessorsTraceAShortestPathBackToTheSource) {
    std::mt19937 rng(11);
    for (int round = 0; round < 10; ++round) {
        std::vector<std::string> rows(12, std::string(15, '.'));
        // About one cell in four is blocked, which gives detours as well as cells that cannot be
        // reached.
        for (auto& row : rows)
            for (char& c : row)
                if (rng() % 4 == 0) c = '#';
        // The last string is y = 0, so this opens cell (0, 0), the source, which must have a node.
        rows[11][0] = '.';
        auto map = makeGrid(rows);
        buildPathGraphs(*map);
        PathNode& source = *map->nodeAt(0, 0, Ground);
        const PathField& field = fieldFrom(*map, source, Ground);
        const auto& nodes = map->layerNodes[Ground];

        // Reference: relax every link until nothing changes (Bellman-Ford).
        std::vector<float> ref(nodes.size(), kUnreachable);
        ref[(size_t)source.index] = 0.0f;
        for (bool changed = true; changed;) {
            changed = false;
            for (const PathNode& u : nodes)
                for (int k = 0; k < 16; ++k) {
                    const int32_t n = map->neighboursOf(Ground, u.index)[k];
                    // A negative index marks a missing link. Nodes not reached yet spread nothing,
                    // since a step added to kUnreachable is never below kUnreachable. The loop
                    // ends because each change makes a distance smaller.
                    if (n >= 0 && ref[(size_t)n] > stepCost[k] + ref[(size_t)u.index]) {
                        ref[(size_t)n] = stepCost[k] + ref[(size_t)u.index];
                        changed = true;
                    }
                }
        }
        for (const PathNode& v : nodes) {
            // Compared with a small tolerance: equally short paths may add their steps in another
            // order and round differently.
            ASSERT_FLOAT_EQ(field.distance[(size_t)v.index], ref[(size_t)v.index]) << "node " << v.index;
            // The source and the nodes out of reach are where a trace back stops, so neither may
            // name a predecessor.
            if (v.index == source.index || field.distance[(size_t)v.index] > kUnreachableLimit) {
                EXPECT_EQ(field.predecessor[(size_t)v.index], -1);
                continue;
            }
            // The predecessor is a neighbour one step shorter.
            int32_t p = field.predecessor[(size_t)v.index];
            // Asserted, because p is used as an index right after.
            ASSERT_GE(p, 0);
            bool linked = false;
            for (int k = 0; k < 16; ++k)
                if (map->neighboursOf(Ground, p)[k] == v.index) {
                    linked = true;
                    // Exact equality is right here: the stored distance must be this very sum, not
                    // merely one close to it.
                    EXPECT_EQ(field.distance[(size_t)v.index], stepCost[k] + field.distance[(size_t)p]);
                }
            EXPECT_TRUE(linked);
        }
    }
}

TEST(Distance, BaseDistancesGoThroughTheNearestAccessEntry) {
    auto map = makeGrid({"........"});
    buildPathGraphs(*map);
    auto idx = [&](int x) { return map->nodeAt(x, 0, Ground)->index; };
    // The access entries map a node's index to an offset that is added to the distance walked to
    // that node.
    Base base;
    base.access[Ground][idx(7)] = 0.5f;  // 6 + 0.5 from cell 1
    base.access[Ground][idx(5)] = 3.0f;  // 4 + 3.0
    PathNode& n1 = *map->nodeAt(1, 0, Ground);
    // The smallest total wins, not the entry fewest steps away: cell 5 gives 4 + 3.0 = 7.0, cell 7
    // gives 6 + 0.5 = 6.5.
    EXPECT_EQ(nodeToBaseDistance(*map, n1, base, Ground), 6.5f);
    EXPECT_EQ(pointToBaseDistance(*map, MapPoint::fromGridCell(1, 0), base, Ground), 6.5f);

    // The node itself as an access entry counts with its offset alone.
    base.access[Ground][idx(1)] = 7.0f;
    // Standing on an entry is no shortcut by itself: its own total of 0 + 7.0 still loses to 6.5.
    // With an offset of 0.25 it wins.
    EXPECT_EQ(nodeToBaseDistance(*map, n1, base, Ground), 6.5f);
    base.access[Ground][idx(1)] = 0.25f;
    EXPECT_EQ(nodeToBaseDistance(*map, n1, base, Ground), 0.25f);

    EXPECT_EQ(nodeToBaseDistance(*map, n1, base, CWalk), kUnreachable) << "no CWalk access entries";
    // Cell 8 lies just outside the row of eight, so the point has no node to start from.
    EXPECT_EQ(pointToBaseDistance(*map, MapPoint::fromGridCell(8, 0), base, Ground), kUnreachable);
    // All the Ground answers came from the one field of cell 1, although the entries changed in
    // between. The base's offsets are therefore applied at each query and not stored in the field.
    EXPECT_EQ(map->pathFields[Ground].size(), 1u);
}

TEST(DistanceDeathTest, ARunThatFindsTheQueueInUseEndsTheProgram) {
    auto map = makeGrid({"..."});
    buildPathGraphs(*map);
    map->queue.push(0, 1.0f);  // a node left over from somewhere
    // The statement runs in a child process, so the exit does not end the test program. Code 255
    // is what an exit with -1 looks like from outside.
    EXPECT_EXIT(shortestPathField(*map, map->layerNodes[Ground][0], Ground), testing::ExitedWithCode(255),
                "Priority Queue not empty when starting a new shortest paths calculation\\.");
}

}  // namespace
