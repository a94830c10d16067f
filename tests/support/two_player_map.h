// A two-player map built for the batch tests: each player has a main on a
// plateau with a ramp, a natural below it and a third along the edge; the
// second player's half is the first one's turned by 180 degrees about the
// map's centre, so every spawn sees the same distances and resources.
#pragma once
#include <string>

#include "tests/support/map_builder.h"

struct TwoPlayerOptions {
    std::string name = "Mirror Test";
    /// Type of the second player's natural mineral fields: "MineralField"
    /// mirrors the first player's; "MineralField750" halves their amount.
    std::string secondNaturalMinerals = "MineralField";
};

/// The layout: 128 x 96 cells, playable (8, 8) to (120, 88).
MapSpec twoPlayerMap(const TwoPlayerOptions& options = {});
