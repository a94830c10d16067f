// libFuzzer target: the MapInfo reader on arbitrary bytes.
#include "fuzz/fuzz_map_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto map = preparedAnalysis(false);
    map->parseMapInfo(data, size);
    return 0;
}
