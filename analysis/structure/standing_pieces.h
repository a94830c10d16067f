// The pieces a region falls into while its resources stand: side steps over
// the region's cells that no mineral field or geyser covers. Its chief piece
// is the largest that holds a town hall's cell (else the largest): the area
// the region is about; the others lie behind resources.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct StandingPiece {
    int32_t region = -1, cells = 0;
    bool exit = false;  ///< a side step leads from it into another region
    bool hall = false;  ///< holds a town hall's cell
};

struct StandingPieces {
    std::vector<int32_t> pieceOfCell;  ///< [Size: width*height] -1 on resources, outside regions, and in regions without resources
    std::vector<StandingPiece> pieces;
    std::vector<int32_t> chief;       ///< per region: its chief piece, -1 for a region without resources
    std::vector<uint8_t> hasResource;  ///< per region

    /// Whether cell c lies in its region's chief piece (every cell of a region without resources does).
    bool inChief(const std::vector<int32_t>& region, size_t c) const {
        const int32_t r = region[c];
        return r >= 0 && (!hasResource[(size_t)r] || (pieceOfCell[c] >= 0 && pieceOfCell[c] == chief[(size_t)r]));
    }
};

/// The pieces of every region (labels 0 .. count-1 in `region`, -1
/// outside; per cell of a width x height grid) that holds resource cells
/// (`resource`); `hall` marks the town halls' cells.
void standingPieces(const std::vector<int32_t>& region, const std::vector<uint8_t>& resource,
                    const std::vector<uint8_t>& hall, int32_t width, int32_t height, int32_t count,
                    StandingPieces& out);
