// Stamping placed objects and BlockPathing points into the cell flags.
#pragma once
#include <string>
#include <vector>

#include "grid/map_analysis.h"

/// Work lists filled by the Objects reader and consumed by stampPlacedObjects.
extern std::vector<PlacedObject> pendingPlacedObjects;
extern std::vector<MapPoint> pendingBlockPathing;
/// "__rot90cw", "__rot180cw", "__rot270cw".
extern const char* const rotationSuffixes[3];

void stampPlacedObjects(MapAnalysis& analysis);
void floodBlockPathing(MapAnalysis& analysis, const MapPoint& point);
void stampFootprint(MapAnalysis& analysis, const MapPoint& location, float rotation,
                    const std::string& footprintType, const std::string& objectName);
