// Drawing an analysed map into the current render target (the map texture):
// summary, cells with their layers, overlays, the chosen paths and labels.
#pragma once
#include <cstdint>

#include "analysis/base_paths.h"
#include "grid/map_analysis.h"

struct SDL_Renderer;

/// What one drawing of the map view reads besides the display toggles.
struct MapViewSource {
    MapAnalysis* analysis = nullptr;  ///< the shown analysis; nothing is drawn without one
    const PathData* paths = nullptr;  ///< the chosen base-to-base paths
    int textureWidth = 256;           ///< gridPointsWide * 4 + 32
    int textureHeight = 256;          ///< gridPointsHigh * 4 + 240
    int layerIndex = 0;               ///< start location of the Influence and Walls layers
    bool wallsOfEveryStart = false;   ///< the Walls layer shows every start location's walls
};

/// Draws through UV::textRenderer / UV::rectRenderer and `renderer` (lines).
void drawMapView(SDL_Renderer* renderer, const MapViewSource& view);
