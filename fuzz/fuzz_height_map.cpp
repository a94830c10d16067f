// libFuzzer target: the t3HeightMap reader, then the terrain pass on what it accepted.
#include "fuzz/fuzz_map_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto map = preparedAnalysis(false);
    if (map->parseHeightMap(data, size) == 0) buildTerrainFlags(*map);
    return 0;
}
