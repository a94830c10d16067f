// libFuzzer target: the Objects reader on a map with height levels.
#include <string>

#include "fuzz/fuzz_map_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto map = preparedAnalysis(true);
    const std::string text(reinterpret_cast<const char*>(data), size);
    map->parseObjects(text.c_str());
    pendingPlacedObjects.clear();
    pendingBlockPathing.clear();
    return 0;
}
