// libFuzzer target: the map-name search in a string table, and the file-safe name.
#include <string>

#include "fuzz/fuzz_map_setup.h"
#include "mapfiles/map_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string name;
    if (findMapNameInStrings(data, size, name) == 0 && name.size() > 511) __builtin_trap();
    MapAnalysis map("", "fuzz", "fuzz.SC2Map");
    map.mapName = name;
    makeFileSafeName(map);
    usedFileNames.clear();  // keeps the set, and the numbering search, small
    return 0;
}
