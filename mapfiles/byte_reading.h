// Little-endian words out of map-file bytes.
#pragma once
#include <cstddef>
#include <cstdint>

/// The unsigned 32-bit little-endian word at `offset`; the caller has checked offset + 4 <= size.
inline uint32_t readWordLE(const uint8_t* data, size_t offset) {
    return (uint32_t)data[offset] | ((uint32_t)data[offset + 1] << 8) | ((uint32_t)data[offset + 2] << 16) |
           ((uint32_t)data[offset + 3] << 24);
}
