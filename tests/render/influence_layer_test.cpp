// The Influence layer's per-cell cost is influenceCost to that cell, exactly.
#include <gtest/gtest.h>

#include <random>

#include "analysis/analysis_steps.h"
#include "paths/shortest_paths.h"
#include "render/influence_layer.h"
#include "view_fixture.h"

namespace {

TEST(InfluenceProbe, EqualsInfluenceCostOnEveryCell) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    initStepCost();
    MapAnalysis a = makeViewAnalysis(37, 29);
    // A playable origin away from 0 shifts every cell centre.
    playableLeft = 3;
    playableBottom = 5;
    playableLeftF = 3.0f;
    playableBottomF = 5.0f;
    openAll(a);
    for (int x = 0; x < a.gridWidth; ++x)
        for (int y = 0; y < a.gridHeight; ++y) {
            double r = u(rng);
            if (r < 0.15) a.cellFlags[MapAnalysis::cellTypeIndex(x, y, a.gridWidth, Ground)] = 0;
            if (r < 0.05) a.cellFlags[MapAnalysis::cellTypeIndex(x, y, a.gridWidth, CWalk)] = 0;
        }
    // A region cut off for ground: its cells cost the fallback distance.
    for (int y = 0; y < a.gridHeight; ++y) a.cellFlags[MapAnalysis::cellTypeIndex(30, y, a.gridWidth, Ground)] = 0;
    a.countOpenCells();
    buildPathGraphs(a);
    StartLocation inside, outside;
    inside.location = MapPoint::fromMap(10.3f, 12.8f);
    outside.location = MapPoint::fromMap(1.0f, 1.0f);  // left of the playable area: no node
    a.startLocations = {inside, outside};
    a.mapConfig.constants.floatConstants["influenceWeightAir"] = 0.35f;

    int fallbackCells = 0;
    for (const StartLocation& start : a.startLocations) {
        InfluenceProbe probe(a, start);
        for (int x = 0; x < a.gridWidth; ++x)
            for (int y = 0; y < a.gridHeight; ++y) {
                MapPoint q = MapPoint::fromGridCell(x, y);
                float expected = influenceCost(a, start, nullptr, &q);
                ASSERT_EQ(probe.costAt(x, y), expected) << x << "," << y;
                fallbackCells += x > 30;
            }
    }
    EXPECT_GT(fallbackCells, 0);
    playableLeft = playableBottom = 0;
    playableLeftF = playableBottomF = 0.0f;
}

}  // namespace
