// The cells a wall is planned and proved on: who can walk there and where a
// building can stand, over a rectangle of map cells. Built from our own grid
// for the analysis, and from the game's grids for the truth check.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "grid/map_analysis.h"

struct WallGrid {
    int32_t left = 0, bottom = 0;     ///< map cell of index 0
    int32_t width = 0, height = 0;    ///< [Units: cells]
    /// [Size: width*height] index y*width + x (grid cells), 1 open. `walk`:
    /// where ground units pass when a game starts, the seal a wall must make;
    /// `standing`: the same where the footprints of rocks are only ours to
    /// guess, the way a natural wall's gap must leave (see wallGridOf).
    std::vector<uint8_t> walk, standing, build;

    bool contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    size_t index(int32_t x, int32_t y) const { return (size_t)y * (size_t)width + (size_t)x; }
    bool walkable(int32_t x, int32_t y) const { return contains(x, y) && walk[index(x, y)]; }
    bool buildable(int32_t x, int32_t y) const { return contains(x, y) && build[index(x, y)]; }
    /// The grid cell under a map position.
    int32_t cellX(float mapX) const;
    int32_t cellY(float mapY) const;
};

/// Our grid: the Ground layer (resources and rocks standing) and Buildable.
/// A rock's footprint is ours, a square, where the game's is round: a disc
/// of about the square's half side and 0.19 (a 6 x 6 rock's radius is
/// 3.19), which leaves the corner cells of a square of six or more open. A
/// wall's seal counts the cells of square rocks outside their discs as open,
/// the gap's way out counts them closed, so that a wall holds whichever way
/// the game draws the rock.
WallGrid wallGridOf(const MapAnalysis& map);

/// The footprint of a building of `size` centred at `center`: its
/// south-west grid cell. A 2 x 2 building stands on whole coordinates
/// (cells x-1..x), a 3 x 3 one on half ones (cells floor(x)-1..floor(x)+1).
void footprintCorner(const WallGrid& grid, const MapPoint& center, int32_t size, int32_t& x, int32_t& y);
/// The centre of a footprint of `size` whose south-west grid cell is (x, y).
MapPoint footprintCenter(const WallGrid& grid, int32_t x, int32_t y, int32_t size);
/// The barracks' add-on: the 2 x 2 centred at the barracks' centre + (2.5, -0.5).
MapPoint addonCenter(const MapPoint& barracks);
/// A pylon powers a structure whose centre lies within 6.5 cells of its own.
bool powers(const MapPoint& pylon, const MapPoint& structure);
int32_t buildingSize(WallBuildingType type);
/// "SupplyDepot", "Barracks", ...: the names of the JSON report.
const char* buildingName(WallBuildingType type);
