// Building the cell layers from the game's grids. The game's pathing grid is
// the ground with some units cut out, its placement grid the terrain alone,
// its heights the cliffs. What the analysis needs of a map archive's terrain
// is made of them here: which cells ground units and cliff walkers could
// walk with no unit standing, where buildings can stand, each cell's level
// and the ramps. The units themselves are stamped afterwards with the
// footprints of footprints.txt, exactly as for an archive.
#include "grid/game_grid_layers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "grid/footprint_stamping.h"
#include "mapfiles/unit_types.h"

namespace {

/// Height steps between two cliff levels (2 units of height).
constexpr int32_t kLevelStep = 16;
/// A side neighbour this many steps higher or lower makes a cliff (a
/// quarter level): ramps climb 2 steps per cell.
constexpr int32_t kGentleStep = 4;
/// Ramp cells keep off their levels by at least this much [height steps];
/// flat ground stays within 1 of its level on the shared maps.
constexpr int32_t kRampOffLevel = 2;
/// How far a ramp reaches beyond its sloping cells [cells]: the game's ramps
/// end in two rows at the level of the ground above and below.
constexpr int32_t kRampEnds = 2;
/// Cells of one height that count as ground of a level rather than strays.
constexpr long kStrayCells = 4;
/// Cells around a blocked cell looked at for the levels of a cliff [cells].
constexpr int32_t kCliffReach = 1;

constexpr int32_t kSideX[4] = {1, 0, -1, 0};
constexpr int32_t kSideY[4] = {0, -1, 0, 1};

/// The grid cells whose centre lies within a unit's radius.
std::vector<int32_t> discCells(const MapAnalysis& analysis, const GameUnit& unit) {
    std::vector<int32_t> cells;
    const float r = unit.radius;
    for (int32_t y = (int32_t)std::floor(unit.y - r); y <= (int32_t)std::floor(unit.y + r); ++y)
        for (int32_t x = (int32_t)std::floor(unit.x - r); x <= (int32_t)std::floor(unit.x + r); ++x) {
            const int32_t gx = x - playableLeft, gy = y - playableBottom;
            if (analysis.inGrid(gx, gy) && std::hypot(x + 0.5f - unit.x, y + 0.5f - unit.y) <= r)
                cells.push_back(gy * analysis.gridWidth + gx);
        }
    return cells;
}

/// The cells a resource's footprint covers; where the table has none, its round shape.
std::vector<int32_t> resourceCells(const MapAnalysis& analysis, const GameUnit& unit) {
    std::vector<int32_t> cells;
    if (footprintGridCells(analysis, "resource", unit.type, unit.x, unit.y, cells)) return cells;
    return discCells(analysis, unit);
}

}  // namespace

GameLevels GameLevels::of(const GameGrids& grids) {
    // The heights of the cells ground units stand on, counted (holes and
    // cliffs are never walkable, so they do not count).
    long count[256] = {};
    for (int32_t y = grids.y0; y < grids.y1; ++y)
        for (int32_t x = grids.x0; x < grids.x1; ++x) {
            const size_t c = grids.cellIndex(x, y);
            if (grids.pathing[c]) ++count[grids.terrainHeight[c]];
        }
    // The lowest height held by more than a stray cell or two, then the most
    // common height within a level above it: uneven ground scatters a
    // level's heights around its own.
    GameLevels levels;
    for (int32_t v = 0; v < 256; ++v) {
        if (count[v] < kStrayCells) continue;
        int32_t best = v;
        for (int32_t u = v; u < 256 && u < v + kLevelStep; ++u)
            if (count[u] > count[best]) best = u;
        levels.lowest = best;
        return levels;
    }
    // No walkable ground at all: count from the lowest height of the map.
    levels.lowest = *std::min_element(grids.terrainHeight.begin(), grids.terrainHeight.end());
    return levels;
}

uint8_t GameLevels::level(uint8_t height) const {
    const int32_t above = (int32_t)height - lowest + kLevelStep / 2;  // rounds to the nearest level
    if (above < 0) return 0;
    return (uint8_t)std::min<int32_t>(15, 1 + above / kLevelStep);
}

int32_t GameLevels::offLevel(uint8_t height) const {
    const int32_t l = level(height);
    if (l == 0) return 0;
    return std::abs((int32_t)height - (lowest + (l - 1) * kLevelStep));
}

bool gentleTerrain(const GameGrids& grids, int32_t x, int32_t y) {
    const int32_t h = grids.terrainHeight[grids.cellIndex(x, y)];
    for (int k = 0; k < 4; ++k) {
        const int32_t nx = x + kSideX[k], ny = y + kSideY[k];
        if (grids.onMap(nx, ny) && std::abs((int32_t)grids.terrainHeight[grids.cellIndex(nx, ny)] - h) > kGentleStep)
            return false;
    }
    return true;
}

namespace {

/// The map cell under grid cell (gx, gy), as an index into the record's grids.
size_t mapIndexOf(const GameGrids& grids, int32_t gx, int32_t gy) {
    return grids.cellIndex(gx + playableLeft, gy + playableBottom);
}

/// Who could walk and build on each grid cell with no unit standing.
struct BareGround {
    std::vector<uint8_t> walk, build;
    std::vector<uint8_t> standing;  ///< ground blocked while a destructible stands there
};

/// cellLevels and heightLevels from the heights.
void fillLevels(MapAnalysis& analysis, const GameGrids& grids, const GameLevels& levels) {
    const int32_t w = analysis.gridWidth, h = analysis.gridHeight;
    const size_t cells = (size_t)w * (size_t)h;
    const auto mapIndex = [&](int32_t gx, int32_t gy) { return mapIndexOf(grids, gx, gy); };
    // Levels: per cell, and per terrain point the level most of its four
    // cells stand on (the higher of two equally many), for the map view.
    analysis.cellLevels.assign(cells, 0);
    for (int32_t gy = 0; gy < h; ++gy)
        for (int32_t gx = 0; gx < w; ++gx)
            analysis.cellLevels[(size_t)gy * (size_t)w + (size_t)gx] = levels.level(grids.terrainHeight[mapIndex(gx, gy)]);
    // The game's heights put a stray cell of walkable ground here and there
    // on the level below its neighbours (at the corners of ramps): a cell
    // none of whose walkable neighbours shares its level, while at least
    // three share another, stands on theirs.
    {
        const std::vector<uint8_t> raw = analysis.cellLevels;
        for (int32_t gy = 0; gy < h; ++gy)
            for (int32_t gx = 0; gx < w; ++gx) {
                if (!grids.pathing[mapIndex(gx, gy)]) continue;
                const size_t c = (size_t)gy * (size_t)w + (size_t)gx;
                int count[16] = {};
                for (int32_t dy = -1; dy <= 1; ++dy)
                    for (int32_t dx = -1; dx <= 1; ++dx) {
                        const int32_t x = gx + dx, y = gy + dy;
                        if ((dx || dy) && analysis.inGrid(x, y) && grids.pathing[mapIndex(x, y)])
                            ++count[raw[(size_t)y * (size_t)w + (size_t)x]];
                    }
                if (count[raw[c]] > 0) continue;
                int best = 0;
                for (int l = 1; l < 16; ++l)
                    if (count[l] > count[best]) best = l;
                if (count[best] >= 3) analysis.cellLevels[c] = (uint8_t)best;
            }
    }
    analysis.heightLevels.assign((size_t)analysis.gridPointsWide * (size_t)analysis.gridPointsHigh, 0);
    for (int32_t py = 0; py < analysis.gridPointsHigh; ++py)
        for (int32_t px = 0; px < analysis.gridPointsWide; ++px) {
            int votes[16] = {};
            for (int32_t dy = -1; dy <= 0; ++dy)
                for (int32_t dx = -1; dx <= 0; ++dx) {
                    const int32_t x = px + playableLeft + dx, y = py + playableBottom + dy;
                    if (grids.onMap(x, y)) ++votes[levels.level(grids.terrainHeight[grids.cellIndex(x, y)])];
                }
            int best = 0;
            for (int l = 1; l < 16; ++l)
                if (votes[l] >= votes[best]) best = l;
            analysis.heightLevels[(size_t)py * (size_t)analysis.gridPointsWide + (size_t)px] = (uint8_t)best;
        }

}

/// The pathing and placement grids with the capture's cut-outs restored.
BareGround groundWithoutUnits(const MapAnalysis& analysis, const GameGrids& grids) {
    const int32_t w = analysis.gridWidth, h = analysis.gridHeight;
    const size_t cells = (size_t)w * (size_t)h;
    const auto mapIndex = [&](int32_t gx, int32_t gy) { return mapIndexOf(grids, gx, gy); };
    // Ground with no unit standing: the pathing grid, and under the units
    // the capture may have cut out, the terrain. Town halls and resources
    // stand on ground buildings can stand on (the placement grid says where);
    // destructibles on flat ground or ramps, not on cliffs.
    BareGround ground;
    std::vector<uint8_t>& walk = ground.walk;
    std::vector<uint8_t>& build = ground.build;
    walk.assign(cells, 0);
    build.assign(cells, 0);
    ground.standing.assign(cells, 0);
    for (int32_t gy = 0; gy < h; ++gy)
        for (int32_t gx = 0; gx < w; ++gx) {
            const size_t m = mapIndex(gx, gy), c = (size_t)gy * (size_t)w + (size_t)gx;
            walk[c] = grids.pathing[m] != 0;
            build[c] = grids.placement[m] != 0;
        }
    const auto restore = [&](int32_t c) {
        if (build[(size_t)c]) walk[(size_t)c] = 1;
    };
    for (const GameStartLocation& s : grids.startLocations) {
        // A town hall covers 5 x 5 cells less the four corners.
        const int32_t cx = (int32_t)std::floor(s.x) - playableLeft, cy = (int32_t)std::floor(s.y) - playableBottom;
        for (int32_t dy = -2; dy <= 2; ++dy)
            for (int32_t dx = -2; dx <= 2; ++dx)
                if ((std::abs(dx) != 2 || std::abs(dy) != 2) && analysis.inGrid(cx + dx, cy + dy))
                    restore((cy + dy) * w + cx + dx);
    }
    // Cells under destructibles: their footprints and round shapes.
    std::vector<uint8_t> under(cells, 0), round(cells, 0);
    for (const GameUnit& unit : grids.units) {
        ResourceKind kind = Minerals;
        if (resourceKindOfType(unit.type, "", kind)) {
            for (int32_t c : resourceCells(analysis, unit)) restore(c);
            continue;
        }
        // Only what units can destroy stands on ground: other units block it
        // for good, as the map's own files say. The game cuts out a
        // destructible's round shape, wider than the footprints of the big
        // diagonal rocks and of collapsible towers: ground once it is gone,
        // blocked while it stands.
        std::vector<int32_t> footprint;
        if ((!footprintGridCells(analysis, "destruct", unit.type, unit.x, unit.y, footprint) || footprint.empty()) &&
            (!footprintGridCells(analysis, "collapsible_source", unit.type, unit.x, unit.y, footprint) ||
             footprint.empty()))
            continue;
        for (int32_t c : footprint) under[(size_t)c] = 1;
        for (int32_t c : discCells(analysis, unit))
            if (!under[(size_t)c]) under[(size_t)c] = round[(size_t)c] = 1;
    }
    // A cell under one is ground where the terrain is no cliff and no side
    // of it borders blocked ground outside every destructible: the edge of
    // a passage stays the edge beneath the rock.
    std::vector<uint8_t> restored(cells, 0);
    for (size_t c = 0; c < cells; ++c) {
        if (!under[c] || walk[c]) continue;
        const int32_t gx = (int32_t)(c % (size_t)w), gy = (int32_t)(c / (size_t)w);
        bool ground = gentleTerrain(grids, gx + playableLeft, gy + playableBottom);
        for (int k = 0; k < 4 && ground; ++k) {
            const int32_t nx = gx + kSideX[k], ny = gy + kSideY[k];
            if (!analysis.inGrid(nx, ny)) continue;
            const size_t n = (size_t)ny * (size_t)w + (size_t)nx;
            ground = walk[n] || under[n];
        }
        restored[c] = ground;
    }
    for (size_t c = 0; c < cells; ++c)
        if (restored[c]) {
            walk[c] = 1;
            ground.standing[c] = round[c];
        }
    return ground;
}

/// The seven layers of every cell.
void fillCellFlags(MapAnalysis& analysis, const BareGround& ground) {
    const int32_t w = analysis.gridWidth, h = analysis.gridHeight;
    const size_t cells = (size_t)w * (size_t)h;
    const std::vector<uint8_t>& walk = ground.walk;
    // The layers. Level 0 blocks everything. A blocked cell is open to
    // cliff walkers where it is a cliff of one level: the ground near it
    // stands on two levels, one apart. Buildings stand only where ground
    // units could.
    analysis.cellFlags.assign(cells * kPathTypeCount, 0);
    for (int32_t gy = 0; gy < h; ++gy)
        for (int32_t gx = 0; gx < w; ++gx) {
            const size_t c = (size_t)gy * (size_t)w + (size_t)gx;
            if (analysis.cellLevels[c] == 0) continue;
            bool cliffWalk = walk[c] != 0;
            if (!cliffWalk) {
                // The rim of a hole (level 0) is no cliff to walk down.
                int low = 16, high = -1;
                bool hole = false;
                for (int32_t y = gy - kCliffReach; y <= gy + kCliffReach; ++y)
                    for (int32_t x = gx - kCliffReach; x <= gx + kCliffReach; ++x) {
                        if (!analysis.inGrid(x, y)) continue;
                        const size_t n = (size_t)y * (size_t)w + (size_t)x;
                        hole = hole || analysis.cellLevels[n] == 0;
                        if (!walk[n]) continue;
                        low = std::min<int>(low, analysis.cellLevels[n]);
                        high = std::max<int>(high, analysis.cellLevels[n]);
                    }
                cliffWalk = !hole && high - low == 1;
            }
            uint8_t* flags = &analysis.cellFlags[c * kPathTypeCount];
            flags[GroundNoDestructibles] = flags[Ground] = flags[GroundNoResources] = walk[c];
            flags[CWalkNoDestructibles] = flags[CWalk] = cliffWalk;
            if (ground.standing[c]) flags[Ground] = flags[GroundNoResources] = flags[CWalk] = 0;
            flags[Buildable] = flags[BuildableMain] = walk[c] && ground.build[c];
        }
}

/// rampBandOfCell and rampBandCount: one band per ramp.
void fillRampBands(MapAnalysis& analysis, const GameGrids& grids, const GameLevels& levels, const BareGround& ground) {
    const int32_t w = analysis.gridWidth, h = analysis.gridHeight;
    const size_t cells = (size_t)w * (size_t)h;
    const std::vector<uint8_t>& walk = ground.walk;
    const std::vector<uint8_t>& build = ground.build;
    const auto mapIndex = [&](int32_t gx, int32_t gy) { return mapIndexOf(grids, gx, gy); };
    // Ramps: ground no building can stand on whose heights slope between two
    // levels, with the rows at either end that lie on a level; one band per
    // connected piece.
    std::vector<int32_t> reach(cells, -1), queue;
    for (size_t c = 0; c < cells; ++c) {
        const bool slopeGround = walk[c] && !build[c] && analysis.cellLevels[c] > 0;
        if (slopeGround && levels.offLevel(grids.terrainHeight[mapIndex((int32_t)(c % (size_t)w), (int32_t)(c / (size_t)w))]) >=
                               kRampOffLevel) {
            reach[c] = 0;
            queue.push_back((int32_t)c);
        }
    }
    for (size_t q = 0; q < queue.size(); ++q) {
        const int32_t c = queue[q], x = c % w, y = c / w;
        if (reach[(size_t)c] >= kRampEnds) continue;
        for (int k = 0; k < 4; ++k) {
            const int32_t nx = x + kSideX[k], ny = y + kSideY[k];
            if (!analysis.inGrid(nx, ny)) continue;
            const size_t n = (size_t)ny * (size_t)w + (size_t)nx;
            if (reach[n] >= 0 || !walk[n] || build[n] || analysis.cellLevels[n] == 0) continue;
            reach[n] = reach[(size_t)c] + 1;
            queue.push_back((int32_t)n);
        }
    }
    analysis.rampBandOfCell.assign(cells, -1);
    analysis.rampBandCount = 0;
    std::vector<int32_t> stack;
    for (size_t first = 0; first < cells; ++first) {
        if (reach[first] < 0 || analysis.rampBandOfCell[first] >= 0) continue;
        const int32_t band = analysis.rampBandCount++;
        analysis.rampBandOfCell[first] = band;
        stack.assign(1, (int32_t)first);
        while (!stack.empty()) {
            const int32_t c = stack.back(), x = c % w, y = c / w;
            stack.pop_back();
            for (int k = 0; k < 4; ++k) {
                const int32_t nx = x + kSideX[k], ny = y + kSideY[k];
                if (!analysis.inGrid(nx, ny)) continue;
                const size_t n = (size_t)ny * (size_t)w + (size_t)nx;
                if (reach[n] < 0 || analysis.rampBandOfCell[n] >= 0) continue;
                analysis.rampBandOfCell[n] = band;
                stack.push_back((int32_t)n);
            }
        }
    }
}

}  // namespace

void buildGameGridLayers(MapAnalysis& analysis, const GameGrids& grids) {
    const GameLevels levels = GameLevels::of(grids);
    fillLevels(analysis, grids, levels);
    const BareGround ground = groundWithoutUnits(analysis, grids);
    fillCellFlags(analysis, ground);
    fillRampBands(analysis, grids, levels, ground);
}
