// libFuzzer target: the game-grids reader on arbitrary text, and what it
// accepts loaded into the layers of an analysis.
#include <cstdint>
#include <string>

#include "config/config_tables.h"
#include "grid/footprint_stamping.h"
#include "grid/map_analysis.h"
#include "mapfiles/game_grids.h"
#include "mapfiles/game_grids_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool configured = false;
    if (!configured) {
        initKnownNames();
        loadBuiltinDefaults(builtinConfig);
        configured = true;
    }
    GameGrids grids;
    std::string error;
    if (parseGameGrids(std::string(reinterpret_cast<const char*>(data), size), grids, error) != 0) return 0;
    MapAnalysis map("", "fuzz", "fuzz.json");
    loadGameGrids(map, grids);
    return 0;
}
