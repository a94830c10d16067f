// Objects: both dialects, rotations, resource types and amounts, and bad files.
#include <gtest/gtest.h>

#include <cmath>

#include "grid/footprint_stamping.h"
#include "log/log.h"
#include "tests/mapfiles/mapfiles_test_support.h"

namespace {

// Checks how parseObjects turns the Objects XML into start locations, resources and watch towers
// on the analysis, and into footprint requests in the global lists pendingPlacedObjects and
// pendingBlockPathing. Most tests describe a map as a MapSpec and go through parseSpec, which
// prepares the terrain, builds the XML, parses it and hands back what was written to stderr; the
// others pass XML of their own. The analysis comes first, since analysisFor also empties
// userConfig. The pending lists are read right after a parse, because they belong to the process
// and not to the returned analysis.
std::unique_ptr<MapAnalysis> parseSpec(const MapSpec& layout, std::string* errors = nullptr) {
    auto map = analysisFor(layout);
    const std::string xml = buildObjectsXml(layout);
    // The capture starts after analysisFor, so messages from preparing the terrain do not end up
    // in the errors a test compares.
    testing::internal::CaptureStderr();
    // EXPECT and not ASSERT: a fatal assertion needs a function returning void, and the capture
    // has to be ended below even when the parse fails.
    EXPECT_EQ(map->parseObjects(xml.c_str()), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    if (errors) *errors = err;
    return map;
}

// The range is cut at the end of the list, so a list that is too short shows up as unequal vectors
// and not as a read past its end.
std::vector<std::string> footprintTypes(size_t first, size_t count) {
    std::vector<std::string> types;
    for (size_t i = first; i < first + count && i < pendingPlacedObjects.size(); ++i)
        types.push_back(pendingPlacedObjects[i].footprintType);
    return types;
}

// The requests one unit makes, in the order they are queued; the comparison is of whole vectors,
// so the order counts as well as the names.
const std::vector<std::string> kUnitTypes = {"destruct", "unit", "resource", "nobuildmain",
                                             "nobuild", "losb", "collapsible_source", "collapsible_target"};

TEST(PlacedObjects, CapitalisedDialect) {
    MapSpec layout(32, 32);
    layout.addStartLocation(8.5f, 9.5f);
    layout.points.push_back({"BlockPathing", 20.0f, 20.0f, std::nullopt});
    layout.points.push_back({"NoFlyZone", 3.0f, 3.0f, std::nullopt});
    layout.units.push_back({"MineralField", 5.0f, 8.5f, std::nullopt, std::nullopt});
    layout.units.push_back({"MineralField", 5.0f, 10.5f, std::nullopt, std::string("750")});
    layout.units.push_back({"XelNagaTower", 16.0f, 16.0f, 1.0f, std::nullopt});
    // Observatory and HighYieldMineralField are names of the lower-case dialect. Here they must
    // give no tower, no resource and no footprint request.
    layout.units.push_back({"Observatory", 12.0f, 12.0f, std::nullopt, std::nullopt});
    layout.units.push_back({"HighYieldMineralField", 12.0f, 14.0f, std::nullopt, std::nullopt});
    // The value of NoDoodadFootprint decides, not its presence: "1" leaves Rock without requests,
    // while "0" lets Tree make its three.
    layout.doodads.push_back({"Rock", 4.0f, 4.0f, std::nullopt, {{"NoDoodadFootprint", "1"}}});
    layout.doodads.push_back({"Tree", 6.0f, 4.0f, std::nullopt, {{"NoDoodadFootprint", "0"}, {"Index", "x"}}});
    // Neither element has a position. Only the Camera may be reported, which the exact comparison
    // of the error text at the end checks.
    layout.extraObjectsXml = "<Group Id=\"5\"/>\n<Camera Id=\"77\"/>\n";
    errorSink().kept.clear();
    std::string errors;
    auto map = parseSpec(layout, &errors);

    ASSERT_EQ(map->startLocations.size(), 1u);
    EXPECT_EQ(map->startLocations[0].location.x, 8.5f);
    EXPECT_EQ(map->startLocations[0].location.y, 9.5f);
    ASSERT_EQ(pendingBlockPathing.size(), 1u);
    EXPECT_EQ(pendingBlockPathing[0].cellX, 20);
    ASSERT_EQ(map->resources.size(), 2u);
    EXPECT_EQ(map->resources[0].kind, Minerals);
    EXPECT_EQ(map->resources[0].amount, 1800.0f);
    EXPECT_EQ(map->resources[1].amount, 750.0f);
    ASSERT_EQ(map->watchTowers.size(), 1u);
    // The layout names no radius, so 22 is what the parser gives the tower by itself.
    EXPECT_EQ(map->watchTowers[0].radius, 22.0f);
    // Three units with eight requests each (the old types are left out), one doodad with three.
    ASSERT_EQ(pendingPlacedObjects.size(), 27u);
    EXPECT_EQ(footprintTypes(0, 8), kUnitTypes);
    // Each unit takes eight places in file order: the two mineral fields fill 0 to 15, the tower
    // 16 to 23, and the doodad starts at 24.
    EXPECT_EQ(pendingPlacedObjects[16].objectName, "XelNagaTower");
    EXPECT_EQ(footprintTypes(24, 3), (std::vector<std::string>{"doodad", "nobuild", "losb"}));
    EXPECT_EQ(pendingPlacedObjects[24].objectName, "Tree");
    // Only the element without a position is reported; the group is skipped silently.
    EXPECT_EQ(errors, "Error: PlacedObject id=77 has no position.\n");
}

TEST(PlacedObjects, LowerCaseDialect) {
    MapSpec layout(32, 32);
    layout.objectsDialect = 1;
    layout.addStartLocation(8.0f, 8.0f);
    // The tower names swap roles in this dialect: Observatory at 16, 16 becomes the watch tower,
    // and XelNagaTower at 12, 12 must not.
    layout.units.push_back({"Observatory", 16.0f, 16.0f, std::nullopt, std::nullopt});
    layout.units.push_back({"HighYieldMineralField", 10.0f, 10.0f, std::nullopt, std::nullopt});
    layout.units.push_back({"XelNagaTower", 12.0f, 12.0f, std::nullopt, std::nullopt});
    layout.doodads.push_back({"Rock", 4.0f, 4.0f, 0.0f, {}});
    auto map = parseSpec(layout);
    EXPECT_EQ(map->startLocations.size(), 1u);
    ASSERT_EQ(map->watchTowers.size(), 1u);
    EXPECT_EQ(map->watchTowers[0].location.x, 16.0f);
    ASSERT_EQ(map->resources.size(), 1u);
    EXPECT_EQ(map->resources[0].kind, RichMinerals);
    EXPECT_EQ(map->resources[0].amount, 1500.0f);
    // All three units ask for their eight footprints, even XelNagaTower, which is no tower here;
    // the doodad adds three, making 27.
    EXPECT_EQ(pendingPlacedObjects.size(), 8u * 3 + 3);
}

// A lower-case version attribute wins when both are present. In that case the Point is read, while
// the ObjectPoint has only a capitalised Position and is reported as having none, with "(none)"
// standing in for its missing id.
TEST(PlacedObjects, RootVersionAttributesPickTheDialect) {
    const struct {
        const char* name;
        const char* text;
        int starts;
        const char* message;
    } cases[] = {
        {"both: dialect 1", "<PlacedObjects version=\"1\" Version=\"2\"><Point position=\"4,4,0\" type=\"StartLoc\"/>"
                            "<ObjectPoint Position=\"5,5,0\" Type=\"StartLoc\"/></PlacedObjects>", 1,
         "Error: PlacedObject id=(none) has no position.\n"},
        {"neither", "<PlacedObjects><Point position=\"4,4,0\" type=\"StartLoc\"/></PlacedObjects>", 0,
         "Warning: Objects has an unknown version.\n"},
        {"no root", "<Objects version=\"1\"/>", 0, "Warning: Objects is not valid.\n"},
        {"not XML", "<PlacedObjects version=\"1\"><Point", 0, "Warning: Could not parse Objects.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto map = analysisFor(MapSpec(16, 16));
        testing::internal::CaptureStderr();
        // The number of starts also tells the expected result: the one case that finds a start
        // returns 0, the three unusable documents return -1. An object without a position
        // therefore does not fail the file.
        EXPECT_EQ(map->parseObjects(c.text), c.starts > 0 ? 0 : -1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_EQ((int)map->startLocations.size(), c.starts);
    }
}

// The file's radians become degrees less 90, brought into the range from 0 up to 360: 0 gives -90
// and so 270, 3.1415927 gives 180 - 90 = 90, and -1.5707964 gives -180 and so 180. A missing,
// unreadable or NaN rotation counts as 0 and also ends at 270.
TEST(PlacedObjects, RotationBecomesDegreesCountedFromPlusX) {
    const struct {
        const char* rotation;  ///< nullptr: no attribute
        float degrees;
    } cases[] = {{nullptr, 270.0f}, {"0", 270.0f}, {"1.5707964", 0.0f}, {"3.1415927", 90.0f},
                 {"4.712389", 180.0f}, {"-1.5707964", 180.0f}, {"abc", 270.0f}, {"nan", 270.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation ? c.rotation : "(none)");
        std::string xml = "<PlacedObjects Version=\"27\"><ObjectDoodad Position=\"4,4,0\" Type=\"Rock\"";
        if (c.rotation) xml += std::string(" Rotation=\"") + c.rotation + "\"";
        xml += "/></PlacedObjects>";
        auto map = analysisFor(MapSpec(16, 16));
        ASSERT_EQ(map->parseObjects(xml.c_str()), 0);
        ASSERT_EQ(pendingPlacedObjects.size(), 3u);
        // The comparison does not wrap around, so for the expected 0 a result just under 360 would
        // fail.
        EXPECT_NEAR(pendingPlacedObjects[0].rotation, c.degrees, 1e-3f);
    }
}

// An amount written in the map comes before the table's, and a type in no table falls back on its
// name and the default of its kind. Digits in a name are not an amount: CustomMineralField300
// holds 1800, and MineralField750 holds the 900 of its table entry. A written amount is read as
// far as it is a number, so "12.5kg" gives 12.5 and "lots" gives 0, not the default.
TEST(PlacedObjects, ResourceTypesAndAmounts) {
    // The amounts the game holds today where the map names none; the map's own amount wins.
    const struct {
        int dialect;
        const char* type;
        const char* resources;
        bool isResource;
        ResourceKind kind;
        float amount;
        bool unlisted;  ///< not in the resource table and no amount of the map's: warned about
    } cases[] = {
        {2, "MineralField", nullptr, true, Minerals, 1800.0f, false},
        {2, "LabMineralField", nullptr, true, Minerals, 1800.0f, false},
        {2, "PurifierMineralField", nullptr, true, Minerals, 1800.0f, false},
        {2, "MineralField750", nullptr, true, Minerals, 900.0f, false},
        {2, "LabMineralField750", nullptr, true, Minerals, 900.0f, false},
        {2, "PurifierMineralField750", nullptr, true, Minerals, 900.0f, false},
        {2, "MineralField", "900", true, Minerals, 900.0f, false},
        {2, "MineralField750", "1000", true, Minerals, 1000.0f, false},
        {2, "MineralField", "12.5kg", true, Minerals, 12.5f, false},
        {2, "MineralField", "lots", true, Minerals, 0.0f, false},
        {2, "MineralField450", nullptr, true, Minerals, 450.0f, false},
        {2, "BattleStationMineralField750", nullptr, true, Minerals, 750.0f, false},
        {2, "RichMineralField", nullptr, true, RichMinerals, 1500.0f, false},
        {2, "RichMineralField750", nullptr, true, RichMinerals, 750.0f, false},
        {2, "VespeneGeyser", nullptr, true, Gas, 2250.0f, false},
        {2, "SpacePlatformGeyser", nullptr, true, Gas, 2250.0f, false},
        {2, "ProtossVespeneGeyser", nullptr, true, Gas, 2250.0f, false},
        {2, "ProtossVespeneGeyser", "300", true, Gas, 300.0f, false},
        {2, "PurifierVespeneGeyser", nullptr, true, Gas, 2250.0f, false},
        {2, "ShakurasVespeneGeyser", nullptr, true, Gas, 2250.0f, false},
        {2, "RichVespeneGeyser", nullptr, true, RichGas, 2500.0f, false},
        // Types of no list: read by their names, with the kinds' default amounts.
        {2, "PurifierRichMineralField", nullptr, true, RichMinerals, 1800.0f, true},
        {2, "CustomMineralField300", nullptr, true, Minerals, 1800.0f, true},
        {2, "CustomMineralField300", "300", true, Minerals, 300.0f, false},  // its amount is the map's
        {2, "AlienVespeneGeyser", nullptr, true, Gas, 2250.0f, true},
        {2, "DestructibleRockEx16x6", nullptr, false, Minerals, 0.0f, false},
        {2, "GeyserShrine", nullptr, false, Minerals, 0.0f, false},
        {1, "HighYieldMineralField", nullptr, true, RichMinerals, 1500.0f, false},
        {1, "MineralField750", nullptr, true, Minerals, 900.0f, false},
        {1, "ProtossVespeneGeyser", nullptr, true, Gas, 2250.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " dialect " + std::to_string(c.dialect) +
                     (c.resources ? std::string(" resources ") + c.resources : std::string()));
        MapSpec layout(16, 16);
        layout.objectsDialect = c.dialect;
        // The unit stands at 6, 6.5, inside the square from 5 to 7 raised to level 3, so the level
        // checked at the end has to come from the terrain below it.
        layout.raise(5, 5, 7, 7, 3);
        UnitSpec unit{c.type, 6.0f, 6.5f, std::nullopt, std::nullopt};
        if (c.resources) unit.resources = c.resources;
        layout.units.push_back(unit);
        std::string errors;
        auto map = parseSpec(layout, &errors);
        // Footprints are requested for every unit type in the table, whether or not it counts as a
        // resource.
        EXPECT_EQ(pendingPlacedObjects.size(), 8u);
        // The warning has to open the captured text; a result of 0 from find means exactly that,
        // and it must agree with the unlisted column.
        EXPECT_EQ(errors.find(std::string("Warning: Unit type ") + c.type + " is not in resources.txt") == 0, c.unlisted)
            << errors;
        ASSERT_EQ(map->resources.size(), c.isResource ? 1u : 0u);
        if (!c.isResource) continue;
        EXPECT_EQ(map->resources[0].kind, c.kind);
        EXPECT_EQ(map->resources[0].amount, c.amount);
        EXPECT_EQ(map->resources[0].level, 3);
    }
}

TEST(PlacedObjects, TheUsersResourceTableWinsAndAnUnlistedTypeWarnsOnce) {
    MapSpec layout(16, 16);
    for (const char* type : {"MineralField", "CustomMineralField", "OtherMineralField", "OtherMineralField"})
        layout.units.push_back({type, 6.0f, 6.5f, std::nullopt, std::nullopt});
    auto map = analysisFor(layout);
    // Set only now because analysisFor empties userConfig. For the same reason this test does not
    // use parseSpec, which would drop these entries before parsing.
    userConfig.resourceTypes["MineralField"] = {Minerals, 1500.0f};
    userConfig.resourceTypes["CustomMineralField"] = {RichMinerals, 2000.0f};
    testing::internal::CaptureStderr();
    EXPECT_EQ(map->parseObjects(buildObjectsXml(layout).c_str()), 0);
    const std::string errors = testing::internal::GetCapturedStderr();
    // Cleared ahead of the assertions, since a failing ASSERT leaves the test at once and would
    // skip any clean-up after it.
    userConfig.resourceTypes.clear();
    ASSERT_EQ(map->resources.size(), 4u);
    EXPECT_EQ(map->resources[0].amount, 1500.0f);
    // The name alone would read as plain minerals; the user's entry changes the kind as well as
    // the amount.
    EXPECT_EQ(map->resources[1].kind, RichMinerals);
    EXPECT_EQ(map->resources[1].amount, 2000.0f);
    EXPECT_EQ(map->resources[3].amount, 1800.0f);
    // Two units of OtherMineralField were parsed and both are kept as resources, but the warning
    // appears once.
    EXPECT_EQ(errors, "Warning: Unit type OtherMineralField is not in resources.txt: read as minerals holding 1800 "
                      "where the map names no amount.\n");
}

TEST(PlacedObjects, ResourceOutsideThePlayableAreaIsSkippedWithAWarning) {
    MapSpec layout(32, 32);
    layout.setPlayable(4, 4, 28, 28);
    layout.units.push_back({"MineralField", 1.0f, 1.5f, std::nullopt, std::nullopt});
    layout.units.push_back({"VespeneGeyser", 30.5f, 10.5f, std::nullopt, std::nullopt});
    layout.units.push_back({"MineralField", 10.0f, 10.5f, std::nullopt, std::nullopt});
    std::string errors;
    auto map = parseSpec(layout, &errors);
    EXPECT_EQ(errors,
              "Warning: Resource at 1.0, 1.5 is outside the playable area.\n"
              "Warning: Resource at 30.5, 10.5 is outside the playable area.\n");
    ASSERT_EQ(map->resources.size(), 1u);
    // Locations stay in map coordinates: the value is 10, not 6 as it would be if counted from the
    // playable area's left edge at 4.
    EXPECT_EQ(map->resources[0].location.x, 10.0f);
    EXPECT_EQ(pendingPlacedObjects.size(), 24u);  // their footprints are still requested
}

// The bad positions are words, a single coordinate, a number beyond the range of float (1e39,
// where the largest is about 3.4e38) and infinity. Each drops its own object only, so the good
// start location after them is still read and the parse returns 0.
TEST(PlacedObjects, PositionsThatAreNotNumbersSkipTheObject) {
    const char* text =
        "<PlacedObjects Version=\"27\">"
        "<ObjectUnit Id=\"1\" Position=\"east,west,0\" UnitType=\"MineralField\"/>"
        "<ObjectUnit Id=\"2\" Position=\"7\" UnitType=\"MineralField\"/>"
        "<ObjectUnit Id=\"3\" Position=\"1e39,5,0\" UnitType=\"MineralField\"/>"
        "<ObjectPoint Id=\"4\" Position=\"inf,5,0\" Type=\"StartLoc\"/>"
        "<ObjectPoint Id=\"5\" Position=\"6,5,0\" Type=\"StartLoc\"/>"
        "</PlacedObjects>";
    auto map = analysisFor(MapSpec(16, 16));
    testing::internal::CaptureStderr();
    EXPECT_EQ(map->parseObjects(text), 0);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("PlacedObject id=1 has an unreadable position"), std::string::npos);
    EXPECT_NE(errors.find("PlacedObject id=4 has an unreadable position"), std::string::npos);
    EXPECT_TRUE(map->resources.empty());
    // An unreadable position drops the footprint requests too, unlike a resource outside the
    // playable area, which keeps them.
    EXPECT_TRUE(pendingPlacedObjects.empty());
    ASSERT_EQ(map->startLocations.size(), 1u);
    EXPECT_EQ(map->startLocations[0].location.x, 6.0f);
}

}  // namespace
