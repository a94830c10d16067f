// Reader of the CellAttribute_* layers: a 4-byte header (the number of bits,
// eight per map cell), then one byte per map cell, row 0 at the south edge.
// A byte is a mask of the cell's eight painted parts; the game treats a cell
// with any painted part as painted.
#include "mapfiles/cell_attributes.h"

#include <vector>

#include "log/log.h"
#include "grid/map_analysis.h"
#include "mapfiles/map_archive.h"

namespace {
constexpr size_t kHeaderBytes = 4;
constexpr uint8_t kAllTypes = 0x7f;
constexpr uint8_t kBuildTypes = (1u << Buildable) | (1u << BuildableMain);
}  // namespace

const CellAttributeLayer kCellAttributeLayers[] = {
    // No pathing: blocks every unit on the ground, cliff walkers and buildings.
    {"CellAttribute_Pnp", kAllTypes, true},
    // No building: units walk there, structures may not stand there. Every
    // painted cell of the "Pde" layer seen so far is unbuildable as well, many
    // of them walkable.
    {"CellAttribute_Pnb", kBuildTypes, false},
    {"CellAttribute_Pde", kBuildTypes, false},
    // Not read: "Cda" cells are always blocked by the terrain or "Pnp" already,
    // "Pgr" paint lies under geysers; "Pcl" and "Vsh" have shown no effect.
};
const int kCellAttributeLayerCount = (int)(sizeof kCellAttributeLayers / sizeof kCellAttributeLayers[0]);

int MapAnalysis::readCellAttributes(ArchiveHandle archive) {
    int applied = 0;
    for (int i = 0; i < kCellAttributeLayerCount; ++i) {
        const CellAttributeLayer& layer = kCellAttributeLayers[i];
        std::vector<uint8_t> bytes;
        if (readArchiveFile(archive, layer.file, bytes) != 0) {
            if (layer.reportMissing) logInfo("  No %s file, continuing...\n", layer.file);
            continue;
        }
        if (parseCellAttribute(layer, bytes.data(), bytes.size()) != 0) {
            logInfo("  No %s file, continuing...\n", layer.file);
            continue;
        }
        ++applied;
    }
    return applied > 0 ? 0 : -1;
}

int MapAnalysis::parseCellAttribute(const CellAttributeLayer& layer, const uint8_t* data, size_t size) {
    const size_t cells = (size_t)mapWidth * (size_t)mapHeight;
    if (size != kHeaderBytes + cells) {
        logWarning("%s has %zu bytes, %zu expected for a %dx%d map.\n", layer.file, size, kHeaderBytes + cells,
                   mapWidth, mapHeight);
        return -1;
    }
    // Without cell flags (no terrain pass ran) there is nothing to paint.
    if (cellFlags.size() != (size_t)gridWidth * (size_t)gridHeight * kPathTypeCount) return 0;
    for (int32_t gy = 0; gy < gridHeight; ++gy) {
        const uint8_t* row = data + kHeaderBytes + (size_t)(gy + playableBottom) * (size_t)mapWidth + playableLeft;
        for (int32_t gx = 0; gx < gridWidth; ++gx) {
            if (row[gx] == 0) continue;
            uint8_t* cell = &cellFlags[cellTypeIndex(gx, gy, gridWidth, 0)];
            for (int t = 0; t < kPathTypeCount; ++t)
                if (layer.clearedMask & (1u << t)) cell[t] = 0;
        }
    }
    return 0;
}
