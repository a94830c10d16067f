// Reading an archive file whose sectors are stored as they are or compressed
// by zlib alone (what map editors write) straight from the archive file, each
// sector inflated by libdeflate: several times faster than StormLib's reading
// through zlib, and the same bytes. Every other kind of file is left to StormLib.
#pragma once
#include <cstdint>
#include <vector>

#include "grid/map_analysis.h"

/// Reads `file` of `archive` (`size` bytes, as StormLib gives) into `out`:
/// true when read. False, with `out` untouched, for files this reader leaves
/// to StormLib: encrypted ones, patches, imploded ones, sectors compressed
/// by anything but zlib alone, and whatever does not add up (offsets out of
/// order or beyond the stored bytes, a sector that does not inflate to its
/// length): StormLib then reads it as it always has, damage and all.
bool readZlibSectors(ArchiveHandle archive, ArchiveHandle file, uint32_t size, std::vector<uint8_t>& out);
