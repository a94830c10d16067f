// The MapInfo reader: map size, playable rectangle and the process-wide
// playable origin.
#include <vector>

#include "log/log.h"
#include "grid/map_analysis.h"
#include "mapfiles/byte_reading.h"
#include "mapfiles/map_archive.h"

namespace {
const char kFile[] = "MapInfo";
/// Largest map side the game allows [cells].
constexpr uint32_t kMaxMapSide = 256;

// Returns size when only zeros are left, so the next skip can take the result unchecked.
size_t skipZeros(const uint8_t* data, size_t size, size_t pos) {
    while (pos < size && data[pos] == 0) ++pos;
    return pos;
}
size_t skipNonZeros(const uint8_t* data, size_t size, size_t pos) {
    while (pos < size && data[pos] != 0) ++pos;
    return pos;
}
// Clamps to size, so the position never passes the end and size - pos cannot wrap around.
size_t skipBytes(size_t size, size_t pos, size_t count) { return pos + count < size ? pos + count : size; }
}  // namespace

int MapAnalysis::readMapInfo(ArchiveHandle archive) {
    std::vector<uint8_t> bytes;
    if (readArchiveFile(archive, kFile, bytes) != 0) return -1;
    return parseMapInfo(bytes.data(), bytes.size());
}

// Reads the map size from the header, walks over the strings to the playable rectangle, and calls
// setMapArea only when both pass their checks, so a rejected file changes no field.
int MapAnalysis::parseMapInfo(const uint8_t* data, size_t size) {
    // 24 bytes cover the longest header read below: with h = 16 the height occupies bytes 20 to
    // 23.
    if (size < 24) {
        logWarning("%s is invalid.\n", kFile);
        return -1;
    }
    if (data[0] != 'I' || data[1] != 'p' || data[2] != 'a' || data[3] != 'M') {
        logWarning("Incorrect magic word for %s.\n", kFile);
        return -1;
    }
    const uint32_t version = readWordLE(data, 4);
    const size_t h = version >= 24 ? 16 : 8;  // newer files carry two more header words
    const uint32_t width = readWordLE(data, h);
    const uint32_t height = readWordLE(data, h + 4);
    // Compared unsigned, so a value with the top bit set is refused as well, and the later casts
    // to int32_t lose nothing.
    if (width > kMaxMapSide || height > kMaxMapSide) {
        logWarning("Unexpected format for %s, map size appears to be (%d, %d).\n", kFile, (int)width, (int)height);
        return -1;
    }
    // The strings between the header and the playable rectangle have no
    // stored lengths: walk over them as the format lays them out.
    size_t pos = skipBytes(size, 0, h + 16);
    // The walk begins at byte 32 for version 24 and up, at byte 24 for older files.
    pos = skipZeros(data, size, pos);
    pos = skipNonZeros(data, size, pos);
    // Steps over the zero that ended the run; without it the next skipNonZeros would stop at once.
    pos = skipBytes(size, pos, 1);
    pos = skipNonZeros(data, size, pos);
    // Passes the terminating zero and five more bytes.
    pos = skipBytes(size, pos, 6);
    pos = skipNonZeros(data, size, pos);
    pos = skipBytes(size, pos, 1);
    pos = skipNonZeros(data, size, pos);
    pos = skipBytes(size, pos, 1);
    // A walk that ran off the end arrives here with pos equal to size and is caught; the rectangle
    // takes four 4-byte words.
    if (size - pos < 16) {
        logWarning("Unexpected end-of-file in %s.\n", kFile);
        return -1;
    }
    const uint32_t left = readWordLE(data, pos), bottom = readWordLE(data, pos + 4);
    const uint32_t right = readWordLE(data, pos + 8), top = readWordLE(data, pos + 12);
    // Keeps the grid sizes from going negative. An empty rectangle passes: left equal to right
    // gives gridWidth 0 and gridPointsWide 1.
    if (!(left <= right && right <= width && bottom <= top && top <= height)) {
        logWarning("Unexpected format for %s--likely an unknown, new version.\n", kFile);
        return -1;
    }

    setMapArea((int32_t)width, (int32_t)height, (int32_t)left, (int32_t)bottom, (int32_t)right, (int32_t)top);
    return 0;
}

// Checks nothing itself: parseMapInfo and loadGameGrids test the values beforehand. For left 10
// and right 110, gridWidth is 100 and gridPointsWide 101.
void MapAnalysis::setMapArea(int32_t width, int32_t height, int32_t left, int32_t bottom, int32_t right, int32_t top) {
    mapWidth = width;
    mapHeight = height;
    mapPointsWide = mapWidth + 1;
    mapPointsHigh = mapHeight + 1;
    gridWidth = right - left;
    gridHeight = top - bottom;
    gridPointsWide = gridWidth + 1;
    gridPointsHigh = gridHeight + 1;
    playableLeft = left;
    playableBottom = bottom;
    playableLeftF = (float)left;
    playableBottomF = (float)bottom;
    pixelsPerCell = 8;
    pixelsPerCellF = 8.0f;

    MapPoint origin;  // terrain-point kind: no cell fields
    origin.x = playableLeftF;
    origin.y = playableBottomF;
    origin.pointX = playableLeft;
    origin.pointY = playableBottom;
    origin.cellX = kNoCell;
    origin.cellY = kNoCell;
    origin.playPointX = 0;
    origin.playPointY = 0;
    origin.playCellX = kNoPlayCell;
    origin.playCellY = kNoPlayCell;
    origin.pixelX = 0;
    origin.pixelY = 0;
    // Kept with the analysis so that makeOriginCurrent can restore the process-wide origin after
    // another map has changed it.
    playableMinPoint = origin;
}

// Needed before working on this map again when another was loaded in between. A coordinate without
// a terrain point counts as 0.
void MapAnalysis::makeOriginCurrent() const {
    playableLeft = playableMinPoint.pointX == kNoTerrainPoint ? 0 : playableMinPoint.pointX;
    playableBottom = playableMinPoint.pointY == kNoTerrainPoint ? 0 : playableMinPoint.pointY;
    playableLeftF = (float)playableLeft;
    playableBottomF = (float)playableBottom;
}
