// What the type name of a placed unit says: whether it is a resource, of
// which kind, and how much it holds when nothing else says. Shared by the
// map archive's objects and the game's units.
#pragma once
#include <string>

#include "grid/map_analysis.h"

/// Resource kind of a unit type; false when the type makes no resource. The
/// resource table (resources.txt) says for the types it holds. Maps keep
/// bringing variants of their own, and a field left out would take its base
/// with it: for a type the table does not hold, every type containing
/// "MineralField" is a mineral field and every type ending in "Geyser" a
/// geyser, rich when the name says "Rich".
bool resourceKindOfType(const MapAnalysis& analysis, const std::string& unitType, ResourceKind& kind);
/// The amount of a resource whose file gives none: its type's in the
/// resource table; for a type the table does not hold, the configured
/// default of its kind ("defaultMineralAmount", "defaultGeyserAmount"),
/// with one warning per type and map.
float defaultResourceAmount(MapAnalysis& analysis, const std::string& unitType, ResourceKind kind);

/// The watch tower's unit type in current maps and in the game.
constexpr const char* kWatchTowerType = "XelNagaTower";
