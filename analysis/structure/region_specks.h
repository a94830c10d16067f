// Specks: regions too small to be an area of their own (single cells
// between rocks and a cliff, slivers a choke line cut off) join a
// neighbour. A piece of ground that touches no other region is an island
// and stays a region of its own, however small.
#pragma once
#include <cstdint>
#include <vector>

/// Regions of fewer cells than this join a neighbour.
constexpr int32_t kMinRegionCells = 60;

/// Relabels `region` (per cell of a width x height grid, y*width + x; -1
/// outside every region; labels 0 .. count-1) so that every region of fewer
/// than `minCells` cells that touches another by a side has joined the
/// neighbour it shares the longest boundary with (ties: the larger one, then
/// the one whose middle lies nearer the middle of the grid). Every speck of a
/// round chooses at once, so the result does not depend on the labels'
/// order. Labels come out 0 .. (new count)-1 in the order of each region's
/// first cell; returns the new count.
int32_t mergeSpecks(std::vector<int32_t>& region, int32_t width, int32_t height, int32_t count, int32_t minCells);
