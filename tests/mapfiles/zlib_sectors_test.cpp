// Reading zlib sectors straight from the archive gives StormLib's bytes, and
// leaves every file it does not know how to read, or that does not add up, to StormLib.
#include <gtest/gtest.h>

#include <StormLib.h>

#include <dirent.h>

#include <fstream>
#include <random>

#include "mapfiles/map_archive.h"
#include "mapfiles/zlib_sectors.h"
#include "tests/mapfiles/mapfiles_test_support.h"

namespace {

/// A file's bytes as StormLib reads them; empty when it cannot.
std::vector<uint8_t> stormRead(HANDLE archive, const char* name) {
    HANDLE file = nullptr;
    if (!SFileOpenFileEx(archive, name, SFILE_OPEN_FROM_MPQ, &file)) return {};
    // An empty file and a failed read both end as an empty vector. The real-map test below skips
    // both, so it need not tell them apart.
    std::vector<uint8_t> bytes(SFileGetFileSize(file, nullptr));
    DWORD read = 0;
    // A short read counts as a failure: a partly filled buffer would be a wrong reference to
    // compare against.
    if (!SFileReadFile(file, bytes.data(), (DWORD)bytes.size(), &read, nullptr) || read != bytes.size()) bytes.clear();
    SFileCloseFile(file);
    return bytes;
}

/// What the direct reader makes of a file: whether it read it, and the bytes.
bool directRead(HANDLE archive, const char* name, std::vector<uint8_t>& out) {
    HANDLE file = nullptr;
    if (!SFileOpenFileEx(archive, name, SFILE_OPEN_FROM_MPQ, &file)) return false;
    // The output vector is handed on as it came, so callers can fill it with marker bytes first
    // and see whether a refusal touched it.
    const bool read = readZlibSectors(archive, file, SFileGetFileSize(file, nullptr), out);
    SFileCloseFile(file);
    return read;
}

// Repeatable text that compresses well. The pattern has 19 characters, so the remainder never
// reaches the terminating zero, and i / 13 shifts the pattern every 13 bytes: byte 0 is pattern
// character 0, byte 1 is character 7, byte 13 is (91 + 1) % 19 = 16.
std::vector<uint8_t> text(size_t n) {
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i) bytes[i] = (uint8_t)"<Object x=\"12.5\"/>\n"[(i * 7 + i / 13) % 19];
    return bytes;
}

// Bytes that zlib cannot make smaller, for sectors that gain nothing from compression. The fixed
// seed gives the same bytes on each run.
std::vector<uint8_t> noise(size_t n) {
    std::mt19937 random(7);
    std::vector<uint8_t> bytes(n);
    for (uint8_t& b : bytes) b = (uint8_t)random();
    return bytes;
}

// One archive to build and what the direct reader should do with it. The name also goes into the
// archive's file name, so it has to be unique and fit for a path.
struct Built {
    const char* name;
    std::vector<uint8_t> bytes;
    uint32_t flags;        ///< MPQ_FILE_* besides compression
    uint32_t compression;  ///< MPQ_COMPRESSION_*
    int format;
    bool direct;           ///< read straight from the archive (else left to StormLib)
};

TEST(ZlibSectors, BuiltFilesReadAsStormLibReadsThemOrAreLeftToIt) {
    ensureBuiltinConfig();
    // With sectors of 4096 bytes, 4096 * 3 + 17 makes three full sectors and one of 17 bytes,
    // while 300 bytes do not fill even one. The last two rows must be declined: one uses another
    // compression, the other is encrypted.
    const Built cases[] = {
        {"ManySectors", text(40000), 0, MPQ_COMPRESSION_ZLIB, 1, true},
        {"LastSectorShort", text(4096 * 3 + 17), 0, MPQ_COMPRESSION_ZLIB, 1, true},
        {"OneSector", text(300), 0, MPQ_COMPRESSION_ZLIB, 1, true},
        {"SectorsThatDoNotShrink", noise(10000), 0, MPQ_COMPRESSION_ZLIB, 1, true},
        {"WithChecksums", text(40000), MPQ_FILE_SECTOR_CRC, MPQ_COMPRESSION_ZLIB, 1, true},
        {"OneUnit", text(40000), MPQ_FILE_SINGLE_UNIT, MPQ_COMPRESSION_ZLIB, 1, true},
        {"FourthFormat", text(70000), 0, MPQ_COMPRESSION_ZLIB, 4, true},
        {"Bzip2", text(40000), 0, MPQ_COMPRESSION_BZIP2, 1, false},
        {"Encrypted", text(40000), MPQ_FILE_ENCRYPTED, MPQ_COMPRESSION_ZLIB, 1, false},
    };
    for (const Built& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = tempMapPath(std::string("zlib-") + c.name + ".SC2Map");
        // Asserted rather than expected: without the archive the remaining checks of this case
        // would mean nothing.
        ASSERT_EQ(writeArchive(path, {{"Data.txt", c.bytes}}, c.flags, c.format, c.compression), 0);
        HANDLE archive = nullptr;
        ASSERT_TRUE(openMapArchive(path, &archive));
        // Marker bytes that match neither an empty result nor the file, so a reader that clears or
        // partly fills the buffer before giving up is noticed.
        std::vector<uint8_t> direct{1, 2, 3};
        EXPECT_EQ(directRead(archive, "Data.txt", direct), c.direct);
        EXPECT_EQ(direct, c.direct ? c.bytes : std::vector<uint8_t>({1, 2, 3}));  // untouched when left
        std::vector<uint8_t> read;
        // The ordinary reading call must deliver the bytes in each case, also for the rows the
        // direct reader has just declined.
        EXPECT_EQ(readArchiveFile(archive, "Data.txt", read), 0);
        EXPECT_EQ(read, c.bytes);
        SFileCloseArchive(archive);
    }
}

TEST(ZlibSectors, ASectorThatDoesNotInflateToItsLengthIsLeftToStormLib) {
    ensureBuiltinConfig();
    const std::string path = tempMapPath("zlib-damaged.SC2Map");
    const std::vector<uint8_t> bytes = text(40000);
    ASSERT_EQ(writeArchive(path, {{"Data.txt", bytes}}), 0);
    // Flip a byte in the middle of the stored data: inside one sector's
    // stream, whose check (or whose inflating) then fails.
    HANDLE archive = nullptr, file = nullptr;
    // This first opening only asks where the stored data lies and how long it is, so that the
    // damage lands inside the data and not in the archive's tables.
    ASSERT_TRUE(openMapArchive(path, &archive));
    ASSERT_TRUE(SFileOpenFileEx(archive, "Data.txt", SFILE_OPEN_FROM_MPQ, &file));
    ULONGLONG offset = 0;
    DWORD stored = 0;
    SFileGetFileInfo(file, SFileInfoByteOffset, &offset, sizeof offset, nullptr);
    SFileGetFileInfo(file, SFileInfoCompressedSize, &stored, sizeof stored, nullptr);
    SFileCloseFile(file);
    // Both handles are closed before the raw edit, so the later opening starts afresh from the
    // changed bytes on disk.
    SFileCloseArchive(archive);
    {
        // The enclosing braces end the stream's life here, which flushes and closes it before the
        // archive is opened again.
        std::fstream io(path, std::ios::binary | std::ios::in | std::ios::out);
        io.seekg((std::streamoff)(offset + stored / 2));
        char b = 0;
        io.read(&b, 1);
        // Reading moved the position on by one byte, and a file stream needs a seek between
        // reading and writing anyway.
        io.seekp((std::streamoff)(offset + stored / 2));
        // XOR with a value other than zero changes whatever byte is there, for example 0x00 to
        // 0x5A, so the damage cannot turn out to be no change.
        b = (char)(b ^ 0x5A);
        io.write(&b, 1);
    }
    ASSERT_TRUE(openMapArchive(path, &archive));
    // Again a marker: a failure found midway through the sectors must not leave half a file in the
    // caller's buffer.
    std::vector<uint8_t> direct{9};
    EXPECT_FALSE(directRead(archive, "Data.txt", direct));
    EXPECT_EQ(direct, std::vector<uint8_t>{9});
    SFileCloseArchive(archive);
}

/// Every .SC2Map under `folder`, one level down too (the truth maps' folders).
std::vector<std::string> mapsUnder(const std::string& folder) {
    std::vector<std::string> maps;
    // A lambda cannot name itself, so it receives itself as the last argument. Depth 1 lets it
    // enter the folders directly under the start and stops there.
    auto scan = [&](const std::string& dir, int depth, auto& self) -> void {
        DIR* d = opendir(dir.c_str());
        // A folder that does not exist gives no maps and no error, which lets the test below skip
        // itself. Plain files that are tried as folders end here as well.
        if (!d) return;
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            // Following these two would scan the same folder again or climb to its parent.
            if (name == "." || name == "..") continue;
            // The ending has 7 characters. Asking for more than 7 keeps the subtraction in range
            // and leaves out a name that is nothing but the ending.
            if (name.size() > 7 && name.compare(name.size() - 7, 7, ".SC2Map") == 0)
                maps.push_back(dir + "/" + name);
            else if (depth > 0)
                self(dir + "/" + name, depth - 1, self);
        }
        closedir(d);
    };
    scan(folder, 1, scan);
    return maps;
}

TEST(ZlibSectors, EveryFileTheLoaderReadsFromTheRealMapsReadsAsStormLibReadsIt) {
    ensureBuiltinConfig();
    std::vector<std::string> maps = mapsUnder(TESSARY_MAPS_DIR);
    for (const std::string& m : mapsUnder(TESSARY_TRUTH_DIR)) maps.push_back(m);
    // Skipped rather than passed, so the report shows that nothing was compared.
    if (maps.empty()) GTEST_SKIP() << "no real maps in " << TESSARY_MAPS_DIR << " or " << TESSARY_TRUTH_DIR;
    const char* const kFiles[] = {"MapInfo",           "t3HeightMap",       "t3SyncHeightMap",
                                  "t3Terrain.xml",     "Objects",           "PaintedPathingLayer",
                                  "CellAttribute_Pnp", "CellAttribute_Pnb", "CellAttribute_Pde",
                                  "enUS.SC2Data\\LocalizedData\\GameStrings.txt"};
    // Integer division sets the bar at the end: with 20 files compared it is 18, so at least 19
    // must be read directly. With none compared it is 0 > 0, which fails, so maps that yield no
    // file at all do not pass unnoticed.
    int direct = 0, compared = 0;
    for (const std::string& path : maps) {
        SCOPED_TRACE(path);
        HANDLE archive = nullptr;
        ASSERT_TRUE(openMapArchive(path, &archive));
        for (const char* name : kFiles) {
            const std::vector<uint8_t> expected = stormRead(archive, name);
            // Not every map holds every listed file. Missing and empty ones are left out of both
            // counts.
            if (expected.empty()) continue;
            std::vector<uint8_t> bytes;
            // A refusal is no error by itself and only lowers the share of direct reads. Wrong
            // bytes from a read that claims success are an error.
            if (directRead(archive, name, bytes)) {
                ++direct;
                EXPECT_EQ(bytes, expected) << name;
            }
            ++compared;
        }
        SFileCloseArchive(archive);
    }
    // Map editors compress with zlib: nearly every file is read directly.
    EXPECT_GT(direct, compared * 9 / 10) << direct << " of " << compared;
}

}  // namespace
