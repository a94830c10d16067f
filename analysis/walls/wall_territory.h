// Where a start location's wall may stand: its territory (the regions the
// wall keeps, and the ground a few cells beyond their ways out), and the
// passages of the territory's narrowest cut, each a wall problem of its own.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/walls/wall_search.h"

/// How far from the passage the search looks: walls stand within one cell
/// less, and units come from (and must not get to) that far [Units: cells].
constexpr int32_t kReach = 5;

/// What a territory is made of.
struct TerritoryRules {
    std::vector<uint8_t> kept;     ///< per region: the wall keeps it (the home; for a natural wall, and the natural's)
    std::vector<int32_t> targets;  ///< grid cells units must not reach (by the start location, the natural's town hall)
    std::vector<int32_t> enemies;  ///< grid cells units come from (by the enemy start locations)
    /// Footprints may stand in the kept regions only (a Terran wall: on the
    /// main's side of its ramps); else anywhere in the territory.
    bool keptRoomOnly = false;
    bool gap = false;              ///< a natural wall: one cell may stay open
    std::vector<int32_t> keepFree; ///< grid cells no footprint may cover (the natural's town-hall spot)
};

/// The wall problem of the whole territory of `map` under `rules`: its
/// cells, the ground kReach beyond the kept regions where units come from
/// (the cells there that the enemies reach without entering the kept
/// regions: a dead end beside them needs no wall), and the targets they
/// must not get to. Its anchors are left to the caller.
WallProblem territoryProblem(const MapAnalysis& map, const WallGrid& grid, const TerritoryRules& rules);

/// One passage of a territory's narrowest cut.
struct WallPassage {
    WallProblem problem;        ///< the cells within kReach of its part of the cut
    std::vector<int32_t> cut;   ///< its cells of the cut
    MapPoint center;            ///< the middle of those cells [map coordinates]
    float width = 0.0f;         ///< from the first to the last of them [Units: cells]
};

/// The passages of the narrowest cut of `territory` (buildable cells at 1,
/// cells only the gap can close at 3 each): parts of the cut more than three
/// cells apart are separate passages, searched one after the other (see
/// standAside). Empty where nothing leads from the units' side to the
/// targets; `closable` is false where no cut of footprints and gap can part them.
std::vector<WallPassage> passagesOf(const WallProblem& territory, bool& closable);

/// The problem of a passage once `earlier` pieces (of another passage's
/// wall) stand: their cells are obstacles, and a barracks' add-on's room
/// stays free (where `addons`).
void standAside(WallProblem& problem, const std::vector<WallPiece>& earlier, bool addons);

/// "the passage at (x, y) (w cells wide)", "the passages at ... and at ...".
std::string passagesText(const std::vector<WallPassage>& passages);
