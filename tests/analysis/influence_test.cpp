// Influence shares, the travel cost with its fallback, and the ranking of
// main, natural and third bases.
#include <gtest/gtest.h>

#include "analysis/analysis_steps.h"
#include "tests/analysis/grid_fixture.h"

TEST(Influence, OwnBaseIsFullyHeldAndTheMiddleBaseIsShared) {
    auto map = makeGrid(filledRows(60, 20, '.'));
    addStart(*map, 10.5f, 10.5f);
    addStart(*map, 50.5f, 10.5f);
    map->bases.push_back(baseAt(10.5f, 10.5f));  // on the first start location
    map->bases.push_back(baseAt(30.5f, 10.5f));  // exactly between them in every distance
    // The steps build on each other: findBaseAccess comes before the costs to bases are taken, and
    // computeInfluence fills the influence that rankBases reads.
    findBaseAccess(*map);
    computeInfluence(*map);
    const Base& own = map->bases[0];
    // shares[a][b] is a's share against b and grows with b's cost: start location 0 stands on the
    // base at cost 0, so it takes 100 and leaves 0 to the other.
    EXPECT_FLOAT_EQ(own.shares[0][1], 100.0f);
    EXPECT_FLOAT_EQ(own.shares[1][0], 0.0f);
    EXPECT_FLOAT_EQ(own.influence[0], 100.0f);
    EXPECT_FLOAT_EQ(own.influence[1], 0.0f);
    EXPECT_FLOAT_EQ(map->bases[1].influence[0], 50.0f);
    EXPECT_FLOAT_EQ(map->bases[1].influence[1], 50.0f);

    rankBases(*map);
    EXPECT_EQ(map->startLocations[0].mainBase, 0);
    // A base may be ranked for more than one start location: base 1 is the natural of the first
    // and the main of the second.
    EXPECT_EQ(map->startLocations[0].naturalBase, 1);
    EXPECT_EQ(map->startLocations[1].mainBase, 1);  // 50 reaches the minimum of 47; 0 does not
    EXPECT_EQ(map->startLocations[1].naturalBase, -1);
}

TEST(Influence, InfluenceAveragesTheSharesAgainstEveryOtherStartLocation) {
    auto map = makeGrid(filledRows(60, 20, '.'));
    addStart(*map, 10.5f, 10.5f);
    addStart(*map, 50.5f, 10.5f);
    addStart(*map, 30.5f, 10.5f);
    map->bases.push_back(baseAt(10.5f, 10.5f));
    findBaseAccess(*map);
    computeInfluence(*map);
    const Base& b = map->bases[0];
    EXPECT_FLOAT_EQ(b.influence[0], 100.0f);
    // Here 0 against the first and about 33.3 against the third average to about 16.7; a start
    // location has no share against itself, hence the divisor 2.
    EXPECT_FLOAT_EQ(b.influence[1], (b.shares[1][0] + b.shares[1][2]) / 2.0f);
    // 40 away against 20 away: a third of the pair's total cost.
    EXPECT_NEAR(b.shares[1][2], 100.0f / 3.0f, 1e-3);
}

TEST(Influence, SingleStartLocationHasNoInfluenceAndNoBases) {
    auto map = makeGrid(filledRows(20, 20, '.'));
    addStart(*map, 10.5f, 10.5f);
    map->bases.push_back(baseAt(10.5f, 10.5f));
    findBaseAccess(*map);
    computeInfluence(*map);
    rankBases(*map);
    // With no opponent there are no shares to average, so influence is 0 even for the base it
    // stands on. That is below the minimum of 47, so all three ranks stay -1.
    EXPECT_FLOAT_EQ(map->bases[0].influence[0], 0.0f);
    EXPECT_EQ(map->startLocations[0].mainBase, -1);
    EXPECT_EQ(map->startLocations[0].naturalBase, -1);
    EXPECT_EQ(map->startLocations[0].thirdBase, -1);
}

TEST(Influence, CutOffTargetsCostTheGridPointCountsAsDistance) {
    // Destructible rocks across the whole map block both ground and cliff walking.
    auto rows = filledRows(30, 10, '.');
    fillRect(rows, 15, 0, 15, 9, 'x');
    auto map = makeGrid(rows);
    addStart(*map, 5.5f, 5.5f);
    const MapPoint beyond = MapPoint::fromMap(25.5f, 5.5f);
    const MapPoint near = MapPoint::fromMap(9.5f, 5.5f);
    // fallback 31 + 11 = 42: 0.7 * 42 + 0.1 * 42 + 0.2 * 20
    EXPECT_NEAR(influenceCost(*map, map->startLocations[0], nullptr, &beyond), 37.6f, 1e-4);
    // No fallback applies on the near side: all three distances are 4, and the weights 0.7, 0.1
    // and 0.2 add up to 1.
    EXPECT_NEAR(influenceCost(*map, map->startLocations[0], nullptr, &near), 4.0f, 1e-5);

    map->bases.push_back(baseAt(25.5f, 5.5f));
    findBaseAccess(*map);
    EXPECT_NEAR(influenceCost(*map, map->startLocations[0], &map->bases[0], nullptr), 37.6f, 1e-4);
}

TEST(InfluenceDeathTest, ExactlyOneTargetMustBeGiven) {
    auto map = makeGrid(filledRows(10, 10, '.'));
    addStart(*map, 5.5f, 5.5f);
    map->bases.push_back(baseAt(5.5f, 5.5f));
    const MapPoint p = MapPoint::fromMap(2.5f, 2.5f);
    // EXPECT_EXIT runs the call in a child process, so the exit does not end the test run; the
    // message is matched against the child's stderr.
    EXPECT_EXIT(influenceCost(*map, map->startLocations[0], nullptr, nullptr), testing::ExitedWithCode(255),
                "Only a base or point should be non-null.");
    EXPECT_EXIT(influenceCost(*map, map->startLocations[0], &map->bases[0], &p), testing::ExitedWithCode(255),
                "Only a base or point should be non-null.");
}

TEST(RankBases, ThreeHighestAboveTheMinimumAndTiesToTheEarlierBase) {
    struct Case {
        std::vector<float> influence;
        int32_t main, natural, third;
    };
    // In {10, 90, 95, 80, 85} the late 85 still displaces 80 as third, giving bases 2, 1 and 4. In
    // {40, 46.9, 47} only 47 reaches the minimum, so the other ranks stay -1.
    const Case cases[] = {
        {{90, 60, 60, 50}, 0, 1, 2},
        {{50, 60, 90}, 2, 1, 0},
        {{60, 60, 60, 60}, 0, 1, 2},
        {{10, 90, 95, 80, 85}, 2, 1, 4},
        {{40, 46.9f, 47}, 2, -1, -1},
        {{}, -1, -1, -1},
    };
    for (const Case& c : cases) {
        auto map = makeGrid(filledRows(4, 4, '.'));
        addStart(*map, 1.5f, 1.5f);
        for (float v : c.influence) {
            Base b = baseAt(1.5f, 1.5f);
            // One entry serves the single start location. It is set by hand and computeInfluence
            // is not called, which would give 0 without an opponent.
            b.influence = {v};
            map->bases.push_back(b);
        }
        rankBases(*map);
        const StartLocation& s = map->startLocations[0];
        EXPECT_EQ(s.mainBase, c.main) << testing::PrintToString(c.influence);
        EXPECT_EQ(s.naturalBase, c.natural) << testing::PrintToString(c.influence);
        EXPECT_EQ(s.thirdBase, c.third) << testing::PrintToString(c.influence);
    }
}
