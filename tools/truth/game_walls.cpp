// The game's grids as a wall grid, and the walls' proofs on it.
#include "tools/truth/game_walls.h"

#include <cmath>

#include "analysis/walls/wall_checks.h"

// Turns the game's captured grids into a wall grid and runs the analysis's wall checks on it.
// gameWallGrid copies the pathing and placement cells, then clears walk cells under minerals,
// geysers and neutral units. gameWallFaults builds that grid once and hands it to wallFaults with
// each wall that has buildings and a start location, together with the start, its enemies and its
// natural. Only the walk cells are altered; the placement cells stay as captured.
WallGrid gameWallGrid(const TruthData& truth) {
    WallGrid grid;
    grid.width = truth.width;
    grid.height = truth.height;
    grid.walk = truth.pathing.cells;
    grid.build = truth.placement.cells;
    auto block = [&](int32_t x, int32_t y) {
        if (grid.contains(x, y)) grid.walk[grid.index(x, y)] = 0;
    };
    // Units the capture may not have cut out of the pathing grid.
    for (const TruthUnit& m : truth.minerals) {
        // A mineral blocks two cells side by side, with its centre on their shared edge. The
        // quarter cell absorbs a centre slightly below that edge: x = 29.9 gives floor(30.15) =
        // 30, hence cells 29 and 30, just as x = 30.0 does.
        const int32_t x = (int32_t)std::floor(m.x + 0.25f), y = (int32_t)std::floor(m.y);
        block(x - 1, y);
        block(x, y);
    }
    for (const TruthUnit& g : truth.geysers)
        for (int32_t dy = -1; dy <= 1; ++dy)
            for (int32_t dx = -1; dx <= 1; ++dx) block((int32_t)std::floor(g.x) + dx, (int32_t)std::floor(g.y) + dy);
    // A cell is blocked when its centre lies strictly within the radius. A unit at (10, 10) with
    // radius 1 takes the four cells 9 and 10 on both axes, whose centres are 0.71 away.
    for (const TruthUnit& u : truth.neutrals)
        for (int32_t y = (int32_t)std::floor(u.y - u.radius); y <= (int32_t)std::floor(u.y + u.radius); ++y)
            for (int32_t x = (int32_t)std::floor(u.x - u.radius); x <= (int32_t)std::floor(u.x + u.radius); ++x)
                if (std::hypot(x + 0.5f - u.x, y + 0.5f - u.y) < u.radius) block(x, y);
    // The game's grid as a game starts: rocks stand, for the seal and the gap alike.
    grid.standing = grid.walk;
    return grid;
}

std::vector<std::string> gameWallFaults(const MapAnalysis& map, const TruthData& truth, int& checked) {
    std::vector<std::string> lines;
    checked = 0;
    const WallGrid grid = gameWallGrid(truth);
    for (const Wall& wall : map.walls) {
        // Skipped walls are not counted in `checked`, and the sign test must precede the cast to
        // an index below.
        if (wall.buildings.empty() || wall.startLocation < 0) continue;
        ++checked;
        WallSides sides;
        const size_t s = (size_t)wall.startLocation;
        sides.start = map.startLocations[s].location;
        for (size_t e = 0; e < map.startLocations.size(); ++e)
            if (e != s) sides.enemies.push_back(map.startLocations[e].location);
        const int32_t natural = map.startLocations[s].naturalBase;
        if (natural >= 0) {
            sides.hasNatural = true;
            sides.naturalHall = map.bases[(size_t)natural].location;
        }
        const std::string name =
            "start " + std::to_string(wall.startLocation) + (wall.kind == MainRampWall ? " mainRamp: " : " natural: ");
        for (const std::string& fault : wallFaults(grid, wall, sides)) lines.push_back(name + fault);
    }
    return lines;
}
