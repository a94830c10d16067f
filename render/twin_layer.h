// The Twins layer of the map view: what the twin check found and the ground
// no start location reaches. The cells of each group that cannot be walked
// or built on while their twins can are filled in "twinCell", those of
// mineral fields, geysers and objects without a twin in "twinObject"; where
// their twins are (or should be) each cell is outlined in the same colour.
// Walkable cells that no start location reaches are filled in "unreachable".
#pragma once
#include "grid/map_analysis.h"
#include "render/fill_batches.h"
#include "render/view_geometry.h"

void drawTwins(const MapAnalysis& map, const ViewGeometry& geometry, OrderedFills& fills);
