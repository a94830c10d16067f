// The sector offset table of a compressed, multi-sector archive file begins
// with the table's own length in bytes: one 32-bit offset per sector plus the
// end offset, and one more entry when the file carries sector checksums.
#include "mapfiles/sector_table.h"

#include <StormLib.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdint>

namespace {
/// The MPQ cipher's table; only its fourth quarter is used to decrypt a word.
const std::array<uint32_t, 0x500>& cryptTable() {
    static const std::array<uint32_t, 0x500> table = [] {
        std::array<uint32_t, 0x500> t{};
        uint32_t seed = 0x00100001;
        for (uint32_t first = 0; first < 0x100; ++first) {
            for (uint32_t at = first, i = 0; i < 5; ++i, at += 0x100) {
                seed = (seed * 125 + 3) % 0x2AAAAB;
                const uint32_t high = (seed & 0xFFFF) << 16;
                seed = (seed * 125 + 3) % 0x2AAAAB;
                t[at] = high | (seed & 0xFFFF);
            }
        }
        return t;
    }();
    return table;
}

/// The first word of a block encrypted with `key`.
uint32_t decryptFirstWord(uint32_t word, uint32_t key) {
    const uint32_t seed2 = 0xEEEEEEEEu + cryptTable()[0x400 + (key & 0xFF)];
    return word ^ (key + seed2);
}

/// Reads the little-endian word at `offset` of the file at `path`; 0 or -1.
int readWord(const char* path, uint64_t offset, uint32_t& word) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    uint8_t bytes[4];
    const ssize_t got = pread(fd, bytes, sizeof bytes, (off_t)offset);
    close(fd);
    if (got != (ssize_t)sizeof bytes) return -1;
    word = (uint32_t)bytes[0] | (uint32_t)bytes[1] << 8 | (uint32_t)bytes[2] << 16 | (uint32_t)bytes[3] << 24;
    return 0;
}

template <typename T>
bool info(ArchiveHandle handle, SFileInfoClass what, T& value) {
    return SFileGetFileInfo(handle, what, &value, sizeof value, nullptr);
}
}  // namespace

bool sectorTableIsSound(ArchiveHandle archive, ArchiveHandle file) {
    DWORD flags = 0, fileSize = 0, sectorSize = 0, key = 0;
    ULONGLONG headerOffset = 0, byteOffset = 0;
    if (!info(file, SFileInfoFlags, flags)) return false;
    if (!(flags & MPQ_FILE_COMPRESS_MASK) || (flags & MPQ_FILE_SINGLE_UNIT)) return true;  // no table
    if (!info(file, SFileInfoFileSize, fileSize) || !info(archive, SFileMpqSectorSize, sectorSize) ||
        !info(archive, SFileMpqHeaderOffset, headerOffset) || !info(file, SFileInfoByteOffset, byteOffset))
        return false;
    if (fileSize == 0) return true;  // StormLib loads no table for an empty file
    if (sectorSize == 0) return false;
    char path[4096];
    if (!SFileGetFileInfo(archive, SFileMpqFileName, path, sizeof path, nullptr)) return false;
    path[sizeof path - 1] = '\0';

    uint64_t tableAt = headerOffset + byteOffset;
    if (flags & MPQ_FILE_PATCH_FILE) {  // the table follows the patch header, which starts with its length
        uint32_t patchHeader = 0;
        if (readWord(path, tableAt, patchHeader) != 0) return false;
        tableAt += patchHeader;
    }
    uint32_t first = 0;
    if (readWord(path, tableAt, first) != 0) return false;
    if (flags & MPQ_FILE_ENCRYPTED) {
        if (!info(file, SFileInfoEncryptionKey, key)) return false;
        first = decryptFirstWord(first, key - 1);  // the table is encrypted with the file's key less one
    }
    const uint64_t sectors = ((uint64_t)fileSize - 1) / sectorSize + 1;
    const uint64_t expected = (sectors + 1) * 4 + ((flags & MPQ_FILE_SECTOR_CRC) ? 4 : 0);
    return first <= expected || first % 4 == 0;
}
