// The PaintedPathingLayer reader: hand-painted open, blocked and unbuildable
// cells over a fixed 256 x 256 cell area.
#include <vector>

#include "log/log.h"
#include "grid/map_analysis.h"
#include "mapfiles/map_archive.h"

namespace {
// Lets hand-painted cells override the pathing that cellFlags already holds. The file is fetched
// whole, its size checked, and each triangle byte mapped to a grid cell, so the flags must be
// filled in before this runs; otherwise the bytes are only validated.
const char kFile[] = "PaintedPathingLayer";
constexpr size_t kHeaderBytes = 16;
constexpr size_t kTriangleBytes = 524288;  ///< 256 rows x 2048 bytes, 8 per cell
enum : uint8_t { kBlocked = 0, kOpen = 1, kNoPaint = 128, kUnbuildable = 129 };
}  // namespace

int MapAnalysis::readPaintedPathing(ArchiveHandle archive) {
    std::vector<uint8_t> bytes;
    if (readArchiveFile(archive, kFile, bytes) != 0) return -1;
    return parsePaintedPathing(bytes.data(), bytes.size());
}

int MapAnalysis::parsePaintedPathing(const uint8_t* data, size_t size) {
    if (size < kHeaderBytes + kTriangleBytes) {
        logWarning("%s is invalid.\n", kFile);
        return -1;
    }
    // Without cell flags (no terrain pass ran) the values are still checked.
    const bool haveFlags = cellFlags.size() == (size_t)gridWidth * (size_t)gridHeight * kPathTypeCount;
    const uint8_t* triangles = data + kHeaderBytes;
    for (size_t k = 0; k < kTriangleBytes; ++k) {
        // A row is two runs of 1024 bytes with 4 bytes per cell in each: k = 3080 gives column 8 /
        // 4 = 2 in row 1, the same cell as k = 2056.
        const int32_t gx = (int32_t)((k % 1024) / 4) - playableLeft;
        const int32_t gy = (int32_t)(k / 2048) - playableBottom;
        if (!inGrid(gx, gy)) continue;
        const uint8_t value = triangles[k];
        if (value == kNoPaint) continue;
        if (value != kBlocked && value != kOpen && value != kUnbuildable) {
            logError("Unknown triangle type in %s.\n", kFile);
            return -1;
        }
        if (!haveFlags) continue;
        uint8_t* cell = &cellFlags[cellTypeIndex(gx, gy, gridWidth, 0)];
        if (value == kUnbuildable) {
            cell[Buildable] = 0;
            cell[BuildableMain] = 0;
        } else {
            // kBlocked and kOpen double as the flag values 0 and 1; a later byte of the same cell
            // overwrites an earlier one.
            for (int t = 0; t < kPathTypeCount; ++t) cell[t] = value;
        }
    }
    return 0;
}
