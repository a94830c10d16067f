// Damaged sector offset tables: an archive file whose table claims a length of
// no whole number of entries is refused before the archive library loads the
// table (the library would write past its array); sound files still read.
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

struct Stored {
    const char* name;
    uint32_t flags;       ///< MPQ_FILE_* besides compression
    uint32_t tableBytes;  ///< the sound table's length: eleven offsets, one more with checksums
};

class SectorTable : public testing::TestWithParam<Stored> {};

TEST_P(SectorTable, AClaimOfNoWholeNumberOfEntriesIsRefused) {
    ensureBuiltinConfig();
    const Stored& s = GetParam();
    const std::string path = tempMapPath(std::string("sector-") + s.name + ".SC2Map");
    ASSERT_EQ(writeArchive(path, {{"Data.txt", tenSectors()}}, s.flags), 0);

    ReadResult sound = readData(path);
    ASSERT_EQ(sound.result, 0) << sound.err;
    EXPECT_EQ(sound.bytes, tenSectors());

    // The first word of an encrypted table is the plain word xor a key stream,
    // so xor-ing the stored word changes the plain length by the same bits.
    const uint64_t at = dataOffset(path);
    ASSERT_GT(at, 0u);
    const uint32_t stored = wordAt(path, at);
    for (uint32_t longer : {1u, 2u, 3u, 5u}) {
        const uint32_t claim = s.tableBytes + longer;
        setWordAt(path, at, stored ^ s.tableBytes ^ claim);
        ReadResult damaged = readData(path);
        EXPECT_EQ(damaged.result, -1) << "claim " << claim;
        EXPECT_NE(damaged.err.find("Data.txt is damaged (its sector table does not fit the file); ignoring it."),
                  std::string::npos)
            << damaged.err;
    }
    std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Files, SectorTable,
                         testing::Values(Stored{"plain", 0, 44}, Stored{"checksums", MPQ_FILE_SECTOR_CRC, 48},
                                         Stored{"encrypted", MPQ_FILE_ENCRYPTED, 44},
                                         Stored{"fixedkey", MPQ_FILE_ENCRYPTED | MPQ_FILE_FIX_KEY, 44}),
                         [](const testing::TestParamInfo<Stored>& info) { return std::string(info.param.name); });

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
    EXPECT_NE(damaged.err.find("Data.txt is damaged"), std::string::npos) << damaged.err;
    std::remove(path.c_str());
}

}  // namespace
