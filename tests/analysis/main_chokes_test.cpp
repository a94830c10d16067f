// Main chokes: the walk along the first half of the ground path, agreement
// of the candidates, and start locations that cannot be measured.
#include <gtest/gtest.h>

#include "analysis/analysis_steps.h"
#include "tests/analysis/grid_fixture.h"

namespace {

/// Two 20 x 21 rooms joined by a corridor three cells across (rows 9 to 11,
/// columns 20 to `corridorEnd`), the second room beyond it.
std::vector<std::string> roomsAndCorridor(int32_t corridorEnd) {
    auto rows = filledRows(60, 21, '#');
    fillRect(rows, 0, 0, 19, 20, '.');
    fillRect(rows, 20, 9, corridorEnd, 11, '.');
    fillRect(rows, corridorEnd + 1, 0, 59, 20, '.');
    return rows;
}

std::string runDetector(MapAnalysis& map) {
    assignClockPositions(map);
    testing::internal::CaptureStderr();
    detectMainChokes(map);
    return testing::internal::GetCapturedStderr();
}

}  // namespace

TEST(MainChokes, CorridorCandidateIsTheLastNarrowNodeBeforeWideningOrHalfway) {
    {
        // Corridor columns 20..29, total 39: the walk from A leaves it at column
        // 30, where the ground widens again, so the last corridor node counts;
        // from B it enters at 29 and stops there at the halfway point.
        auto map = makeGrid(roomsAndCorridor(29));
        addStart(*map, 10.5f, 10.5f);
        addStart(*map, 49.5f, 10.5f);
        EXPECT_EQ(runDetector(*map), "");
        EXPECT_FLOAT_EQ(map->startLocations[0].mainChoke.x, 29.5f);
        EXPECT_FLOAT_EQ(map->startLocations[0].mainChoke.y, 10.5f);
        EXPECT_FLOAT_EQ(map->startLocations[1].mainChoke.x, 29.5f);
    }
    {
        // Corridor columns 20..35, total 37: the walk from A stops at the halfway
        // point inside the corridor (column 29); from B it runs from 35 down to 28.
        auto map = makeGrid(roomsAndCorridor(35));
        addStart(*map, 10.5f, 10.5f);
        addStart(*map, 47.5f, 10.5f);
        EXPECT_EQ(runDetector(*map), "");
        EXPECT_FLOAT_EQ(map->startLocations[0].mainChoke.x, 29.5f);
        EXPECT_FLOAT_EQ(map->startLocations[1].mainChoke.x, 28.5f);
        EXPECT_FLOAT_EQ(map->startLocations[1].mainChoke.y, 10.5f);
    }
}

TEST(MainChokes, ThresholdComesFromTheConfiguration) {
    // Width 4 in the corridor: with a threshold of 4 nothing is narrower.
    auto map = makeGrid(roomsAndCorridor(29));
    map->mapConfig.constants.floatConstants["chokeDetectionThreshold"] = 4.0f;
    addStart(*map, 10.5f, 10.5f);
    addStart(*map, 49.5f, 10.5f);
    runDetector(*map);
    // No choke: the marker 1000 cells below and left of the other start
    // location, taken as the centre of its cell (truncated toward zero).
    EXPECT_FLOAT_EQ(map->startLocations[0].mainChoke.x, -949.5f);  // cell of -950.5 is -950
    EXPECT_FLOAT_EQ(map->startLocations[0].mainChoke.y, -988.5f);
}

TEST(MainChokes, OpenGroundGivesTheMarkerWithoutWarning) {
    auto map = makeGrid(filledRows(60, 40, '.'));
    addStart(*map, 10.5f, 20.5f);
    addStart(*map, 50.5f, 20.5f);
    EXPECT_EQ(runDetector(*map), "");
    EXPECT_LT(map->startLocations[0].mainChoke.x, 0.0f);
    EXPECT_FLOAT_EQ(map->startLocations[0].mainChoke.x, -948.5f);  // from 50.5 - 1000
    EXPECT_FLOAT_EQ(map->startLocations[1].mainChoke.x, -988.5f);  // from 10.5 - 1000
}

TEST(MainChokes, DisagreeingCandidatesWarnAndGiveNone) {
    // A's room has two exits far apart: east to B, north to C.
    auto rows = filledRows(60, 60, '#');
    fillRect(rows, 0, 0, 19, 19, '.');   // A's room
    fillRect(rows, 20, 9, 29, 11, '.');  // east corridor
    fillRect(rows, 30, 0, 59, 19, '.');  // B's room
    fillRect(rows, 9, 20, 11, 29, '.');  // north corridor
    fillRect(rows, 0, 30, 19, 59, '.');  // C's room
    auto map = makeGrid(rows);
    addStart(*map, 10.5f, 10.5f);
    addStart(*map, 45.5f, 10.5f);
    addStart(*map, 10.5f, 45.5f);
    const std::string err = runDetector(*map);
    const std::string expected =
        std::string("Warning: Could not locate main choke for start location ") + map->startLocations[0].label + ".\n";
    EXPECT_NE(err.find(expected), std::string::npos) << err;
    EXPECT_FLOAT_EQ(map->startLocations[0].mainChoke.x, -1.0f);
    EXPECT_FLOAT_EQ(map->startLocations[0].mainChoke.y, -1.0f);
}

TEST(MainChokes, AgreeingCandidatesAreAveraged) {
    // A's room has two corridors six rows apart, one to B's room and one to
    // C's: each opponent alone gives a different candidate, both together
    // agree (within 7 cells) and give exactly the mean of the two.
    auto rows = filledRows(60, 21, '#');
    fillRect(rows, 0, 0, 19, 20, '.');   // A's room
    fillRect(rows, 20, 4, 29, 6, '.');   // corridor to B
    fillRect(rows, 20, 12, 29, 14, '.');  // corridor to C
    fillRect(rows, 30, 0, 59, 8, '.');   // B's room
    fillRect(rows, 30, 10, 59, 20, '.');  // C's room
    auto chokeOfA = [&](std::vector<std::pair<float, float>> others) {
        auto map = makeGrid(rows);
        addStart(*map, 10.5f, 10.5f);
        for (const auto& o : others) addStart(*map, o.first, o.second);
        runDetector(*map);  // B and C may disagree about their own chokes; only A's matters here
        return map->startLocations[0].mainChoke;
    };
    const MapPoint towardB = chokeOfA({{45.5f, 4.5f}});
    const MapPoint towardC = chokeOfA({{45.5f, 16.5f}});
    const MapPoint both = chokeOfA({{45.5f, 4.5f}, {45.5f, 16.5f}});
    ASSERT_GT(towardB.x, 0.0f);
    ASSERT_GT(towardC.x, 0.0f);
    EXPECT_NE(towardB.y, towardC.y) << "the corridors must give different candidates";
    EXPECT_FLOAT_EQ(both.x, (towardB.x + towardC.x) / 2.0f);
    EXPECT_FLOAT_EQ(both.y, (towardB.y + towardC.y) / 2.0f);
}

TEST(MainChokes, UnpathableStartLocationWarnsAndHasNoChoke) {
    auto rows = roomsAndCorridor(29);
    fillRect(rows, 5, 5, 5, 5, '#');
    auto map = makeGrid(rows);
    addStart(*map, 5.5f, 5.5f);    // on the blocked cell
    addStart(*map, 49.5f, 10.5f);
    addStart(*map, 10.5f, 10.5f);
    const std::string err = runDetector(*map);
    const std::string expected =
        std::string("Warning: Start location ") + map->startLocations[0].label + " is in an unpathable cell.\n";
    EXPECT_NE(err.find(expected), std::string::npos) << err;
    EXPECT_FLOAT_EQ(map->startLocations[0].mainChoke.x, -1.0f);
    // The others measure only each other: one candidate each, no disagreement.
    EXPECT_FLOAT_EQ(map->startLocations[2].mainChoke.x, 29.5f);
    EXPECT_FLOAT_EQ(map->startLocations[1].mainChoke.x, 29.5f);
}

TEST(MainChokes, NoCandidateGivesNone) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
    };
    auto walled = filledRows(30, 10, '.');
    fillRect(walled, 15, 0, 15, 9, '#');
    const Case cases[] = {{"single start location", filledRows(30, 10, '.')}, {"unreachable other", walled}};
    for (const Case& c : cases) {
        auto map = makeGrid(c.rows);
        addStart(*map, 5.5f, 5.5f);
        if (std::string(c.name) != "single start location") addStart(*map, 25.5f, 5.5f);
        EXPECT_EQ(runDetector(*map), "") << c.name;
        EXPECT_FLOAT_EQ(map->startLocations[0].mainChoke.x, -1.0f) << c.name;
        EXPECT_FLOAT_EQ(map->startLocations[0].mainChoke.y, -1.0f) << c.name;
    }
}
