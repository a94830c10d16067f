// The built-in configuration level: locale order, default output options,
// float constants, colours and resource types. Written again on every
// configuration reload.
#include "config/config_tables.h"

#include <utility>

namespace {

struct BuiltinFloat {
    const char* name;
    float value;
};

// Tunable numbers of the analysis; distances in cell widths.
const BuiltinFloat kBuiltinFloats[] = {
    // Amounts of a mineral field or geyser of a type the resource table does
    // not hold, whose map entry names none: those of the game's plain kinds.
    {"defaultMineralAmount", 1800.0f},
    {"defaultGeyserAmount", 2250.0f},
    {"opennessRenderMax", 14.0f},
    {"baseAvgOpennessNeighborhoodRadius", 12.0f},
    {"minInfluenceToConsiderNatOrThird", 47.0f},
    {"chokeDetectionThreshold", 12.0f},
    {"chokeDetectionAgreement", 7.0f},
    {"spaceInMainChokeRadius", 8.0f},
    {"influenceWeightGround", 0.7f},
    {"influenceWeightCWalk", 0.1f},
    {"influenceWeightAir", 0.2f},
    // Unit speeds of the travel times [cells per second of the game's clock
    // at "Faster", 1.4 times the "Normal" speeds 2.8125, 3.75 and 0.586].
    {"workerSpeed", 3.9375f},
    {"cliffWalkerSpeed", 5.25f},
    {"flyerSpeed", 0.8204f},
};

struct BuiltinColor {
    const char* name;
    Color color;
};

const BuiltinColor kBuiltinColors[] = {
    {"defaultTxtFg", {1.0f, 1.0f, 1.0f}},
    {"defaultTxtBg", {0.0f, 0.0f, 0.0f}},
    // "footerTxtFg" and "footerTxtBg" are copied from the two above (below).
    {"shortestPathGround", {1.0f, 1.0f, 0.0f}},
    {"shortestPathCWalk", {1.0f, 0.0f, 1.0f}},
    {"shortestPathAir", {0.0f, 1.0f, 1.0f}},
    {"influence1", {1.0f, 1.0f, 0.0f}},
    {"influence2", {0.5f, 0.5f, 1.0f}},
    {"terrainElev0", {0.0f, 0.0f, 0.0f}},
    {"terrainElev1", {0.25f, 0.25f, 0.25f}},
    {"terrainElev2", {0.45f, 0.45f, 0.45f}},
    {"terrainElev3", {0.7f, 0.7f, 0.7f}},
    {"pathingBlocked", {0.7f, 0.0f, 0.0f}},
    {"pathingClear", {0.0f, 0.7f, 0.0f}},
    {"destruct", {0.1f, 0.1f, 0.8f}},
    {"LoSB", {0.3f, 0.7f, 0.0f}},
    {"mainChoke", {1.0f, 1.0f, 0.0f}},
    {"regMinerals", {0.0f, 1.0f, 1.0f}},
    {"HYMinerals", {0.8f, 0.8f, 0.0f}},
    {"regGeyser", {1.0f, 1.0f, 1.0f}},
    {"watchTower", {0.8f, 1.0f, 0.0f}},
    {"watchTowerRadius", {1.0f, 1.0f, 1.0f}},
    {"startLocation", {1.0f, 1.0f, 1.0f}},
    {"baseClass-semiIsland", {0.2f, 0.6f, 1.0f}},
    {"baseClass-island", {0.2f, 0.6f, 1.0f}},
    {"baseClass-natural", {0.7f, 1.0f, 0.7f}},
    {"baseClass-third", {1.0f, 0.7f, 0.7f}},
    {"spaceInMain", {1.0f, 1.0f, 0.8f}},
};

struct BuiltinHexColor {
    const char* name;
    const char* hex;
};

// Colours given as hexadecimal text. From "default" on they are the colours
// the map view asks for; without them a map maker's colors.txt that omits one
// would end the program at the first drawn frame. They equal the values of
// the delivered colors.txt.
const BuiltinHexColor kBuiltinHexColors[] = {
    {"opennessLow", "e86419"},
    {"opennessMid1", "9be170"},
    {"opennessMid2", "8395f9"},
    {"opennessHigh", "ffb0c0"},
    {"default", "808080"},
    {"oplo1", "0b4f1c"},
    {"oplo2", "3c9e46"},
    {"oplo3", "b4e8a8"},
    {"opmid1", "6e3400"},
    {"opmid2", "cc7a14"},
    {"opmid3", "f8dca0"},
    {"ophi1", "0e3a5c"},
    {"ophi2", "2f8fb8"},
    {"ophi3", "bfe9f5"},
    {"siege", "ff3c14"},
    {"destructable", "2860ff"},
    {"collapsible", "a040d8"},
    {"region1", "f2b8b8"},
    {"region2", "b8d4f2"},
    {"region3", "c4e6b0"},
    {"region4", "f2dca8"},
    {"region5", "d6c4ee"},
    {"region6", "a8e0d8"},
    {"region7", "f0c8a4"},
    {"region8", "dcdcb0"},
    {"ramp", "606060"},
    {"chokeLine", "c81e1e"},
    {"chokeMinerals", "2aa0ff"},
    {"rampTop", "ffffff"},
    {"wall", "ffe000"},
    {"wallAddon", "ff8c00"},
    {"wallGap", "00e070"},
    {"twinCell", "ff00c8"},
    {"twinObject", "00d8ff"},
    {"unreachable", "202020"},
};

// The unit types that make resources, and what a field of each holds when
// the map's entry names no amount: the game's own amounts where its captures
// of real maps show them (the "750" fields hold 900: the name is older than
// the amount); the rich kinds, and two types those captures did not hold,
// keep the amounts of their names or of the older version of the game.
const std::pair<const char*, ResourceType> kBuiltinResourceTypes[] = {
    {"MineralField", {Minerals, 1800.0f}},
    {"LabMineralField", {Minerals, 1800.0f}},
    {"PurifierMineralField", {Minerals, 1800.0f}},
    {"MineralField750", {Minerals, 900.0f}},
    {"LabMineralField750", {Minerals, 900.0f}},
    {"PurifierMineralField750", {Minerals, 900.0f}},
    {"BattleStationMineralField750", {Minerals, 750.0f}},
    {"MineralField450", {Minerals, 450.0f}},
    {"RichMineralField", {RichMinerals, 1500.0f}},
    {"RichMineralField750", {RichMinerals, 750.0f}},
    {"HighYieldMineralField", {RichMinerals, 1500.0f}},  // the rich field of the lower-case Objects dialect
    {"VespeneGeyser", {Gas, 2250.0f}},
    {"SpacePlatformGeyser", {Gas, 2250.0f}},
    {"ProtossVespeneGeyser", {Gas, 2250.0f}},
    {"PurifierVespeneGeyser", {Gas, 2250.0f}},
    {"ShakurasVespeneGeyser", {Gas, 2250.0f}},
    {"RichVespeneGeyser", {RichGas, 2500.0f}},
};

}  // namespace

void loadBuiltinDefaults(ConfigTables& tables) {
    for (const std::string& code : knownLocales) tables.preferredLocales.push_back(code);
    tables.hasOutputSettings = true;
    for (const char* option : {"renderSummary", "renderShortest", "writeCSVpermap", "writeCSVaggr"})
        tables.enabledOutputs.insert(option);

    for (const BuiltinFloat& entry : kBuiltinFloats) tables.constants.floatConstants[entry.name] = entry.value;

    ColorTable& colors = tables.colors;
    for (const BuiltinColor& entry : kBuiltinColors) colors[entry.name] = entry.color;
    colors["footerTxtFg"] = colors["defaultTxtFg"];
    colors["footerTxtBg"] = colors["defaultTxtBg"];
    for (const BuiltinHexColor& entry : kBuiltinHexColors) colors[entry.name] = parseHexColor(entry.hex);

    for (const auto& [name, type] : kBuiltinResourceTypes) tables.resourceTypes[name] = type;
}
