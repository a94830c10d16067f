// libFuzzer target: the t3Terrain.xml reader with its ramps, on a map with terrain flags.
#include <string>

#include "fuzz/fuzz_map_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto map = preparedAnalysis(true);
    const std::string text(reinterpret_cast<const char*>(data), size);
    map->parseTerrainXml(text.c_str());
    return 0;
}
