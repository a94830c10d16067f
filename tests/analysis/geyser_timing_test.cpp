// Geyser timing: the offset table, truncation toward zero, and what is left out.
#include <gtest/gtest.h>

#include "analysis/analysis_steps.h"
#include "tests/analysis/grid_fixture.h"

TEST(GeyserTiming, OffsetsFromTheTownHall) {
    struct Case {
        float dx, dyDown;  ///< geyser offset: right of and below the town hall [cells]
        int32_t value;
    };
    const Case cases[] = {
        {7, 2, 1291},     {5, -7, 1377},   {0, 0, -1},      {-4, -7, 1304},  {-4, 7, 1291},  {-5, -7, 1371},
        {4, -7, 1338},    {-6, -6, 1388},  {6, -6, 1320},   {-7, -5, 1320},  {7, -5, 1395},  {-7, 5, 1395},
        {7, 5, 1338},     {-6, 6, 1320},   {6, 6, 1388},    {-5, 7, 1395},   {5, 7, 1320},   {-7, 4, 1291},
        {-7, -4, 1291},   {3, -7, 1291},   {-3, 7, 1291},   {8, 0, -1},      {6, 0, -1},     {7, 6, -1},
        {6.9f, 6.9f, 1388},  // truncated to (6, 6)
        {-7.9f, 0.5f, 1291}, // truncated toward zero to (-7, 0)
    };
    for (const Case& c : cases) {
        auto map = makeGrid(filledRows(4, 4, '.'));
        Base b;
        b.location = MapPoint::fromMap(40.5f, 40.5f);
        // Map y grows upward, so the downward offset is subtracted: dyDown 2 puts the geyser at y
        // 38.5, below the town hall at 40.5.
        addResource(*map, 40.5f + c.dx, 40.5f - c.dyDown, Gas);
        b.baseResources = {0};
        map->bases.push_back(b);
        computeGeyserTiming(*map);
        // An offset without a timing is still recorded, as -1, so the count is 1 for every case;
        // asserting it first keeps at(0) from throwing.
        ASSERT_EQ(map->bases[0].geyserTiming.size(), 1u);
        EXPECT_EQ(map->bases[0].geyserTiming.at(0), c.value) << c.dx << ", " << c.dyDown;
    }
}

TEST(GeyserTiming, OnlyGeysersAreTimed) {
    auto map = makeGrid(filledRows(4, 4, '.'));
    addResource(*map, 47.5f, 40.5f, Minerals);
    addResource(*map, 47.5f, 41.5f, RichGas);
    // This offset, (-7, 0), gives 1291 for a geyser in the table above, so the second base stays
    // empty because of the resource kind, not the distance.
    addResource(*map, 33.5f, 40.5f, RichMinerals);
    Base withGas, withoutGas;
    withGas.location = withoutGas.location = MapPoint::fromMap(40.5f, 40.5f);
    withGas.baseResources = {0, 1};
    withoutGas.baseResources = {2};
    map->bases = {withGas, withoutGas};
    computeGeyserTiming(*map);
    // The key is the index into map->resources, here 1 for the rich geyser, not its place among
    // the base's geysers.
    EXPECT_EQ(map->bases[0].geyserTiming, (std::map<int32_t, int32_t>{{1, 1291}}));
    EXPECT_TRUE(map->bases[1].geyserTiming.empty());
}
