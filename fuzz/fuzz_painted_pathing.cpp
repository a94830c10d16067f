// libFuzzer target: the PaintedPathingLayer reader. The file is 524304 bytes,
// far beyond useful fuzz inputs, so an input is a patch: its first three bytes
// pick where in the triangle area the rest goes, over an unpainted layer. An
// input starting with 0xFF is passed as it is, to reach the size check.
#include <vector>

#include "fuzz/fuzz_map_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto map = preparedAnalysis(true);
    if (size > 0 && data[0] == 0xFF) {
        map->parsePaintedPathing(data, size);
        return 0;
    }
    constexpr size_t kHeader = 16, kTriangles = 524288;
    std::vector<uint8_t> file(kHeader + kTriangles, 128);
    if (size >= 3) {
        size_t at = ((size_t)data[0] | ((size_t)data[1] << 8) | ((size_t)data[2] << 16)) % kTriangles;
        for (size_t i = 3; i < size && at < kTriangles; ++i, ++at) file[kHeader + at] = data[i];
    }
    map->parsePaintedPathing(file.data(), file.size());
    return 0;
}
