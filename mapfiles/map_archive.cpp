// Opening the map archive, reading whole files out of it, and running the
// map-file readers and grid steps in their fixed order.
#include "mapfiles/map_archive.h"

#include <StormLib.h>
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include "log/log.h"
#include "grid/footprint_stamping.h"
#include "grid/parallel_tasks.h"
#include "grid/terrain.h"
#include "mapfiles/stormlib_guards.h"
#include "mapfiles/xml_text.h"
#include "mapfiles/zlib_sectors.h"

std::set<std::string> usedFileNames;

namespace {
/// Files are opened by name, so StormLib need not read the archive's own
/// "(listfile)" and "(attributes)" when opening it. Those reads would happen
/// inside SFileOpenArchive, where damaged sectors cannot be looked at first
/// (see sectorsAreSafeToRead).
constexpr DWORD kOpenFlags = MPQ_OPEN_READ_ONLY | MPQ_OPEN_NO_LISTFILE | MPQ_OPEN_NO_ATTRIBUTES;

/// StormLib on POSIX closes file descriptor 0 when opening an archive fails
/// (it takes 0 for "no file"). Left alone, descriptor 0 would later be handed
/// to another file, and the next failed open would close that one. Keep a
/// copy of standard input and put it back after the open.
bool openWithFlags(const std::string& path, DWORD flags, HANDLE* archive) {
#ifndef _WIN32
    const int saved = dup(0);
    const bool opened = SFileOpenArchive(path.c_str(), 0, flags, archive);
    if (saved >= 0) {
        if (fcntl(0, F_GETFD) == -1) dup2(saved, 0);
        close(saved);
    }
    return opened;
#else
    return SFileOpenArchive(path.c_str(), 0, flags, archive);
#endif
}
}  // namespace

bool openMapArchive(const std::string& path, ArchiveHandle* archive) {
    if (mpkSignatureComesFirst(path)) return false;
    if (openWithFlags(path, kOpenFlags | MPQ_OPEN_FORCE_MPQ_V1, archive)) return true;
    return openWithFlags(path, kOpenFlags, archive);
}

int readArchiveFile(ArchiveHandle archive, const char* name, std::vector<uint8_t>& out) {
    HANDLE file = nullptr;
    if (!SFileOpenFileEx(archive, name, SFILE_OPEN_FROM_MPQ, &file)) return -1;
    const DWORD size = SFileGetFileSize(file, nullptr);
    if (size == 0 || size == SFILE_INVALID_SIZE) {
        logWarning("%s is empty or invalid.\n", name);
        SFileCloseFile(file);
        return -1;
    }
    // The size is the archive's claim: refuse what no map file comes near
    // before allocating anything for it.
    if ((uint64_t)size > kMaxArchiveFileBytes) {
        logWarning("%s claims %lu bytes, more than the %lu accepted; ignoring it.\n", name, (unsigned long)size,
                   (unsigned long)kMaxArchiveFileBytes);
        SFileCloseFile(file);
        return -1;
    }
    if (!sectorsAreSafeToRead(archive, file)) {
        logWarning("%s is damaged (its stored sectors cannot be read safely); ignoring it.\n", name);
        SFileCloseFile(file);
        return -1;
    }
    if (readZlibSectors(archive, file, size, out)) {
        SFileCloseFile(file);
        return 0;
    }
    std::vector<uint8_t> buffer(size);
    DWORD bytesRead = 0;
    if (!SFileReadFile(file, buffer.data(), size, &bytesRead, nullptr)) {
        logWarning("Could not read %s from archive.\n", name);
        SFileCloseFile(file);
        return -1;
    }
    SFileCloseFile(file);
    if (bytesRead < size) {
        logWarning("Could not read %s from archive. [NOT EXPECTING TO SEE THIS WARNING!]\n", name);
        return -1;
    }
    out.swap(buffer);
    return 0;
}

namespace {
/// Closes the archive on every way out of loading, an allocation failure included.
struct OpenArchive {
    HANDLE handle = nullptr;
    ~OpenArchive() {
        if (handle) SFileCloseArchive(handle);
    }
};
}  // namespace

namespace {

/// An XML file of the archive: its bytes, and the document built in them.
struct XmlFile {
    std::vector<uint8_t> bytes;
    pugi::xml_document document;
    bool read = false, parsed = false;

    void parse() {
        if (read) parsed = parseXmlText(document, reinterpret_cast<char*>(bytes.data()), bytes.size());
    }
};

}  // namespace

int loadMapFiles(MapAnalysis& analysis) {
    const std::string path = analysis.mapDirectory + analysis.fileName;
    OpenArchive archive;
    if (!openMapArchive(path, &archive.handle)) {
        archive.handle = nullptr;
        logWarning("Could not open map MPQ archive file %s\n", analysis.fileName.c_str());
        return -1;
    }

    if (readMapName(analysis, archive.handle) != 0) {
        logWarning("Could not find a locale to extract map name, using archive filename instead.\n");
        analysis.mapName = analysis.baseName;
    }
    makeFileSafeName(analysis);
    logInfo("  map name found for preferred locale: [%s]\n", analysis.mapName.c_str());
    logInfo("  map name as part of filenames:       [%s]\n", analysis.fileSafeName.c_str());

    if (analysis.readMapInfo(archive.handle) != 0) {
        logInfo("  No MapInfo file.\n");
        return -1;
    }
    if (analysis.readHeightMap(archive.handle) != 0) {
        logInfo("  No t3HeightMap file.\n");
        return -1;
    }
    // Optional and silent when missing (older maps and built ones lack it); a
    // damaged one is reported by its reader.
    analysis.readTerrainHeights(archive.handle);
    buildTerrainFlags(analysis);
    // The two XML files are parsed side by side (the parser's work is most
    // of reading them); what they say is taken in the order it always was.
    XmlFile terrainXml, objects;
    terrainXml.read = readArchiveFile(archive.handle, kTerrainXmlFile, terrainXml.bytes) == 0;
    objects.read = readArchiveFile(archive.handle, kObjectsFile, objects.bytes) == 0;
    runTasks(2, [&](size_t i) { (i == 0 ? terrainXml : objects).parse(); });
    if (!terrainXml.read || analysis.useTerrainXml(terrainXml.document, terrainXml.parsed) != 0)
        logInfo("  No Terrain.xml file, continuing...\n");
    if (analysis.readPaintedPathing(archive.handle) != 0) logInfo("  No PaintedPathingLayer file, continuing...\n");
    analysis.readCellAttributes(archive.handle);  // reports a missing or broken layer itself
    if (!objects.read || analysis.useObjects(objects.document, objects.parsed) != 0) {
        logInfo("  No Objects file, (StartLocs, resources, etc.), continuing...\n");
    } else {
        stampPlacedObjects(analysis);
        if (analysis.startLocations.empty())
            logWarning("No start locations have been placed, some outputs may have odd values.\n");
    }
    return 0;
}
