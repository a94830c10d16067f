// The map-loading sequence for the game's grids.
#include "mapfiles/game_grids_loader.h"

#include "grid/footprint_stamping.h"
#include "grid/game_grid_layers.h"
#include "log/log.h"
#include "mapfiles/map_archive.h"
#include "mapfiles/unit_types.h"

namespace {
/// The footprint kinds of a unit, in the order an archive's units request them.
const char* const kUnitFootprints[] = {"destruct", "unit",   "resource",           "nobuildmain",
                                       "nobuild",  "losb",   "collapsible_source", "collapsible_target"};
/// The rotation of an unturned unit [degrees]: the game gives units no turn
/// that their footprints follow.
constexpr float kUnitRotation = 270.0f;
}  // namespace

// Checks the record first, then sets the map area, builds the layers from the grids, and turns the
// units into stamping requests, watch towers and resources in a single pass.
int loadGameGrids(MapAnalysis& analysis, const GameGrids& grids) {
    // Set ahead of the check, so even a refused record leaves a map name.
    analysis.mapName = grids.mapName.empty() ? analysis.baseName : grids.mapName;
    std::string error;
    if (checkGameGrids(grids, error) != 0) {
        analysis.refusal = error;
        logWarning("%s\n", error.c_str());
        return -1;
    }
    makeFileSafeName(analysis);
    logInfo("  map name found for preferred locale: [%s]\n", analysis.mapName.c_str());
    logInfo("  map name as part of filenames:       [%s]\n", analysis.fileSafeName.c_str());

    // Must precede the layers and the points below: it sets the grid sizes and the playable
    // origin.
    analysis.setMapArea(grids.width, grids.height, grids.x0, grids.y0, grids.x1, grids.y1);
    buildGameGridLayers(analysis, grids);

    // These lists outlive one load; entries left by another map would otherwise be stamped into
    // this one.
    pendingPlacedObjects.clear();
    pendingBlockPathing.clear();
    for (const GameStartLocation& s : grids.startLocations) {
        StartLocation start;
        start.location = MapPoint::fromMap(s.x, s.y);
        analysis.startLocations.push_back(start);
    }
    uint32_t number = 0;
    for (const GameUnit& unit : grids.units) {
        const MapPoint location = MapPoint::fromMap(unit.x, unit.y);
        // Queues eight requests per unit, one for each footprint kind, all under the unit's
        // number: the third unit adds eight entries numbered 2.
        for (const char* footprint : kUnitFootprints)
            pendingPlacedObjects.push_back({location, kUnitRotation, footprint, unit.type, number, false, false});
        ++number;
        if (unit.type == kWatchTowerType) {
            WatchTower tower;
            tower.location = location;
            analysis.watchTowers.push_back(tower);
            continue;
        }
        ResourceKind kind = Minerals;
        // Rocks and other units that are no resource stop here; their footprints are already
        // queued.
        if (!resourceKindOfType(unit.type, "", kind)) continue;
        // Tested before the level lookup, which takes the cell's position within the playable
        // area.
        if (!analysis.inGrid(location)) {
            logWarning("Resource at %.1f, %.1f is outside the playable area.\n", (double)unit.x, (double)unit.y);
            continue;
        }
        Resource resource;
        resource.location = location;
        resource.kind = kind;
        resource.amount = unit.contents > 0.0f ? unit.contents : defaultResourceAmount(analysis, unit.type, kind);
        resource.level = analysis.cellLevel(location.playCellX, location.playCellY);
        analysis.resources.push_back(resource);
    }
    // Runs after the loop, once the list holds the requests of every unit.
    stampPlacedObjects(analysis);
    return 0;
}
