// Damaged archives: stored data that would make the archive library write past
// its arrays or abort is refused before it is read, damaged tables of the newer
// formats are never read, and sound files still read.
#include <gtest/gtest.h>

#include <StormLib.h>

#include <cstdio>
#include <fstream>

#include "mapfiles/byte_reading.h"
#include "mapfiles/map_archive.h"
#include "tests/mapfiles/mapfiles_test_support.h"

namespace {

/// Forty thousand bytes of text: ten sectors of 4 KiB (three of 16 KiB), so the file has a table.
std::vector<uint8_t> tenSectors() {
    std::vector<uint8_t> text(40000);
    for (size_t i = 0; i < text.size(); ++i) text[i] = (uint8_t)"abcdefgh\n"[(i * 7 + i / 13) % 9];
    return text;
}

/// Where the archive stores "Data.txt" [bytes from the start of the archive file].
uint64_t dataOffset(const std::string& path) {
    HANDLE archive = nullptr, file = nullptr;
    ULONGLONG offset = 0;
    if (openMapArchive(path, &archive)) {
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
    return readWordLE(b, 0);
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

ReadResult readData(const std::string& path, const char* name = "Data.txt") {
    ReadResult r;
    HANDLE archive = nullptr;
    if (!openMapArchive(path, &archive)) return r;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    r.result = readArchiveFile(archive, name, r.bytes);
    testing::internal::GetCapturedStdout();
    r.err = testing::internal::GetCapturedStderr();
    SFileCloseArchive(archive);
    return r;
}

constexpr const char* kDamaged = "Data.txt is damaged (its stored sectors cannot be read safely); ignoring it.";

struct Stored {
    const char* name;
    uint32_t flags;       ///< MPQ_FILE_* besides compression
    uint32_t tableBytes;  ///< the sound table's length: sectors + 1 offsets, one more with checksums; 0 for one unit
    int format = 1;       ///< MPQ format: sectors of 4 KiB in the first, 16 KiB in the fourth
};

/// Writes `s` into an archive of its format and checks that the sound file reads back.
std::string writeSound(const Stored& s, const char* what) {
    const std::string path = tempMapPath(std::string("sector-") + what + "-" + s.name + ".SC2Map");
    EXPECT_EQ(writeArchive(path, {{"Data.txt", tenSectors()}}, s.flags, s.format), 0);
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

// The decompressor of archives opened as the first format asserts on LZMA:
// without the check the process aborts on the read.
TEST_P(StoredSectors, AnLzmaSectorIsRefused) {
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
const Stored kFourthFormat[] = {{"fourthformat", 0, 16, 4}};
const Stored kAsOneUnit[] = {{"oneunit", MPQ_FILE_SINGLE_UNIT, 0},
                             {"oneunitencrypted", MPQ_FILE_SINGLE_UNIT | MPQ_FILE_ENCRYPTED, 0}};
std::string storedName(const testing::TestParamInfo<Stored>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Files, SectorTable, testing::ValuesIn(kInSectors), storedName);
INSTANTIATE_TEST_SUITE_P(Files, StoredSectors, testing::ValuesIn(kInSectors), storedName);
INSTANTIATE_TEST_SUITE_P(OneUnit, StoredSectors, testing::ValuesIn(kAsOneUnit), storedName);
INSTANTIATE_TEST_SUITE_P(FourthFormat, StoredSectors, testing::ValuesIn(kFourthFormat), storedName);

struct Entry {
    bool found = false;
    DWORD flags = 0, fileSize = 0, storedSize = 0;
};

Entry entryOf(const std::string& path, const char* name) {
    Entry e;
    HANDLE archive = nullptr, file = nullptr;
    if (!openMapArchive(path, &archive)) return e;
    if (SFileOpenFileEx(archive, name, SFILE_OPEN_FROM_MPQ, &file)) {
        e.found = SFileGetFileInfo(file, SFileInfoFlags, &e.flags, sizeof e.flags, nullptr) &&
                  SFileGetFileInfo(file, SFileInfoFileSize, &e.fileSize, sizeof e.fileSize, nullptr) &&
                  SFileGetFileInfo(file, SFileInfoCompressedSize, &e.storedSize, sizeof e.storedSize, nullptr);
        SFileCloseFile(file);
    }
    SFileCloseArchive(archive);
    return e;
}

// A file stored as one unit is read whole into a buffer of the file's size: a
// block table claiming more stored bytes than that must not reach the read.
// The block table is encrypted; lowering the file size in it (the plain word
// changes by the bits xor-ed into the stored one) scrambles the entry's flags,
// so sizes are tried until the flags still say "one unit, not a patch".
TEST(DamagedArchive, AOneUnitFileClaimingMoreStoredBytesThanItHasIsRefused) {
    ensureBuiltinConfig();
    const std::string path = tempMapPath("damaged-one-unit.SC2Map");
    ASSERT_EQ(writeArchive(path, {{"One.txt", std::vector<uint8_t>(300, 'a')}}, MPQ_FILE_SINGLE_UNIT), 0);
    const Entry sound = entryOf(path, "One.txt");
    ASSERT_TRUE(sound.found);
    ASSERT_LT(sound.storedSize, sound.fileSize);
    HANDLE archive = nullptr, file = nullptr;
    DWORD index = 0, blockTableAt = 0;
    ASSERT_TRUE(openMapArchive(path, &archive));
    ASSERT_TRUE(SFileOpenFileEx(archive, "One.txt", SFILE_OPEN_FROM_MPQ, &file));
    SFileGetFileInfo(file, SFileInfoFileIndex, &index, sizeof index, nullptr);
    SFileCloseFile(file);
    SFileCloseArchive(archive);
    blockTableAt = wordAt(path, 0x14);  // the first format's header: block table position
    const uint64_t sizeWord = blockTableAt + 16 * (uint64_t)index + 8;
    const uint32_t stored = wordAt(path, sizeWord);
    bool tried = false;
    for (uint32_t size = sound.storedSize - 1; size > 0 && !tried; --size) {
        setWordAt(path, sizeWord, stored ^ sound.fileSize ^ size);
        const Entry e = entryOf(path, "One.txt");
        if (!e.found || !(e.flags & MPQ_FILE_SINGLE_UNIT) || (e.flags & MPQ_FILE_PATCH_FILE)) continue;
        ASSERT_EQ(e.fileSize, size);
        ASSERT_GT(e.storedSize, e.fileSize);
        ReadResult r = readData(path, "One.txt");
        EXPECT_EQ(r.result, -1);
        EXPECT_NE(r.err.find("One.txt is damaged"), std::string::npos) << r.err;
        tried = true;
    }
    EXPECT_TRUE(tried) << "no lowered size kept the flags of a file stored as one unit";
    std::remove(path.c_str());
}

// StormLib takes the signature of an MPK archive for that format's header and
// asserts on its size: such a file is refused before it is opened.
TEST(DamagedArchive, AnMpkSignatureBeforeTheArchiveIsRefused) {
    ensureBuiltinConfig();
    const std::string inner = tempMapPath("mpk-inner.SC2Map");
    ASSERT_EQ(writeArchive(inner, {{"Data.txt", tenSectors()}}), 0);
    std::ifstream in(inner, std::ios::binary);
    const std::vector<char> archive((std::istreambuf_iterator<char>(in)), {});
    for (size_t before : {0u, 1024u}) {  // the MPK signature at 0, or at 512 behind a block of zeros
        const std::string path = tempMapPath("mpk.SC2Map");
        {
            std::vector<char> bytes(before, 0);
            bytes.insert(bytes.end(), archive.begin(), archive.end());
            const size_t at = before == 0 ? 0 : 512;
            const char mpk[4] = {'M', 'P', 'K', 0x1A};
            std::copy(mpk, mpk + 4, bytes.begin() + (std::ptrdiff_t)at);
            std::ofstream(path, std::ios::binary).write(bytes.data(), (std::streamsize)bytes.size());
        }
        HANDLE opened = nullptr;
        EXPECT_FALSE(openMapArchive(path, &opened)) << "MPK signature " << before;
        if (opened) SFileCloseArchive(opened);
        std::remove(path.c_str());
    }
    // The same archive behind zeros alone opens.
    const std::string path = tempMapPath("zeros-first.SC2Map");
    {
        std::vector<char> bytes(1024, 0);
        bytes.insert(bytes.end(), archive.begin(), archive.end());
        std::ofstream(path, std::ios::binary).write(bytes.data(), (std::streamsize)bytes.size());
    }
    ReadResult r = readData(path);
    EXPECT_EQ(r.result, 0) << r.err;
    std::remove(path.c_str());
    std::remove(inner.c_str());
}

// The newer formats' HET table is parsed with assertions (a damaged version
// aborts the process); map archives are read through their classic tables.
TEST(DamagedArchive, ADamagedHetTableIsNotRead) {
    ensureBuiltinConfig();
    const std::string path = tempMapPath("damaged-het.SC2Map");
    ASSERT_EQ(writeArchive(path, {{"Data.txt", tenSectors()}}, 0, 4), 0);
    HANDLE archive = nullptr;
    ULONGLONG het = 0;
    ASSERT_TRUE(SFileOpenArchive(path.c_str(), 0, MPQ_OPEN_READ_ONLY, &archive));
    SFileGetFileInfo(archive, SFileMpqHetTableOffset, &het, sizeof het, nullptr);
    SFileCloseArchive(archive);
    ASSERT_GT(het, 0u);
    ASSERT_EQ(wordAt(path, het), 0x1A544548u);  // "HET\x1A", then the table's version
    setWordAt(path, het + 4, 2);
    ReadResult r = readData(path);
    EXPECT_EQ(r.result, 0) << r.err;
    EXPECT_EQ(r.bytes, tenSectors());
    std::remove(path.c_str());
}

// Read as the first format, an archive is found only at multiples of 512
// bytes; one that only its user data header points to is opened as its format says.
TEST(DamagedArchive, AnArchiveFoundThroughItsUserDataOpens) {
    ensureBuiltinConfig();
    const std::string inner = tempMapPath("user-data-inner.SC2Map");
    ASSERT_EQ(writeArchive(inner, {{"Data.txt", tenSectors()}}, 0, 4), 0);
    std::ifstream in(inner, std::ios::binary);
    const std::vector<char> archive((std::istreambuf_iterator<char>(in)), {});
    const std::string path = tempMapPath("user-data.SC2Map");
    {
        std::ofstream out(path, std::ios::binary);
        std::vector<char> userData(0x100, 0);  // "MPQ\x1B", its size, the archive's offset, the header's size
        const uint8_t header[16] = {'M', 'P', 'Q', 0x1B, 0x10, 0, 0, 0, 0x00, 0x01, 0, 0, 0x10, 0, 0, 0};
        std::copy(header, header + 16, userData.begin());
        out.write(userData.data(), (std::streamsize)userData.size());
        out.write(archive.data(), (std::streamsize)archive.size());
    }
    ReadResult r = readData(path);
    EXPECT_EQ(r.result, 0) << r.err;
    EXPECT_EQ(r.bytes, tenSectors());
    std::remove(inner.c_str());
    std::remove(path.c_str());
}

// A patch holds the difference to another archive's file, never a map file;
// the library reads its header with a length taken from the stored data.
TEST(DamagedArchive, AFileMarkedAsAPatchIsRefused) {
    ensureBuiltinConfig();
    for (uint32_t compression : {0u, (uint32_t)MPQ_COMPRESSION_ZLIB}) {
        const std::string path = tempMapPath("damaged-patch.SC2Map");
        ASSERT_EQ(writeArchive(path, {{"Data.txt", tenSectors()}}, MPQ_FILE_PATCH_FILE, 1, compression), 0);
        ReadResult r = readData(path);
        EXPECT_EQ(r.result, -1);
        EXPECT_NE(r.err.find(kDamaged), std::string::npos) << r.err;
        std::remove(path.c_str());
    }
}

}  // namespace
