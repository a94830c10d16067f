// A compressed file of many sectors starts with the sector offset table: one
// 32-bit offset per sector and the end offset (one more entry, the end of
// the checksums, when it carries them), counted from the file's start. A
// sector whose stored length is its plain length is stored as it is; a
// shorter one starts with a byte naming its compressions. A file stored as
// one unit is one such sector as long as the file.
#include "mapfiles/zlib_sectors.h"

#include <libdeflate.h>

#include <cstring>

#include "mapfiles/archive_file.h"
#include "mapfiles/byte_reading.h"

namespace {

struct Decompressor {
    libdeflate_decompressor* state = libdeflate_alloc_decompressor();
    ~Decompressor() { libdeflate_free_decompressor(state); }
};

/// One sector: `stored` bytes that hold `plain` bytes of the file; false
/// where it is compressed by anything but zlib alone, or does not inflate
/// to exactly its length.
bool sector(Decompressor& inflater, const uint8_t* stored, size_t storedBytes, uint8_t* plain, size_t plainBytes) {
    if (storedBytes == plainBytes) {
        std::memcpy(plain, stored, plainBytes);
        return true;
    }
    if (storedBytes > plainBytes || storedBytes < 2 || stored[0] != MPQ_COMPRESSION_ZLIB) return false;
    size_t inflated = 0;
    return libdeflate_zlib_decompress(inflater.state, stored + 1, storedBytes - 1, plain, plainBytes, &inflated) ==
               LIBDEFLATE_SUCCESS &&
           inflated == plainBytes;
}

}  // namespace

bool readZlibSectors(ArchiveHandle archive, ArchiveHandle file, uint32_t size, std::vector<uint8_t>& out) {
    DWORD flags = 0, storedSize = 0, sectorSize = 0;
    ULONGLONG headerOffset = 0, byteOffset = 0;
    if (!archiveInfo(file, SFileInfoFlags, flags) || !archiveInfo(file, SFileInfoCompressedSize, storedSize) ||
        !archiveInfo(archive, SFileMpqSectorSize, sectorSize) || !archiveInfo(archive, SFileMpqHeaderOffset, headerOffset) ||
        !archiveInfo(file, SFileInfoByteOffset, byteOffset))
        return false;
    if (flags & (MPQ_FILE_ENCRYPTED | MPQ_FILE_PATCH_FILE | MPQ_FILE_IMPLODE | MPQ_FILE_DELETE_MARKER)) return false;
    if (size == 0 || sectorSize == 0) return false;
    const bool compressed = (flags & MPQ_FILE_COMPRESS) != 0;
    const bool oneUnit = (flags & MPQ_FILE_SINGLE_UNIT) != 0 || !compressed;
    const uint64_t sectors = oneUnit ? 1 : ((uint64_t)size - 1) / sectorSize + 1;
    // Sectors that would not shrink are stored as they are: what is stored
    // is never much more than the file, the offset table and its checksums.
    if ((uint64_t)storedSize > (uint64_t)size + 8 * (sectors + 2)) return false;
    if (!compressed && storedSize < size) return false;

    ArchiveFile raw;
    if (!raw.openOf(archive)) return false;
    std::vector<uint8_t> stored(storedSize);
    if (!raw.read(headerOffset + byteOffset, stored.data(), stored.size())) return false;

    std::vector<uint8_t> plain(size);
    if (!compressed) {
        std::memcpy(plain.data(), stored.data(), size);
        out.swap(plain);
        return true;
    }
    Decompressor inflater;
    if (!inflater.state) return false;
    if (oneUnit) {
        if (!sector(inflater, stored.data(), storedSize, plain.data(), size)) return false;
        out.swap(plain);
        return true;
    }
    const uint64_t tableBytes = (sectors + 1) * 4;
    if (storedSize < tableBytes) return false;
    uint64_t previous = readWordLE(stored.data(), 0);
    if (previous < tableBytes) return false;
    for (uint64_t s = 0; s < sectors; ++s) {
        const uint64_t next = readWordLE(stored.data(), (size_t)(4 * (s + 1)));
        if (next < previous || next > storedSize) return false;
        const uint64_t at = s * sectorSize;
        const uint64_t plainBytes = s + 1 < sectors ? sectorSize : size - at;
        if (!sector(inflater, stored.data() + previous, (size_t)(next - previous), plain.data() + at, (size_t)plainBytes))
            return false;
        previous = next;
    }
    out.swap(plain);
    return true;
}
