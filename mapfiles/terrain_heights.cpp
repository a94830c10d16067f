// The t3SyncHeightMap reader: the height of every terrain point of the
// playable area, the terrain the game itself walks on. The cliff levels of
// t3HeightMap say on which level each point lies; where a cliff block's centre
// has a level that its height does not bear out, the terrain pass follows the
// height (see buildTerrainFlags). The file is optional: without it the levels
// alone decide.
#include <vector>

#include "log/log.h"
#include "grid/map_analysis.h"
#include "mapfiles/byte_reading.h"
#include "mapfiles/map_archive.h"

namespace {
const char kFile[] = "t3SyncHeightMap";
constexpr size_t kHeaderBytes = 64;
constexpr size_t kPointBytes = 4;  ///< per terrain point; the height is the first 16-bit word
}  // namespace

int MapAnalysis::readTerrainHeights(ArchiveHandle archive) {
    std::vector<uint8_t> bytes;
    if (readArchiveFile(archive, kFile, bytes) != 0) return -1;
    return parseTerrainHeights(bytes.data(), bytes.size());
}

int MapAnalysis::parseTerrainHeights(const uint8_t* data, size_t size) {
    terrainHeights.clear();
    if (size < kHeaderBytes || data[0] != 'S' || data[1] != 'M' || data[2] != 'A' || data[3] != 'P') {
        logWarning("%s is invalid.\n", kFile);
        return -1;
    }
    const uint32_t width = readWordLE(data, 8);
    const uint32_t height = readWordLE(data, 12);
    if (!hasTerrainPoints(kFile, width, height)) return -1;
    if ((size - kHeaderBytes) / kPointBytes < (uint64_t)width * height) {
        logWarning("Unexpected end-of-file in %s.\n", kFile);
        return -1;
    }
    std::vector<uint16_t> heights((size_t)gridPointsWide * (size_t)gridPointsHigh, 0);
    for (int32_t py = 0; py < gridPointsHigh; ++py) {
        const int32_t y = py + playableBottom;
        if (y < 0 || (uint32_t)y >= height) continue;
        for (int32_t px = 0; px < gridPointsWide; ++px) {
            const int32_t x = px + playableLeft;
            if (x < 0 || (uint32_t)x >= width) continue;
            const uint8_t* point = data + kHeaderBytes + ((size_t)y * width + (size_t)x) * kPointBytes;
            heights[(size_t)py * (size_t)gridPointsWide + (size_t)px] = (uint16_t)(point[0] | point[1] << 8);
        }
    }
    terrainHeights.swap(heights);
    return 0;
}
