// The t3HeightMap reader: the cliff level of every terrain point of the
// playable area.
#include <vector>

#include "log/log.h"
#include "grid/map_analysis.h"
#include "mapfiles/byte_reading.h"
#include "mapfiles/map_archive.h"

namespace {
const char kFile[] = "t3HeightMap";
constexpr size_t kHeaderBytes = 32;
constexpr size_t kPointBytes = 6;  ///< per terrain point; the level is byte 4
/// Highest cliff level accepted (current maps use levels up to 5).
constexpr uint8_t kMaxLevel = 15;
}  // namespace

// Compares against the point counts from setMapArea, so the map area must be set first. Points are
// cell corners, one more per side than cells: a 256-cell side needs 257.
bool MapAnalysis::hasTerrainPoints(const char* file, uint32_t width, uint32_t height) const {
    if (width == (uint32_t)mapPointsWide && height == (uint32_t)mapPointsHigh) return true;
    logWarning("Terrain dimensions %dx%d in %s do not match %dx%d from MapInfo.\n", (int)width, (int)height, file,
               mapPointsWide, mapPointsHigh);
    return false;
}

int MapAnalysis::readHeightMap(ArchiveHandle archive) {
    std::vector<uint8_t> bytes;
    if (readArchiveFile(archive, kFile, bytes) != 0) return -1;
    return parseHeightMap(bytes.data(), bytes.size());
}

// Checks size, magic word and dimensions before touching the points, then walks the whole map row
// by row and keeps the levels inside the playable area.
int MapAnalysis::parseHeightMap(const uint8_t* data, size_t size) {
    if (size < kHeaderBytes) {
        logWarning("%s is invalid.\n", kFile);
        return -1;
    }
    if (data[0] != 'H' || data[1] != 'M' || data[2] != 'A' || data[3] != 'P') {
        logWarning("Incorrect magic word for %s.\n", kFile);
        return -1;
    }
    const uint32_t width = readWordLE(data, 8);
    const uint32_t height = readWordLE(data, 12);
    if (!hasTerrainPoints(kFile, width, height)) return -1;
    // Computed in 64 bits so the product cannot wrap; 257 x 257 points need 396294 bytes. The
    // header check above keeps the subtraction below from going under zero.
    const uint64_t needed = (uint64_t)kPointBytes * width * height;
    if (size - kHeaderBytes < needed) {
        logWarning("Unexpected end-of-file in %s.\n", kFile);
        return -1;
    }
    // Built aside so that a rejected file leaves the analysis unchanged.
    std::vector<uint8_t> levels((size_t)gridPointsWide * (size_t)gridPointsHigh, 0);
    const uint8_t* point = data + kHeaderBytes;
    for (uint32_t y = 0; y < height; ++y) {
        const int32_t py = (int32_t)y - playableBottom;
        // The pointer advances for points outside the playable area too, since the data covers the
        // full map.
        for (uint32_t x = 0; x < width; ++x, point += kPointBytes) {
            const uint8_t level = point[4];
            // Applies to every point, so one bad level beyond the playable area also rejects the
            // file.
            if (level > kMaxLevel) {
                logWarning("Unexpected value %u in %s\n", (unsigned)level, kFile);
                return -1;
            }
            const int32_t px = (int32_t)x - playableLeft;
            // With playableLeft 10 and gridPointsWide 101, x = 10 goes to column 0, x = 110 to
            // column 100, and x = 111 is dropped.
            if (px >= 0 && px < gridPointsWide && py >= 0 && py < gridPointsHigh)
                levels[(size_t)py * (size_t)gridPointsWide + (size_t)px] = level;
        }
    }
    heightLevels.swap(levels);
    return 0;
}
