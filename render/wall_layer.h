// The Walls layer of the map view: the wall-offs of one start location (or
// of every one), each footprint outlined in "wall" and named in a column
// beside its wall with a line to it, the barracks' add-on outlined dashed in
// "wallAddon", and the open cell of a natural wall filled in "wallGap".
#pragma once
#include "grid/map_analysis.h"
#include "render/fill_batches.h"
#include "render/map_view.h"

/// Short caption of a wall building: "Depot", "Rax", "Pylon", "Gate", "Core",
/// "Forge", "Cannon", "Battery".
const char* wallLabel(WallBuildingType type);

/// Texture pixels x0 .. x1 - 1 by y0 .. y1 - 1.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

/// The texture pixels of the `size` x `size` cells centred at `center` [map
/// coordinates]: 4 pixels per cell, y growing downward.
PixelBox footprintBox(const MapAnalysis& map, const MapPoint& center, int size);

/// Draws the walls of start location `start`, or of every start location
/// when `start` is -1; walls without buildings draw nothing. Outlines go
/// through `fills`, the lines to the names through `renderer` (none without
/// one), the names through UV::textRenderer.
void drawWalls(SDL_Renderer* renderer, const MapAnalysis& map, const MapViewSource& view, int start,
               OrderedFills& fills);
