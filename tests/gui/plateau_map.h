// The small plateau map the window tests look around on.
#pragma once
#include "tests/support/map_builder.h"

/// 56 x 40 playable cells from map cell (4, 4); a plateau of level 2 without
/// ramps in the north-east, one start location below it and one on it.
inline MapSpec plateauLayout(const char* mapName) {
    MapSpec layout(64, 48);
    layout.setPlayable(4, 4, 60, 44);
    layout.raise(34, 26, 64, 48, 2);
    layout.addStartLocation(12.5f, 12.5f);
    layout.addStartLocation(50.5f, 36.5f);
    layout.setMapName("enUS", mapName);
    return layout;
}
