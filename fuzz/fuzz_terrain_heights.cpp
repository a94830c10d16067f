// libFuzzer target: the t3SyncHeightMap reader, then the terrain pass with
// the heights it accepted over the prepared map's levels.
#include "fuzz/fuzz_map_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto map = preparedAnalysis(true);
    if (map->parseTerrainHeights(data, size) == 0) buildTerrainFlags(*map);
    return 0;
}
