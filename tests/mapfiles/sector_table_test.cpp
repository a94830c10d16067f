// Damaged stored sectors that would make the archive library write past its
// arrays or abort are refused before it reads them; sound files still read.
#include <gtest/gtest.h>

#include <StormLib.h>

#include <cstdio>
#include <fstream>

#include "mapfiles/map_archive.h"
#include "tests/mapfiles/mapfiles_test_support.h"

namespace {

/// Forty thousand bytes of text: ten sectors of 4 KiB, so the file has a table.
std::vector<uint8_t> tenSectors() {
    std::vector<uint8_t> text(40000);
    for (size_t i = 0; i < text.size(); ++i) text[i] = (uint8_t)"abcdefgh\n"[(i * 7 + i / 13) % 9];
    return text;
}

/// Where the archive stores "Data.txt" [bytes from the start of the archive file].
uint64_t dataOffset(const std::string& path) {
    HANDLE archive = nullptr, file = nullptr;
    ULONGLONG offset = 0;
    if (SFileOpenArchive(path.c_str(), 0, MPQ_OPEN_READ_ONLY, &archive)) {
        if (SFileOpenFileEx(archive, "Data.txt", SFILE_OPEN_FROM_MPQ, &file)) {
            SFileGetFileInfo(file, SFileInfoByteOffset, &offset, sizeof offset, nullptr);
            SFileCloseFile(file);
        }
        SFileCloseArchive(archive);
    }
    return offset;  // the archive header sits at the start of a built archive
}

uint32_t wordAt(const std::string& path, uint64_t at) {
    std::ifstream in(path, std::ios::binary);
    in.seekg((std::streamoff)at);
    uint8_t b[4] = {};
    in.read((char*)b, 4);
    return (uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24;
}

void setWordAt(const std::string& path, uint64_t at, uint32_t word) {
    std::fstream io(path, std::ios::binary | std::ios::in | std::ios::out);
    io.seekp((std::streamoff)at);
    const uint8_t b[4] = {(uint8_t)word, (uint8_t)(word >> 8), (uint8_t)(word >> 16), (uint8_t)(word >> 24)};
    io.write((const char*)b, 4);
}

struct ReadResult {
    int result = -1;
    std::vector<uint8_t> bytes;
    std::string err;
};

ReadResult readData(const std::string& path) {
    ReadResult r;
    HANDLE archive = nullptr;
    if (!SFileOpenArchive(path.c_str(), 0, MPQ_OPEN_READ_ONLY, &archive)) return r;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    r.result = readArchiveFile(archive, "Data.txt", r.bytes);
    testing::internal::GetCapturedStdout();
    r.err = testing::internal::GetCapturedStderr();
    SFileCloseArchive(archive);
    return r;
}

constexpr const char* kDamaged = "Data.txt is damaged (its stored sectors cannot be read safely); ignoring it.";

struct Stored {
    const char* name;
    uint32_t flags;       ///< MPQ_FILE_* besides compression
    uint32_t tableBytes;  ///< the sound table's length: eleven offsets, one more with checksums; 0 for one unit
};

/// Writes `s` into a first-format archive and checks that the sound file reads back.
std::string writeSound(const Stored& s, const char* what) {
    const std::string path = tempMapPath(std::string("sector-") + what + "-" + s.name + ".SC2Map");
    EXPECT_EQ(writeArchive(path, {{"Data.txt", tenSectors()}}, s.flags), 0);
    ReadResult sound = readData(path);
    EXPECT_EQ(sound.result, 0) << sound.err;
    EXPECT_EQ(sound.bytes, tenSectors());
    return path;
}

// The first word of an encrypted block is the plain word xor a key stream that
// does not depend on the data, so xor-ing the stored word changes the plain
// word by the same bits: the damage below works alike with and without encryption.
class SectorTable : public testing::TestWithParam<Stored> {};
class StoredSectors : public testing::TestWithParam<Stored> {};

TEST_P(SectorTable, AClaimOfNoWholeNumberOfEntriesIsRefused) {
    ensureBuiltinConfig();
    const Stored& s = GetParam();
    const std::string path = writeSound(s, "claim");
    const uint64_t at = dataOffset(path);
    ASSERT_GT(at, 0u);
    const uint32_t stored = wordAt(path, at);
    for (uint32_t longer : {1u, 2u, 3u, 5u}) {
        const uint32_t claim = s.tableBytes + longer;
        setWordAt(path, at, stored ^ s.tableBytes ^ claim);
        ReadResult damaged = readData(path);
        EXPECT_EQ(damaged.result, -1) << "claim " << claim;
        EXPECT_NE(damaged.err.find(kDamaged), std::string::npos) << damaged.err;
    }
    std::remove(path.c_str());
}

// The first format's decompressor asserts on LZMA: without the check the
// process aborts on the read.
TEST_P(StoredSectors, AnLzmaSectorInTheFirstFormatIsRefused) {
    ensureBuiltinConfig();
    const Stored& s = GetParam();
    const std::string path = writeSound(s, "lzma");
    const uint64_t firstSector = dataOffset(path) + s.tableBytes;  // the first sector follows the table
    const uint32_t stored = wordAt(path, firstSector);
    if (!(s.flags & MPQ_FILE_ENCRYPTED)) {
        ASSERT_EQ(stored & 0xFF, (uint32_t)MPQ_COMPRESSION_ZLIB);
    }
    setWordAt(path, firstSector, stored ^ MPQ_COMPRESSION_ZLIB ^ MPQ_COMPRESSION_LZMA);
    ReadResult damaged = readData(path);
    EXPECT_EQ(damaged.result, -1);
    EXPECT_NE(damaged.err.find(kDamaged), std::string::npos) << damaged.err;
    std::remove(path.c_str());
}

const Stored kInSectors[] = {{"plain", 0, 44},
                             {"checksums", MPQ_FILE_SECTOR_CRC, 48},
                             {"encrypted", MPQ_FILE_ENCRYPTED, 44},
                             {"fixedkey", MPQ_FILE_ENCRYPTED | MPQ_FILE_FIX_KEY, 44}};
const Stored kAsOneUnit[] = {{"oneunit", MPQ_FILE_SINGLE_UNIT, 0},
                             {"oneunitencrypted", MPQ_FILE_SINGLE_UNIT | MPQ_FILE_ENCRYPTED, 0}};
std::string storedName(const testing::TestParamInfo<Stored>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Files, SectorTable, testing::ValuesIn(kInSectors), storedName);
INSTANTIATE_TEST_SUITE_P(Files, StoredSectors, testing::ValuesIn(kInSectors), storedName);
INSTANTIATE_TEST_SUITE_P(OneUnit, StoredSectors, testing::ValuesIn(kAsOneUnit), storedName);

// Later formats decompress with a routine that fails on a wrong LZMA sector
// instead of aborting: the file is not refused, its read fails as usual.
TEST(SectorTable, AnLzmaSectorOfALaterFormatIsLeftToTheRead) {
    ensureBuiltinConfig();
    const std::string path = tempMapPath("sector-lzma-v4.SC2Map");
    ASSERT_EQ(writeArchive(path, {{"Data.txt", tenSectors()}}, 0, 4), 0);
    const uint64_t at = dataOffset(path);
    const uint64_t firstSector = at + wordAt(path, at);
    ASSERT_EQ(wordAt(path, firstSector) & 0xFF, (uint32_t)MPQ_COMPRESSION_ZLIB);
    setWordAt(path, firstSector, wordAt(path, firstSector) ^ MPQ_COMPRESSION_ZLIB ^ MPQ_COMPRESSION_LZMA);
    ReadResult r = readData(path);
    EXPECT_EQ(r.result, -1);
    EXPECT_EQ(r.err.find("is damaged"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Could not read Data.txt from archive."), std::string::npos) << r.err;
    std::remove(path.c_str());
}

// A file marked as a patch keeps its table after the patch header, whose first
// word is the header's length; the claim is looked for there.
TEST(SectorTable, APatchFilesClaimIsReadPastItsHeader) {
    ensureBuiltinConfig();
    const std::string path = tempMapPath("sector-patch.SC2Map");
    ASSERT_EQ(writeArchive(path, {{"Data.txt", tenSectors()}}, MPQ_FILE_PATCH_FILE), 0);
    const uint64_t at = dataOffset(path);
    ASSERT_GT(at, 0u);
    // The library wrote no patch header, so the table's own length (44) stands
    // for the header's, and the claim is the word 44 bytes further on.
    ASSERT_EQ(wordAt(path, at), 44u);
    setWordAt(path, at + 44, 45);
    ReadResult damaged = readData(path);
    EXPECT_EQ(damaged.result, -1);
    EXPECT_NE(damaged.err.find(kDamaged), std::string::npos) << damaged.err;
    std::remove(path.c_str());
}

}  // namespace
