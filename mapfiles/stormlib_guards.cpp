// An archive header starts at a multiple of 512 bytes with its signature. The
// sector offset table of a compressed, multi-sector archive file holds one
// 32-bit offset per sector plus the end offset, one more entry when the file
// carries sector checksums; its first entry is therefore the table's own
// length in bytes. A compressed sector starts with a byte naming its
// compression; a sector stored as long as its data is not compressed.
#include "mapfiles/stormlib_guards.h"

#include <array>
#include <cstdint>
#include <vector>

#include "mapfiles/archive_file.h"
#include "mapfiles/byte_reading.h"

namespace {
/// The MPQ cipher's table; only its fourth quarter is used to decrypt data.
/// StormLib keeps its own cipher out of its public header, so the few words
/// looked at here are decrypted by this copy of the published algorithm.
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

/// Decrypts `count` words encrypted as one block with `key`, in place.
void decryptWords(uint32_t* words, size_t count, uint32_t key) {
    uint32_t seed = 0xEEEEEEEEu;
    for (size_t i = 0; i < count; ++i) {
        seed += cryptTable()[0x400 + (key & 0xFF)];
        const uint32_t plain = words[i] ^ (key + seed);
        key = ((~key << 21) + 0x11111111u) | (key >> 11);
        seed = plain + seed + (seed << 5) + 3;
        words[i] = plain;
    }
}

/// The archive file, opened by us for the few words looked at.
struct RawArchive : ArchiveFile {
    /// Reads `count` little-endian words at `offset`; 0 or -1.
    int words(uint64_t offset, uint32_t* out, size_t count) const {
        // Read into `out` itself, then turn each word around in place: word i
        // is made only of the four bytes it overwrites.
        uint8_t* bytes = reinterpret_cast<uint8_t*>(out);
        if (!read(offset, bytes, count * 4)) return -1;
        for (size_t i = 0; i < count; ++i) out[i] = readWordLE(bytes, 4 * i);
        return 0;
    }
    /// The compression byte of data at `offset`, decrypted with `key` when encrypted; -1 if unreadable.
    int compressionAt(uint64_t offset, bool encrypted, uint32_t key) const {
        if (encrypted) {  // an encrypted block is decrypted by whole words
            uint32_t word = 0;
            if (words(offset, &word, 1) != 0) return -1;
            decryptWords(&word, 1, key);
            return (int)(word & 0xFF);
        }
        uint8_t byte = 0;
        return read(offset, &byte, 1) ? byte : -1;
    }
};

}  // namespace

bool mpkSignatureComesFirst(const std::string& path) {
    constexpr uint32_t kMpqHeader = 0x1A51504D;  // "MPQ\x1A"
    constexpr uint32_t kMpkHeader = 0x1A4B504D;  // "MPK\x1A"
    RawArchive raw;
    if (!raw.open(path)) return false;  // the open reports it
    for (uint64_t at = 0;; at += 512) {
        uint32_t signature = 0;
        if (raw.words(at, &signature, 1) != 0 || signature == kMpqHeader) return false;
        if (signature == kMpkHeader) return true;
    }
}

bool sectorsAreSafeToRead(ArchiveHandle archive, ArchiveHandle file) {
    DWORD flags = 0, fileSize = 0, storedSize = 0, sectorSize = 0, key = 0;
    ULONGLONG headerOffset = 0, byteOffset = 0;
    if (!archiveInfo(file, SFileInfoFlags, flags) || !archiveInfo(file, SFileInfoFileSize, fileSize) ||
        !archiveInfo(file, SFileInfoCompressedSize, storedSize))
        return false;
    if (flags & MPQ_FILE_PATCH_FILE) return false;
    // A file stored as one unit is read whole into a buffer of the file's size.
    if ((flags & MPQ_FILE_SINGLE_UNIT) && storedSize > fileSize) return false;
    if (!(flags & MPQ_FILE_COMPRESS_MASK)) return true;  // stored as is: no table, no compression bytes
    if (!archiveInfo(archive, SFileMpqSectorSize, sectorSize) || !archiveInfo(archive, SFileMpqHeaderOffset, headerOffset) ||
        !archiveInfo(file, SFileInfoByteOffset, byteOffset))
        return false;
    if (fileSize == 0) return true;  // StormLib reads nothing of an empty file
    if (sectorSize == 0) return false;
    const bool encrypted = (flags & MPQ_FILE_ENCRYPTED) != 0;
    if (encrypted && !archiveInfo(file, SFileInfoEncryptionKey, key)) return false;
    // Map archives are opened as first-format archives (openMapArchive), whose
    // decompressor refuses LZMA by assertion; imploded files have no compression byte.
    const bool lzmaAborts = (flags & MPQ_FILE_COMPRESS) != 0;

    RawArchive raw;
    if (!raw.openOf(archive)) return false;

    const uint64_t dataAt = headerOffset + byteOffset;
    if (flags & MPQ_FILE_SINGLE_UNIT) {
        if (!lzmaAborts || storedSize >= fileSize) return true;  // stored as is
        return raw.compressionAt(dataAt, encrypted, key) != MPQ_COMPRESSION_LZMA;
    }

    const uint64_t sectors = ((uint64_t)fileSize - 1) / sectorSize + 1;
    const uint64_t tableBytes = (sectors + 1) * 4 + ((flags & MPQ_FILE_SECTOR_CRC) ? 4 : 0);
    std::vector<uint32_t> table(lzmaAborts ? sectors + 1 : 1);
    if (raw.words(dataAt, table.data(), table.size()) != 0) return false;
    if (encrypted) decryptWords(table.data(), table.size(), key - 1);  // the table's key is the file's less one
    if (table[0] > tableBytes && table[0] % 4 != 0) return false;
    if (!lzmaAborts) return true;
    for (uint64_t s = 0; s < sectors; ++s) {
        const uint64_t plainBytes = s + 1 < sectors ? sectorSize : fileSize - s * sectorSize;
        if (table[s + 1] <= table[s] || table[s + 1] - table[s] >= plainBytes) continue;  // refused or stored as is
        if (raw.compressionAt(dataAt + table[s], encrypted, key + (uint32_t)s) == MPQ_COMPRESSION_LZMA) return false;
    }
    return true;
}
