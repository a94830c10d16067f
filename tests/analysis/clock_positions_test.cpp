// Clock labels of start locations: sectors around the playable centre and
// the switch to ordinals when two share a position.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/analysis_steps.h"
#include "tests/analysis/grid_fixture.h"

namespace {

/// A 100 x 100 playable area starting at (20, 10): its centre is (70, 60).
std::unique_ptr<MapAnalysis> emptyArea() { return makeArea(100, 100, 20, 10); }

void addAtAngle(MapAnalysis& map, double degrees, float radius = 40.0f) {
    const double r = degrees * 3.14159265358979 / 180.0;
    addStart(map, 70.0f + (float)(radius * std::cos(r)), 60.0f + (float)(radius * std::sin(r)));
}

}  // namespace

TEST(ClockPositions, EachSectorGetsItsLabel) {
    struct Case {
        double degrees;
        const char* label;
    };
    const Case cases[] = {
        {0.0, "3 o'clock"},    {14.0, "3 o'clock"},  {16.0, "2 o'clock"},   {60.0, "1 o'clock"},
        {90.0, "12 o'clock"},  {120.0, "11 o'clock"}, {150.0, "10 o'clock"}, {170.0, "9 o'clock"},
        {-170.0, "9 o'clock"}, {-150.0, "8 o'clock"}, {-120.0, "7 o'clock"}, {-90.0, "6 o'clock"},
        {-60.0, "5 o'clock"},  {-30.0, "4 o'clock"},  {-16.0, "4 o'clock"},  {-14.0, "3 o'clock"},
    };
    for (const Case& c : cases) {
        auto map = emptyArea();
        addAtAngle(*map, c.degrees);
        assignClockPositions(*map);
        EXPECT_STREQ(map->startLocations[0].label, c.label) << c.degrees << " degrees";
    }
}

TEST(ClockPositions, CentreUsesIntegerHalvesOfThePointCountsAndZeroAngleIsThreeOClock) {
    // 101 points wide from left 20: the centre column is 20 + 50 = 70.
    auto map = makeArea(100, 100, 20, 10);
    addStart(*map, 70.0f, 60.0f);   // on the centre: atan2(0, 0) = 0
    addStart(*map, 70.0f, 61.0f);   // straight north, however close
    addStart(*map, 70.0f, 59.0f);   // straight south
    assignClockPositions(*map);
    EXPECT_STREQ(map->startLocations[0].label, "3 o'clock");
    EXPECT_STREQ(map->startLocations[1].label, "12 o'clock");
    EXPECT_STREQ(map->startLocations[2].label, "6 o'clock");
}

TEST(ClockPositions, DistinctSectorsKeepClockLabelsEvenWhenClose) {
    auto map = emptyArea();
    addAtAngle(*map, 44.0);
    addAtAngle(*map, 46.0);
    addAtAngle(*map, -90.0);
    addAtAngle(*map, 180.0);
    assignClockPositions(*map);
    EXPECT_STREQ(map->startLocations[0].label, "2 o'clock");
    EXPECT_STREQ(map->startLocations[1].label, "1 o'clock");
    EXPECT_STREQ(map->startLocations[2].label, "6 o'clock");
    EXPECT_STREQ(map->startLocations[3].label, "9 o'clock");
}

TEST(ClockPositions, SharedPositionNumbersEveryStartLocation) {
    struct Case {
        const char* name;
        std::vector<double> degrees;
    };
    // The two halves of the 9 o'clock sector count as one position.
    const Case cases[] = {
        {"both halves of 9 o'clock", {90.0, 170.0, -170.0}},
        {"same sector", {100.0, 80.0, 0.0}},
    };
    for (const Case& c : cases) {
        auto map = emptyArea();
        for (double d : c.degrees) addAtAngle(*map, d);
        assignClockPositions(*map);
        EXPECT_STREQ(map->startLocations[0].label, "1") << c.name;
        EXPECT_STREQ(map->startLocations[1].label, "2") << c.name;
        EXPECT_STREQ(map->startLocations[2].label, "3") << c.name;
    }
}
