// Blink and siege scores: the worked cases, the cache, and the fast scoring
// against a plain, literal scoring on random grids.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>

#include "literal_crossing_score.h"
#include "render/crossing_counts.h"
#include "render/overlay_map.h"
#include "view_fixture.h"

namespace {

using literal::referenceScore;

void closeGround(MapAnalysis& a, int x, int y) {
    a.cellFlags[MapAnalysis::cellTypeIndex(x, y, a.gridWidth, GroundNoDestructibles)] = 0;
    a.cellFlags[MapAnalysis::cellTypeIndex(x, y, a.gridWidth, GroundNoResources)] = 0;
}

TEST(CrossingScore, ClosedCellsAndGridsWithoutStandableGroundScoreZero) {
    MapAnalysis a = makeViewAnalysis(30, 30);
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 30; ++y) {
            ASSERT_EQ(crossingScore(a, x, y, 0, 8), 0.0f);
            ASSERT_EQ(crossingScore(a, x, y, 10, 13), 0.0f);
        }
    openAll(a);
    for (int y = 0; y < 30; ++y) closeGround(a, 15, y);
    EXPECT_EQ(crossingScore(a, 15, 10, 0, 8), 0.0f);   // on the wall itself
    EXPECT_EQ(crossingScore(a, -1, 10, 0, 8), 0.0f);   // outside the grid
    EXPECT_EQ(crossingScore(a, 30, 10, 10, 13), 0.0f);
}

TEST(CrossingScore, WallAcrossTheGridCountsEveryTargetBeyondIt) {
    MapAnalysis a = makeViewAnalysis(40, 40);
    openAll(a);
    for (int y = 0; y < 40; ++y) closeGround(a, 20, y);
    for (auto [shortest, longest] : {std::pair{0, 8}, std::pair{10, 13}}) {
        const int x = 19, y = 20;
        int expected = 0;
        for (int dx = -longest; dx <= longest; ++dx)
            for (int dy = -longest; dy <= longest; ++dy) {
                float dist = (float)std::sqrt((double)(dx * dx + dy * dy));
                if (x + dx > 20 && std::abs(dx) > 2 && std::abs(dy) > 2 && dist >= shortest &&
                    std::floor(dist) <= longest)
                    expected += 2;
            }
        EXPECT_GT(expected, 0);
        EXPECT_EQ(crossingScore(a, x, y, shortest, longest), (float)expected) << longest;
    }
}

TEST(CrossingScore, SingleClosedCellIsWalkedAround) {
    MapAnalysis a = makeViewAnalysis(32, 32);
    openAll(a);
    closeGround(a, 16, 16);
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 32; ++y) {
            ASSERT_EQ(crossingScore(a, x, y, 0, 8), 0.0f) << x << "," << y;
            ASSERT_EQ(crossingScore(a, x, y, 10, 13), 0.0f) << x << "," << y;
        }
}

// The cell (2, 2) is boxed in by a closed row and column; only one target is
// standable, so the score says whether that target counts.
TEST(CrossingScore, RangeLimits) {
    struct Case {
        int dx, dy, shortest, longest;
        float expected;
    } cases[] = {
        {5, 0, 0, 8, 0.0f},     // straight along a row: never a target
        {0, 7, 0, 8, 0.0f},     // straight along a column
        {4, 4, 0, 8, 2.0f},     // blink across the corner
        {6, 6, 0, 8, 2.0f},     // 8.49, floor 8: the far edge of blink range
        {6, 7, 0, 8, 0.0f},     // 9.22, floor 9: beyond it
        {7, 7, 10, 13, 0.0f},   // 9.90: shorter than siege range
        {9, 9, 10, 13, 2.0f},   // 12.73
        {10, 9, 10, 13, 2.0f},  // 13.45, floor 13
        {13, 13, 10, 13, 0.0f}, // 18.38
    };
    for (const Case& c : cases) {
        MapAnalysis a = makeViewAnalysis(20, 20);
        openAll(a);
        for (int i = 0; i < 20; ++i) {
            closeGround(a, 3, i);
            closeGround(a, i, 3);
        }
        for (int x = 0; x < 20; ++x)
            for (int y = 0; y < 20; ++y)
                if (!(x == 2 && y == 2) && !(x == 2 + c.dx && y == 2 + c.dy))
                    a.cellFlags[MapAnalysis::cellTypeIndex(x, y, 20, GroundNoDestructibles)] = 0;
        EXPECT_EQ(crossingScore(a, 2, 2, c.shortest, c.longest), c.expected) << c.dx << "," << c.dy;
        EXPECT_EQ(referenceScore(a, 2, 2, c.shortest, c.longest), c.expected) << c.dx << "," << c.dy;
    }
}

// Random grids: mixed noise, blobs and walls, with the two flags closed
// independently (resources close only GroundNoResources' neighbours, cliffs both).
void randomGrid(MapAnalysis& a, std::mt19937& rng, double density) {
    std::uniform_real_distribution<double> u(0.0, 1.0);
    openAll(a);
    for (int x = 0; x < a.gridWidth; ++x)
        for (int y = 0; y < a.gridHeight; ++y) {
            double r = u(rng);
            if (r < density)
                closeGround(a, x, y);
            else if (r < density * 1.3)
                a.cellFlags[MapAnalysis::cellTypeIndex(x, y, a.gridWidth, GroundNoResources)] = 0;
            else if (r < density * 1.5)
                a.cellFlags[MapAnalysis::cellTypeIndex(x, y, a.gridWidth, GroundNoDestructibles)] = 0;
        }
    std::uniform_int_distribution<int> px(0, a.gridWidth - 1), py(0, a.gridHeight - 1);
    for (int wall = 0; wall < 3; ++wall) {
        int x0 = px(rng), y0 = py(rng), x1 = px(rng), y1 = py(rng);
        int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0)) + 1;
        for (int s = 0; s < steps; ++s)
            closeGround(a, x0 + (x1 - x0) * s / steps, y0 + (y1 - y0) * s / steps);
    }
}

TEST(CrossingScore, FastScoresEqualTheLiteralDefinitionOnRandomGrids) {
    std::mt19937 rng(20240611);
    int nonZero = 0;
    for (int round = 0; round < 8; ++round) {
        // Widths past 64 and 128 put a row's start cells into two or three words.
        std::uniform_int_distribution<int> width(24, 150), height(20, 36);
        MapAnalysis a = makeViewAnalysis(width(rng), height(rng));
        randomGrid(a, rng, 0.02 + 0.05 * round);
        for (int mode : {1, 2}) {
            int shortest = mode == 1 ? 0 : 10, longest = mode == 1 ? 8 : 13;
            buildOverlayMap(a, mode);
            for (int x = 0; x < a.gridWidth; ++x)
                for (int y = 0; y < a.gridHeight; ++y) {
                    float expected = referenceScore(a, x, y, shortest, longest);
                    nonZero += expected != 0.0f;
                    ASSERT_EQ(crossingScore(a, x, y, shortest, longest), expected)
                        << "round " << round << " mode " << mode << " cell " << x << "," << y;
                    ASSERT_EQ(overlayMap[(size_t)y * a.gridWidth + x], expected)
                        << "round " << round << " mode " << mode << " cell " << x << "," << y;
                }
        }
    }
    EXPECT_GT(nonZero, 1000);  // the grids did exercise the counting paths
}

// Wider than the whole-grid counting covers: the cell-by-cell walks build it.
TEST(CrossingScore, GridsWiderThan256CellsAreScoredCellByCell) {
    std::mt19937 rng(7);
    MapAnalysis a = makeViewAnalysis(StepPattern::kMaxGridSide + 1, 20);
    randomGrid(a, rng, 0.15);
    std::vector<int32_t> counts;
    EXPECT_FALSE(countCrossings(a, 0, 8, counts));
    MapAnalysis narrow = makeViewAnalysis(StepPattern::kMaxGridSide, 20);
    EXPECT_TRUE(countCrossings(narrow, 10, StepPattern::kMaxSteps, counts));
    EXPECT_FALSE(countCrossings(narrow, 10, StepPattern::kMaxSteps + 1, counts));  // longer walks than a pattern holds
    for (int mode : {1, 2}) {
        buildOverlayMap(a, mode);
        int marked = 0;
        for (int x = 0; x < a.gridWidth; ++x)
            for (int y = 0; y < a.gridHeight; ++y) {
                float expected = referenceScore(a, x, y, mode == 1 ? 0 : 10, mode == 1 ? 8 : 13);
                marked += expected != 0.0f;
                ASSERT_EQ(overlayMap[(size_t)y * a.gridWidth + x], expected) << "mode " << mode << " cell " << x << "," << y;
            }
        EXPECT_GT(marked, 0) << "mode " << mode;
    }
}

TEST(OverlayCache, RebuiltForAnotherModeAndAnotherAnalysisEvenAtTheSameAddress) {
    MapAnalysis a = makeViewAnalysis(30, 30);
    openAll(a);
    for (int y = 0; y < 30; ++y) closeGround(a, 15, y);
    ensureOverlayMap(a, 1);
    EXPECT_EQ(overlayMapMode, 1);
    EXPECT_EQ(overlayMapAnalysis, &a);
    EXPECT_EQ(overlayMap[(size_t)10 * 30 + 14], crossingScore(a, 14, 10, 0, 8));

    ensureOverlayMap(a, 2);
    EXPECT_EQ(overlayMapMode, 2);
    EXPECT_EQ(overlayMap[(size_t)10 * 30 + 14], crossingScore(a, 14, 10, 10, 13));

    // Kept while nothing changes, even when the array is edited from outside.
    overlayMap[0] = 99.0f;
    ensureOverlayMap(a, 2);
    EXPECT_EQ(overlayMap[0], 99.0f);

    // A new analysis at the same address, with different ground (a new map loaded in its place).
    MapAnalysis replacement = makeViewAnalysis(30, 30);
    openAll(replacement);
    a = std::move(replacement);
    ensureOverlayMap(a, 2);
    EXPECT_EQ(overlayMapAnalysis, &a);
    EXPECT_EQ(overlayMap[(size_t)10 * 30 + 14], 0.0f);

    MapAnalysis b = makeViewAnalysis(12, 9);
    ensureOverlayMap(b, 2);
    EXPECT_EQ(overlayMapAnalysis, &b);
    EXPECT_EQ(overlayMap.size(), (size_t)12 * 9);
}

}  // namespace
