// libFuzzer target: the CellAttribute_* reader. The input is the whole file,
// given to every layer in turn; files of the one right size (4 + 32 x 32
// bytes) reach the painting, all others the size check.
#include "fuzz/fuzz_map_setup.h"
#include "mapfiles/cell_attributes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto map = preparedAnalysis(true);
    for (int i = 0; i < kCellAttributeLayerCount; ++i) map->parseCellAttribute(kCellAttributeLayers[i], data, size);
    return 0;
}
