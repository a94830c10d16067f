// The ground regions are cut from: the terrain alone, as it is once the
// mineral fields, geysers and destructible rocks are gone. Resources and
// rocks stand on chokes (the chokes say so); they never part two regions.
#pragma once
#include <cstdint>
#include <vector>

#include "grid/map_analysis.h"

/// How far from its town hall's centre a base's mined resources stand
/// [Units: cells]: a town hall keeps 3 cells off its fields and geysers, so
/// they stand 6 to 9 cells from its centre. Resources clustered with a base
/// further off are something else, a mineral wall closing a passage nearby.
constexpr float kMinedReach = 10.0f;

/// Whether `base` mines `resource` (it stands within kMinedReach of the town hall).
bool minedBy(const Base& base, const Resource& resource);

/// Per grid cell [Size: gridWidth*gridHeight]: 1 where ground units could
/// stand with every resource and destructible gone (the GroundNoDestructibles
/// layer and the cells under mineral fields and geysers that nothing else
/// closes), 0 elsewhere; `resource` marks the cells under resources.
void regionGround(const MapAnalysis& map, std::vector<uint8_t>& ground, std::vector<uint8_t>& resource);
