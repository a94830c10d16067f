// Proofs of the map's structure, run by the analysis on every map and by the
// tests: what they find wrong, one line per fault, and nothing when it holds.
#pragma once
#include <string>
#include <vector>

#include "grid/map_analysis.h"

/// Faults of the regions and chokes (at most `limit` lines, the last saying
/// how many more): every cell of the ground with resources and destructibles
/// gone has a region and no other cell has one; every region is connected by
/// side steps and holds as many cells as its record says; every two
/// side-neighbouring cells of different regions have one on a choke's line;
/// every choke lies between two different regions; a region of fewer than
/// kMinRegionCells cells has no choke; the resources a base mines stand in its
/// town hall's region.
std::vector<std::string> regionFaults(const MapAnalysis& map, size_t limit = 10);
