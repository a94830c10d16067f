// The delivered footprints.txt: it must cover every blocking object type that
// current maps use, and every footprint must sit centred on its object.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "config/config_tables.h"

namespace {

FootprintTable readDelivered() {
    ConfigTables tables;
    readFootprintsFile(TESSARY_SOURCE_DIR "/runtime", tables);
    return tables.footprints;
}

// True when the table gives the object at least one cell under that type (an
// empty footprint says the object covers nothing there).
bool has(const FootprintTable& table, const std::string& type, const std::string& name) {
    auto it = table.find(type);
    if (it == table.end()) return false;
    auto entry = it->second.find(name);
    return entry != it->second.end() && !entry->second.empty();
}

TEST(DeliveredFootprints, EveryFootprintIsCentredAndHasNoRepeatedCell) {
    FootprintTable table = readDelivered();
    ASSERT_FALSE(table.empty());
    for (const auto& byType : table) {
        for (const auto& entry : byType.second) {
            const Footprint& f = entry.second;
            const std::string what = byType.first + " " + entry.first;
            if (f.empty()) continue;  // covers nothing through this type
            // Doodad shapes were read off the game's own grids and need not be
            // symmetric; every other footprint is drawn around its object.
            const bool doodad = byType.first == "doodad" ||
                                (byType.first == "nobuild" && !table.count("unit")) ||
                                (byType.first == "nobuild" && !table.at("unit").count(entry.first));
            ASSERT_EQ(f.size() % 2, 0u) << what;
            std::set<std::pair<int, int>> cells;
            int minX = 1000, maxX = -1000, minY = 1000, maxY = -1000;
            for (size_t i = 0; i < f.size(); i += 2) {
                EXPECT_TRUE(cells.insert({f[i], f[i + 1]}).second) << what << " repeats " << f[i] << "," << f[i + 1];
                minX = std::min(minX, f[i]);
                maxX = std::max(maxX, f[i]);
                minY = std::min(minY, f[i + 1]);
                maxY = std::max(maxY, f[i + 1]);
            }
            // Odd extents stand on half cells (-k..k), even ones on whole cells (-k..k-1).
            const int width = maxX - minX + 1, height = maxY - minY + 1;
            if (doodad) continue;
            EXPECT_EQ(minX, -(width / 2)) << what;
            EXPECT_EQ(minY, -(height / 2)) << what;
        }
    }
}

TEST(DeliveredFootprints, ResourceShapesMatchTheGame) {
    FootprintTable table = readDelivered();
    ASSERT_TRUE(has(table, "resource", "MineralField"));
    ASSERT_TRUE(has(table, "resource", "VespeneGeyser"));
    EXPECT_EQ(table["resource"]["MineralField"], (Footprint{-1, 0, 0, 0}));
    EXPECT_EQ(table["resource"]["VespeneGeyser"].size(), 2u * 9);
    // The town-hall halo is the resource grown by 3 cells on every side, less its four corners.
    EXPECT_EQ(table["nobuildmain"]["MineralField"].size(), 2u * (8 * 7 - 4));
    EXPECT_EQ(table["nobuildmain"]["VespeneGeyser"].size(), 2u * (9 * 9 - 4));
    EXPECT_FALSE(has(table, "unit", "MineralField")) << "mineral fields must stay open for GroundNoResources";
}

// A kind is reported when none of its footprint types has an entry; curtains
// (doodads whose kind ends in "Curtain") follow their own rule instead.
TEST(DeliveredFootprints, EveryKindOfCurrentMapsHasAnEntrySoOnlyNewKindsAreReported) {
    std::ifstream list(TESSARY_MAPS_DIR "/object-types.txt");
    if (!list) GTEST_SKIP() << "object-types.txt not found in " TESSARY_MAPS_DIR;
    FootprintTable table = readDelivered();
    const std::vector<std::string> unitTypes = {"destruct", "unit", "resource", "nobuildmain",
                                                "nobuild", "losb", "collapsible_source", "collapsible_target"};
    const std::vector<std::string> doodadTypes = {"doodad", "nobuild", "losb"};
    std::string line;
    while (std::getline(list, line)) {
        std::istringstream words(line);
        std::string count, element, name;
        if (!(words >> count >> element >> name) || (element != "Unit" && element != "Doodad")) continue;
        const bool curtain = element == "Doodad" && name.size() > 7 && name.compare(name.size() - 7, 7, "Curtain") == 0;
        bool found = false;
        for (const std::string& type : element == "Unit" ? unitTypes : doodadTypes) found = found || table[type].count(name);
        EXPECT_TRUE(found || curtain) << element << " " << name << " would be reported as having no footprint";
    }
}

TEST(DeliveredFootprints, CoversEveryBlockingUnitTypeOfCurrentMaps) {
    std::ifstream list(TESSARY_MAPS_DIR "/object-types.txt");
    if (!list) GTEST_SKIP() << "object-types.txt not found in " TESSARY_MAPS_DIR;
    FootprintTable table = readDelivered();
    std::string line;
    int checked = 0;
    while (std::getline(list, line)) {
        std::istringstream words(line);
        std::string count, element, name;
        if (!(words >> count >> element >> name) || element != "Unit") continue;
        std::vector<std::string> needed;
        if (name.find("MineralField") != std::string::npos || name.find("Geyser") != std::string::npos)
            needed = {"resource", "nobuildmain"};
        else if (name.rfind("Unbuildable", 0) == 0)
            needed = {"nobuild"};
        else if (name.rfind("Destructible", 0) == 0)
            needed = {"destruct"};
        else if (name.rfind("Collapsible", 0) == 0)
            needed = {"collapsible_source", "collapsible_target"};
        else if (name == "XelNagaTower")
            needed = {"unit"};
        for (const std::string& type : needed) {
            EXPECT_TRUE(has(table, type, name)) << type << " " << name;
            ++checked;
        }
    }
    EXPECT_GT(checked, 30) << "object-types.txt did not list the expected unit types";
}

}  // namespace
