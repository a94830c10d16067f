// What the type name of a placed unit says: whether it is a resource, of
// which kind, and how much it holds when nothing else says. Shared by the
// map archive's objects and the game's units.
#pragma once
#include <string>

#include "grid/map_analysis.h"

/// Resource kind of a unit type; false when the type makes no resource.
/// Besides the classic names, current maps use many variants: every type
/// containing "MineralField" is a mineral field and every type ending in
/// "Geyser" a geyser, rich when the name says "Rich" or is `richMinerals`
/// (the rich mineral type of the file's dialect).
bool resourceKindOfType(const std::string& unitType, const char* richMinerals, ResourceKind& kind);
/// The amount a type name ends with ("MineralField750" -> 750); false when none.
bool amountFromTypeName(const std::string& unitType, float& amount);
/// The amount of a resource whose file gives none: the one its type name
/// ends with (mineral fields), else the configured default of its kind.
float defaultResourceAmount(const MapAnalysis& analysis, const std::string& unitType, ResourceKind kind);

/// The watch tower's unit type in current maps and in the game.
constexpr const char* kWatchTowerType = "XelNagaTower";
