// The painted pathing of current maps: the CellAttribute_* layers, one byte
// per map cell, each telling which of a cell's eight parts carry the paint.
#pragma once
#include <cstdint>

/// One painted layer and the PathType flags its paint clears.
struct CellAttributeLayer {
    const char* file;     ///< archive-internal name
    uint8_t clearedMask;  ///< bit t set: PathType t is blocked where the byte is not 0
    bool reportMissing;   ///< every current map has this layer; the others are rare
};

/// The layers read, in the order they are applied.
extern const CellAttributeLayer kCellAttributeLayers[];
extern const int kCellAttributeLayerCount;
