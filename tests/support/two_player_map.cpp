// The two-player test map: the first player's half laid out by hand, the
// second one's its point reflection.
#include "tests/support/two_player_map.h"

namespace {

constexpr int32_t kWidth = 128, kHeight = 96;

struct Half {
    bool turned;  ///< the second player's half: (x, y) -> (W - x, H - y)
    float x(float v) const { return turned ? (float)kWidth - v : v; }
    float y(float v) const { return turned ? (float)kHeight - v : v; }
};

void addUnit(MapSpec& layout, const Half& h, const std::string& type, float x, float y) {
    layout.units.push_back({type, h.x(x), h.y(y), std::nullopt, std::nullopt});
}

/// Eight mineral fields in two staggered columns.
void addMineralColumns(MapSpec& layout, const Half& h, const std::string& type, float x, float firstY) {
    for (int i = 0; i < 4; ++i) {
        addUnit(layout, h, type, x, firstY + 2.0f * (float)i);
        addUnit(layout, h, type, x + 1.0f, firstY + 1.0f + 2.0f * (float)i);
    }
}

void addHalf(MapSpec& layout, const Half& h, const std::string& naturalMinerals) {
    // Main on the plateau, town hall where the start location stands.
    layout.addStartLocation(h.x(20.5f), h.y(20.5f));
    addMineralColumns(layout, h, "MineralField", 13.0f, 16.5f);
    addUnit(layout, h, "VespeneGeyser", 20.5f, 13.5f);
    addUnit(layout, h, "VespeneGeyser", 27.5f, 15.5f);
    // Natural below the ramp.
    addMineralColumns(layout, h, naturalMinerals, 13.0f, 47.5f);
    addUnit(layout, h, "VespeneGeyser", 20.5f, 44.5f);
    addUnit(layout, h, "VespeneGeyser", 20.5f, 58.5f);
    // Third along the bottom edge.
    for (int i = 0; i < 4; ++i) {
        addUnit(layout, h, "MineralField", 49.0f + 2.0f * (float)i, 17.5f);
        addUnit(layout, h, "MineralField", 50.0f + 2.0f * (float)i, 16.5f);
    }
    addUnit(layout, h, "VespeneGeyser", 45.5f, 22.5f);
    addUnit(layout, h, "VespeneGeyser", 59.5f, 23.5f);
}

}  // namespace

MapSpec twoPlayerMap(const TwoPlayerOptions& options) {
    MapSpec layout(kWidth, kHeight, 1);
    layout.setPlayable(8, 8, 120, 88);
    layout.setMapName("enUS", options.name);
    // Plateaus of level 2 (terrain points) with a four-cell ramp each: the
    // first in its north cliff walking east, the turned one in its south cliff walking west.
    layout.raise(0, 0, 40, 40, 2);
    layout.raise(kWidth - 40, kHeight - 40, kWidth, kHeight, 2);
    layout.ramps.push_back({1, 32.0f, 41.0f, 36.0f, 41.0f});
    layout.ramps.push_back({0, (float)kWidth - 32.0f, (float)kHeight - 41.0f, (float)kWidth - 36.0f,
                            (float)kHeight - 41.0f});
    addHalf(layout, Half{false}, "MineralField");
    addHalf(layout, Half{true}, options.secondNaturalMinerals);
    return layout;
}
