// Terrain levels: the level under a terrain point, and the terrain pass that
// turns the cliff levels into the first cell flags.
#include <cstdlib>

#include "log/log.h"
#include "grid/terrain.h"

uint8_t MapAnalysis::terrainLevelAt(const MapPoint& point) const {
    if (point.playPointX == kNoPlayTerrainPoint) fatalError("Expected a terrain point.\n");
    if (point.playPointX < 0 || point.playPointX >= gridPointsWide || point.playPointY < 0 ||
        point.playPointY >= gridPointsHigh ||
        heightLevels.size() != (size_t)gridPointsWide * (size_t)gridPointsHigh)
        fatalError("Attempt to access data from unplayable terrain (%d, %d)\n", point.playPointX, point.playPointY);
    return heightLevels[(size_t)point.playPointY * (size_t)gridPointsWide + (size_t)point.playPointX];
}

uint8_t MapAnalysis::cellLevel(int32_t x, int32_t y) const {
    if (!cellLevels.empty()) return inGrid(x, y) ? cellLevels[(size_t)y * (size_t)gridWidth + (size_t)x] : 0;
    if (heightLevels.size() != (size_t)gridPointsWide * (size_t)gridPointsHigh || heightLevels.empty()) return 0;
    // The block of map cells 2i..2i+1 has its centre at terrain point 2i + 1.
    const int32_t mapX = x + playableLeft, mapY = y + playableBottom;
    int32_t px = (mapX >= 0 ? mapX / 2 : (mapX - 1) / 2) * 2 + 1 - playableLeft;
    int32_t py = (mapY >= 0 ? mapY / 2 : (mapY - 1) / 2) * 2 + 1 - playableBottom;
    px = px < 0 ? 0 : px >= gridPointsWide ? gridPointsWide - 1 : px;
    py = py < 0 ? 0 : py >= gridPointsHigh ? gridPointsHigh - 1 : py;
    return heightLevels[(size_t)py * (size_t)gridPointsWide + (size_t)px];
}

namespace {
// Corners and cells of a 2 x 2 block, indexed alike; the diagonally opposite
// corner of c is 3 - c.
enum Corner { SW = 0, SE = 1, NW = 2, NE = 3 };
constexpr int kCornerDX[4] = {0, 1, 0, 1};  ///< cell offset within the block
constexpr int kCornerDY[4] = {0, 0, 1, 1};
/// The two corners that share a block edge with each corner.
constexpr int kEdgeNeighbour[4][2] = {{SE, NW}, {SW, NE}, {SW, NE}, {SE, NW}};

struct BlockCells {
    uint8_t* cell[4];  ///< flags of each cell, nullptr outside the grid

    void set(int c, uint8_t value) {
        if (cell[c])
            for (int t = 0; t < kPathTypeCount; ++t) cell[c][t] = value;
    }
    /// Cliff edge: blocks ground movement and building, not cliff walking.
    void wall(int c) {
        if (!cell[c]) return;
        cell[c][GroundNoDestructibles] = cell[c][Ground] = cell[c][GroundNoResources] = 0;
        cell[c][Buildable] = cell[c][BuildableMain] = 0;
    }
    void clearCliffWalk(int c) {
        if (cell[c]) cell[c][CWalkNoDestructibles] = cell[c][CWalk] = 0;
    }
};
/// The level a block's centre stands on. The height map's level of a centre
/// is sometimes off where the terrain's own heights are not: the twin of such
/// a block on the other half of a symmetric map has the other level, while
/// the game's grids are symmetric and follow the heights. So where the
/// heights are known, the centre takes the level of the corner nearest to it
/// in height, when at least two corners share that level and it is not 0 (a
/// spike of one corner, or the hole of level 0, settles nothing); a tie
/// between corners of different levels keeps the centre's own level.
/// `heights`: the terrain's heights, indexed like the levels, or nullptr.
int settledCentreLevel(const uint16_t* heights, int32_t centreIndex, const int32_t cornerIndex[4], const int level[4],
                       int centre) {
    if (!heights) return centre;
    const int h = heights[centreIndex];
    int nearest = -1, nearestDistance = 0;
    bool tie = false;
    for (int c = 0; c < 4; ++c) {
        if (cornerIndex[c] < 0) return centre;
        const int d = std::abs((int)heights[cornerIndex[c]] - h);
        if (nearest < 0 || d < nearestDistance) {
            nearest = level[c];
            nearestDistance = d;
            tie = false;
        } else if (d == nearestDistance && level[c] != nearest) {
            tie = true;
        }
    }
    int sharing = 0;
    for (int c = 0; c < 4; ++c) sharing += level[c] == nearest;
    return !tie && nearest > 0 && sharing >= 2 ? nearest : centre;
}
}  // namespace

void buildTerrainFlags(MapAnalysis& analysis) {
    for (int t = 0; t < kPathTypeCount; ++t) analysis.openCellCount[t] = 0;
    analysis.cellFlags.assign((size_t)analysis.gridWidth * (size_t)analysis.gridHeight * kPathTypeCount, 0);
    const int32_t pointsWide = analysis.gridPointsWide, pointsHigh = analysis.gridPointsHigh;
    const bool haveLevels = analysis.heightLevels.size() == (size_t)pointsWide * (size_t)pointsHigh;
    const uint16_t* heights =
        haveLevels && analysis.terrainHeights.size() == analysis.heightLevels.size() ? analysis.terrainHeights.data() : nullptr;

    for (int32_t j = 0; j < analysis.mapHeight / 2; ++j) {
        for (int32_t i = 0; i < analysis.mapWidth / 2; ++i) {
            BlockCells block;
            for (int c = 0; c < 4; ++c) {
                const int32_t gx = 2 * i + kCornerDX[c] - playableLeft, gy = 2 * j + kCornerDY[c] - playableBottom;
                block.cell[c] = analysis.inGrid(gx, gy)
                                    ? &analysis.cellFlags[MapAnalysis::cellTypeIndex(gx, gy, analysis.gridWidth, 0)]
                                    : nullptr;
                block.set(c, 1);
            }
            const int32_t cx = 2 * i + 1 - playableLeft, cy = 2 * j + 1 - playableBottom;
            if (!haveLevels || cx < 0 || cy < 0 || cx >= pointsWide || cy >= pointsHigh) continue;
            const int32_t centreIndex = cy * pointsWide + cx;
            int level[4];
            int32_t cornerIndex[4];
            for (int c = 0; c < 4; ++c) {
                const int32_t px = 2 * i + 2 * kCornerDX[c] - playableLeft, py = 2 * j + 2 * kCornerDY[c] - playableBottom;
                const bool inLattice = px >= 0 && py >= 0 && px < pointsWide && py < pointsHigh;
                cornerIndex[c] = inLattice ? py * pointsWide + px : -1;
                level[c] = inLattice ? analysis.heightLevels[(size_t)cornerIndex[c]] : analysis.heightLevels[(size_t)centreIndex];
            }
            const int k = settledCentreLevel(heights, centreIndex, cornerIndex, level,
                                             analysis.heightLevels[(size_t)centreIndex]);
            for (int c = 0; c < 4; ++c)
                if (level[c] == 0) block.set(c, 0);
            if (k == 0) {
                for (int c = 0; c < 4; ++c) block.set(c, 0);
            } else {
                for (int c = 0; c < 4; ++c) {
                    if (level[c] < k) block.wall(c);
                    // The tip of an outer corner: a corner at the block's
                    // level whose two neighbouring corners both lie lower. The
                    // game's cliff, turning around it, covers this cell too.
                    // Left as it was where the opposite corner rises, a shape
                    // the game's grids gave no example of.
                    const int side1 = kEdgeNeighbour[c][0], side2 = kEdgeNeighbour[c][1];
                    if (level[c] == k && level[side1] < k && level[side2] < k && level[3 - c] <= k) block.wall(c);
                }
            }
            for (int c = 0; c < 4; ++c) {
                if (level[c] > k)
                    for (int n = 0; n < 4; ++n)
                        if (n != 3 - c) block.wall(n);
                if (level[c] < k - 1) block.clearCliffWalk(c);
                if (level[c] > k + 1)
                    for (int n = 0; n < 4; ++n)
                        if (n != 3 - c) block.clearCliffWalk(n);
            }
        }
    }
}
