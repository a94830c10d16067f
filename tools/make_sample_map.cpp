// make-sample-map: writes a small four-player sample map for trying the
// program: four mains on high ground with ramps, a natural and a third for
// each, a rich base in the middle, destructible rocks, a watch tower and a
// collapsible rock tower.
//
// The map is 144 x 136 cells, playable (8, 8) to (136, 128). One quarter is
// laid out by hand (the south-west); the others are its mirror images, so
// every player has the same distances.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "tests/support/map_builder.h"

namespace {

constexpr int32_t kMapWidth = 144, kMapHeight = 136;

/// Mirror images of a position: across the vertical and the horizontal middle line.
float mirrorX(float x) { return (float)kMapWidth - x; }
float mirrorY(float y) { return (float)kMapHeight - y; }

struct Quarter {
    bool flipX, flipY;
    float x(float v) const { return flipX ? mirrorX(v) : v; }
    float y(float v) const { return flipY ? mirrorY(v) : v; }
};

void addUnit(MapSpec& layout, const Quarter& q, const char* type, float x, float y) {
    layout.units.push_back({type, q.x(x), q.y(y), std::nullopt, std::nullopt});
}

/// Eight mineral fields in two staggered columns at whole x and half y.
void addMineralColumns(MapSpec& layout, const Quarter& q, float x, float firstY) {
    for (int i = 0; i < 4; ++i) {
        addUnit(layout, q, "MineralField", x, firstY + 2.0f * (float)i);
        addUnit(layout, q, "MineralField", x + 1.0f, firstY + 1.0f + 2.0f * (float)i);
    }
}

/// The bases and start location of one quarter; positions as in the south-west.
void addQuarter(MapSpec& layout, const Quarter& q) {
    // Main on the plateau: minerals to the west, geysers to the south; the
    // town hall fits at (20.5, 20.5), where the start location stands.
    layout.addStartLocation(q.x(20.5f), q.y(20.5f));
    addMineralColumns(layout, q, 13.0f, 16.5f);
    addUnit(layout, q, "VespeneGeyser", 20.5f, 13.5f);
    addUnit(layout, q, "VespeneGeyser", 27.5f, 15.5f);

    // Natural below the ramp, minerals to the west, geysers 7 cells above and below.
    addMineralColumns(layout, q, 13.0f, 47.5f);
    addUnit(layout, q, "VespeneGeyser", 20.5f, 44.5f);
    addUnit(layout, q, "VespeneGeyser", 20.5f, 58.5f);

    // Third along the map edge, minerals in two rows below it.
    for (int i = 0; i < 4; ++i) {
        addUnit(layout, q, "MineralField", 49.0f + 2.0f * (float)i, 17.5f);
        addUnit(layout, q, "MineralField", 50.0f + 2.0f * (float)i, 16.5f);
    }
    addUnit(layout, q, "VespeneGeyser", 45.5f, 22.5f);
    addUnit(layout, q, "VespeneGeyser", 59.5f, 23.5f);
}

MapSpec sampleMap() {
    MapSpec layout(kMapWidth, kMapHeight, 1);
    layout.setPlayable(8, 8, 136, 128);
    layout.setMapName("enUS", "Tessary Sample");

    // Plateaus of level 2 in the four corners (terrain points up to 40 cells
    // from the corner), each with a four-cell ramp towards the middle row.
    layout.raise(0, 0, 40, 40, 2);
    layout.raise(104, 0, 144, 40, 2);
    layout.raise(0, 96, 40, 136, 2);
    layout.raise(104, 96, 144, 136, 2);
    // South plateaus: ramps in their north cliffs (dir 1, walking east);
    // north plateaus: ramps in their south cliffs (dir 0, walking west).
    layout.ramps.push_back({1, 32.0f, 41.0f, 36.0f, 41.0f});
    layout.ramps.push_back({1, 108.0f, 41.0f, 112.0f, 41.0f});
    layout.ramps.push_back({0, 36.0f, 95.0f, 32.0f, 95.0f});
    layout.ramps.push_back({0, 112.0f, 95.0f, 108.0f, 95.0f});

    // Start locations in map order: south-west, south-east, north-west, north-east.
    addQuarter(layout, {false, false});
    addQuarter(layout, {true, false});
    addQuarter(layout, {false, true});
    addQuarter(layout, {true, true});

    // A rich base in the middle: rich minerals above, a rich geyser to the west.
    const Quarter plain{false, false};
    for (int i = 0; i < 4; ++i) addUnit(layout, plain, "RichMineralField", 69.0f + 2.0f * (float)i, 75.5f);
    addUnit(layout, plain, "RichVespeneGeyser", 65.5f, 68.5f);

    addUnit(layout, plain, "XelNagaTower", 72.0f, 48.0f);
    addUnit(layout, plain, "DestructibleRock6x6", 48.0f, 68.0f);
    addUnit(layout, plain, "DestructibleRock6x6", 96.0f, 68.0f);
    addUnit(layout, plain, "CollapsibleRockTowerDiagonal", 72.0f, 90.0f);
    return layout;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: make-sample-map OUTPUT.SC2Map\n");
        return 2;
    }
    // The run script asks for samples/sample.SC2Map in a fresh checkout.
    const std::filesystem::path parent = std::filesystem::path(argv[1]).parent_path();
    std::error_code error;
    if (!parent.empty()) std::filesystem::create_directories(parent, error);
    if (writeMap(argv[1], sampleMap()) != 0) {
        std::fprintf(stderr, "Could not write %s\n", argv[1]);
        return 1;
    }
    std::printf("Wrote %s\n", argv[1]);
    return 0;
}
