// Basins of the ground altitude: the ground flooded from its most open cells
// downwards, level by level. Where two basins that are both large and
// clearly apart meet, the meeting cells are a saddle: the middle of a choke.
#pragma once
#include <cstdint>
#include <vector>

/// Where two basins meet, per separate passage between them.
struct BasinSaddle {
    int32_t basins[2] = {-1, -1};  ///< the two basins, ascending
    int32_t cell = -1;             ///< grid cell index of the highest meeting cell
    int32_t altitude = 0;          ///< its altitude [Units: 1/5 cell]
};

/// How large and how far apart two basins must be to stay apart.
struct BasinRules {
    int32_t minCells = 64;        ///< a basin of fewer cells joins its neighbour
    int32_t minPeak = 15;         ///< a basin never this far from a wall joins its neighbour [1/5 cell]
    int32_t barelyPercent = 80;   ///< a meeting this high, in percent of the lower peak, joins them
};

struct RegionBasins {
    std::vector<int32_t> basinOfCell;  ///< [Size: width*height] basin id, -1 where not flooded
    int32_t basinCount = 0;
    std::vector<BasinSaddle> saddles;  ///< ordered by basins, then cell
};

/// A cell that belongs to a base: its town hall's, or one under its resources.
struct BasinAnchor {
    int32_t cell = -1;  ///< grid cell index
    int32_t base = -1;  ///< the base it belongs to
};

/// Floods the cells where `open` is set (and `altitude` above 0), a width x
/// height grid indexed y*width + x, and returns the basins and their saddles.
/// Two basins that hold anchors of different bases never join, however open
/// their meeting: a base keeps its own surroundings wherever they are a
/// basin of their own. Two basins that hold anchors of the same base always
/// join where they meet: a base's town hall and its resources lie in one.
void growBasins(const std::vector<uint8_t>& open, const std::vector<int32_t>& altitude, int32_t width, int32_t height,
                const std::vector<BasinAnchor>& anchors, const BasinRules& rules, RegionBasins& out);
