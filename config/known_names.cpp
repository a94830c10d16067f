// The recognised locale codes and output option names.
#include "config/config_tables.h"

std::vector<std::string> knownLocales;
std::set<std::string> knownOutputOptions;

void initKnownNames() {
    // The order is the built-in locale preference.
    knownLocales = {"enUS", "enGB", "deDE", "frFR", "ruRU", "itIT", "esMX",
                    "esES", "plPL", "ptBR", "koKR", "zhCN", "zhTW"};
    knownOutputOptions = {"renderTerrain",  "renderPathing",   "renderBases",            "renderOpenness",
                          "renderShortest", "renderInfluence", "renderInfluenceHeatMap", "renderSummary",
                          "renderRegions",  "renderWalls",     "writeCSVpermap",         "writeCSVaggr",
                          "writeGrids"};
}
