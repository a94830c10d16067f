// Small hand-drawn grids for the analysis tests: a picture of characters,
// one per cell, turned into a MapAnalysis with cell flags and path graphs.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "grid/map_analysis.h"

/// Rows are given top first (the first string is the highest row). Cell characters:
///   '.' open in every layer          '#' closed in every layer
///   'g' ground, not buildable         'c' cliff-walk only (layers 2 and 3)
///   'x' destructible rock: open only in the "no destructibles" layers 0 and 2
///   'm' resource cell: open only in GroundNoResources
/// The playable origin is (left, bottom); the built-in configuration is loaded once.
std::unique_ptr<MapAnalysis> makeGrid(const std::vector<std::string>& rows, int32_t left = 0, int32_t bottom = 0);

/// Only the sizes and the playable origin of a width x height area: no cells, no graphs.
std::unique_ptr<MapAnalysis> makeArea(int32_t width, int32_t height, int32_t left, int32_t bottom);

/// A width x height grid of one cell character.
std::vector<std::string> filledRows(int32_t width, int32_t height, char cell);
/// Replaces the cells of rectangle x0..x1, y0..y1 (inclusive, y counted upward) with `cell`.
void fillRect(std::vector<std::string>& rows, int32_t x0, int32_t y0, int32_t x1, int32_t y1, char cell);

/// Appends a start location at map coordinates.
void addStart(MapAnalysis& map, float x, float y);
/// A base standing at map position (x, y), with no resources.
Base baseAt(float x, float y);
/// Appends a resource at map coordinates.
void addResource(MapAnalysis& map, float x, float y, ResourceKind kind = Minerals, float amount = 1500.0f);
