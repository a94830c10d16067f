// Writing test map archives with StormLib from a MapSpec.
#include "tests/support/map_builder.h"

#include <StormLib.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// Each of the 256 rows takes 2048 bytes, so 256 x 2048 = 524288 whatever the size of the map;
// paintCell relies on that row length.
constexpr size_t kTriangleBytes = 524288;  // 256 x 256 cells, 8 bytes each
constexpr size_t kPaintedHeaderBytes = 16;

// Lowest byte first, independent of the host: 0x11111 becomes 11 11 01 00.
void putWord(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back((uint8_t)(v >> (8 * i)));
}

// Adds no length and no terminator; a caller that needs a closing zero has to push it, as
// buildMapInfo does after each name.
void putText(std::vector<uint8_t>& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }

std::string number(float v) {
    char buf[64];
    snprintf(buf, sizeof buf, "%g", (double)v);
    return buf;
}

// Only the centre varies between ramp points; the two direction vectors and the sizes are
// constants. The %e form writes 22 as 2.200000e+01.
std::string rampPoint(float x, float y) {
    char buf[160];
    snprintf(buf, sizeof buf, "u(0.000000e+00, 1.000000e+00) r(1.000000e+00, 0.000000e+00) c=(%e, %e) w=2.000000e+00 h=2.000000e+00",
             (double)x, (double)y);
    return buf;
}

// Covers what would break a double-quoted attribute. Apostrophes pass unchanged, so the result
// must not go into a single-quoted one.
std::string xmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::vector<uint8_t> bytesOf(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

}  // namespace

// Levels belong to the corner points of the cells, hence one more each way: an 8 x 4 map holds 9 x
// 5 = 45 of them. The playable area starts out as the whole map.
MapSpec::MapSpec(int32_t w, int32_t h, uint8_t value)
    : width(w), height(h), playLeft(0), playBottom(0), playRight(w), playTop(h),
      levels((size_t)(w + 1) * (size_t)(h + 1), value) {}

void MapSpec::setPlayable(int32_t left, int32_t bottom, int32_t right, int32_t top) {
    playLeft = left;
    playBottom = bottom;
    playRight = right;
    playTop = top;
}

// Both ends are inclusive and count points, not cells: 0,0 to 2,2 sets nine points, the corners of
// four cells. Points outside the map are skipped, so a rectangle may overhang the edge.
void MapSpec::raise(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t value) {
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x)
            if (x >= 0 && y >= 0 && x <= width && y <= height) level(x, y) = value;
}

// The mask replaces the cell's earlier value instead of being combined with it. The layer is
// created even if the cell lies off the map, and its presence alone makes writeMap add the file.
void MapSpec::paintAttribute(const std::string& file, int32_t cx, int32_t cy, uint8_t mask) {
    std::vector<uint8_t>& cells = cellAttributes[file];
    cells.resize((size_t)width * (size_t)height, 0);
    if (cx >= 0 && cy >= 0 && cx < width && cy < height) cells[(size_t)cy * (size_t)width + (size_t)cx] = mask;
}

// The first call fills the whole layer with 128, and from then on writeMap includes it. Cell (1,
// 2) owns bytes 4100 to 4103 and 5124 to 5127. The cell must lie within 0..255 both ways, as
// nothing is clipped here.
void MapSpec::paintCell(int32_t cx, int32_t cy, uint8_t value) {
    if (paintedPathing.empty()) paintedPathing.assign(kTriangleBytes, 128);
    // A cell owns bytes 4cx..4cx+3 in both halves of its row's 2048-byte run.
    for (int half = 0; half < 2; ++half)
        for (int i = 0; i < 4; ++i) paintedPathing[(size_t)cy * 2048 + (size_t)half * 1024 + (size_t)cx * 4 + i] = value;
}

// Replaces the whole text kept for the locale, so a second call for the same one wins. The locale
// becomes the start of the folder name in writeMap.
void MapSpec::setMapName(const std::string& locale, const std::string& name) {
    gameStrings[locale] = "DocInfo/Name=" + name + "\r\n";
}

// Raw files go in last in writeMap, so this text takes the place of a generated file of the same
// name.
void MapSpec::setRawText(const std::string& file, const std::string& text) { rawFiles[file] = bytesOf(text); }

std::vector<uint8_t> buildMapInfo(const MapSpec& layout) {
    std::vector<uint8_t> out;
    putText(out, "IpaM");
    putWord(out, layout.mapInfoVersion);
    // From version 24 on two more words stand before the size, which moves the width from byte 8
    // to byte 16.
    if (layout.mapInfoVersion >= 24) {
        putWord(out, 0x11111);
        putWord(out, 0);
    }
    putWord(out, (uint32_t)layout.width);
    putWord(out, (uint32_t)layout.height);
    putWord(out, 1);
    putWord(out, 1);
    // The walked stretch: zeros, a non-zero run, one byte, an empty run, six
    // bytes, the lighting name, one byte, the tile set name, one byte.
    out.insert(out.end(), {0, 0, 1, 0});
    out.insert(out.end(), 6, 0);
    putText(out, layout.lightingName);
    out.push_back(0);
    putText(out, layout.tileSetName);
    out.push_back(0);
    putWord(out, (uint32_t)layout.playLeft);
    putWord(out, (uint32_t)layout.playBottom);
    putWord(out, (uint32_t)layout.playRight);
    putWord(out, (uint32_t)layout.playTop);
    out.insert(out.end(), 32, 0);  // what follows in real files is not read
    return out;
}

namespace {
/// The header of a file with a record per terrain point: magic word, version,
/// points wide and high, then `padding` bytes that are not read.
void putTerrainHeader(std::vector<uint8_t>& out, const char* magic, uint32_t version, const MapSpec& layout,
                      size_t padding) {
    putText(out, magic);
    putWord(out, version);
    putWord(out, (uint32_t)(layout.width + 1));
    putWord(out, (uint32_t)(layout.height + 1));
    out.insert(out.end(), padding, 0);
}
}  // namespace

// The header is 32 bytes and each point takes six, row by row from y = 0, so the record of point
// (x, y) starts at 32 + 6 * (y * (width + 1) + x). The level is its fifth byte.
std::vector<uint8_t> buildHeightMap(const MapSpec& layout) {
    std::vector<uint8_t> out;
    putTerrainHeader(out, "HMAP", 3, layout, 16);
    for (int32_t y = 0; y <= layout.height; ++y)
        for (int32_t x = 0; x <= layout.width; ++x) {
            out.insert(out.end(), {0x00, 0x20, 0x00, 0x00});
            out.push_back(layout.levels[(size_t)y * (size_t)(layout.width + 1) + (size_t)x]);
            out.push_back(0);
        }
    return out;
}

// The first call derives all heights from the levels, 512 per level, so level 10 starts at 5120.
// Later calls to raise do not touch them: set the levels first, then adjust single heights. Even a
// call that only reads fills the heights and so makes writeMap add the t3SyncHeightMap file.
uint16_t& MapSpec::heightAt(int32_t x, int32_t y) {
    if (heights.size() != levels.size()) {
        heights.resize(levels.size());
        for (size_t i = 0; i < levels.size(); ++i) heights[i] = (uint16_t)(512 * levels[i]);
    }
    return heights[(size_t)y * (size_t)(width + 1) + (size_t)x];
}

std::vector<uint8_t> buildTerrainHeights(const MapSpec& layout) {
    std::vector<uint8_t> out;
    putTerrainHeader(out, "SMAP", 102, layout, 48);
    for (size_t i = 0; i < layout.levels.size(); ++i) {
        // A layout without heights gets zeros here. Otherwise the low byte comes first: height
        // 5120 on level 10 is written as 00 14 0a 00.
        const uint16_t h = i < layout.heights.size() ? layout.heights[i] : 0;
        out.insert(out.end(), {(uint8_t)(h & 0xff), (uint8_t)(h >> 8), layout.levels[i], 0});
    }
    return out;
}

std::string buildTerrainXml(const MapSpec& layout) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    xml += "<terrain version=\"" + xmlEscape(layout.terrainVersion) + "\">\n";
    xml += "    <heightMap tileSet=\"" + xmlEscape(layout.tileSetName) + "\" dim=\"" + std::to_string(layout.width + 1) + " " +
           std::to_string(layout.height + 1) + " \">\n";
    xml += "        <rampList num=\"" + std::to_string(layout.ramps.size()) + "\">\n";
    for (const RampSpec& r : layout.ramps)
        xml += "            <ramp dir=\"" + std::to_string(r.dir) + "\" hi=\"2\" lo=\"1\" leftLo=\"" + rampPoint(r.leftX, r.leftY) +
               "\" rightLo=\"" + rampPoint(r.rightX, r.rightY) + "\"/>\n";
    xml += "        </rampList>\n    </heightMap>\n</terrain>\n";
    return xml;
}

// Writes one of two dialects, which differ in element names, in the case of attribute names and in
// the version. Points, units and doodads follow in that order and share one run of ids from 1000,
// so adding a point shifts the ids of everything after it.
std::string buildObjectsXml(const MapSpec& layout) {
    const bool d1 = layout.objectsDialect == 1;
    const std::string id = d1 ? "id" : "Id", pos = d1 ? "position" : "Position", rot = d1 ? "rotation" : "Rotation",
                      type = d1 ? "type" : "Type", unitType = d1 ? "unitType" : "UnitType",
                      res = d1 ? "resources" : "Resources";
    int nextId = 1000;
    // Captures nextId by reference, so each call uses up one id. An unset rotation leaves the
    // attribute out altogether, which is not the same as writing 0.
    auto common = [&](float x, float y, const std::optional<float>& r) {
        std::string s = " " + id + "=\"" + std::to_string(nextId++) + "\" " + pos + "=\"" + number(x) + "," + number(y) + ",0\"";
        if (r) s += " " + rot + "=\"" + number(*r) + "\"";
        return s;
    };
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    xml += d1 ? "<PlacedObjects version=\"26\">\n" : "<PlacedObjects Version=\"27\">\n";
    for (const PointSpec& p : layout.points)
        xml += std::string("    <") + (d1 ? "Point" : "ObjectPoint") + common(p.x, p.y, p.rotation) + " " + type + "=\"" +
               xmlEscape(p.type) + "\"/>\n";
    for (const UnitSpec& u : layout.units) {
        xml += std::string("    <") + (d1 ? "Unit" : "ObjectUnit") + common(u.x, u.y, u.rotation) + " " + unitType + "=\"" +
               xmlEscape(u.type) + "\"";
        if (u.resources) xml += " " + res + "=\"" + xmlEscape(*u.resources) + "\"";
        xml += "/>\n";
    }
    for (const DoodadSpec& d : layout.doodads) {
        const std::string element = d1 ? "Doodad" : "ObjectDoodad";
        xml += "    <" + element + common(d.x, d.y, d.rotation) + " " + type + "=\"" + xmlEscape(d.type) + "\"";
        // Flags exist as child elements in the second dialect only; in dialect 1 a doodad's flags
        // are dropped and the element closes at once.
        if (d1 || d.flags.empty()) {
            xml += "/>\n";
            continue;
        }
        xml += ">\n";
        for (const auto& f : d.flags)
            xml += "        <Flag Index=\"" + xmlEscape(f.first) + "\" Value=\"" + xmlEscape(f.second) + "\"/>\n";
        xml += "    </" + element + ">\n";
    }
    // Inserted as it stands, without escaping, so the text has to bring its own complete elements.
    xml += layout.extraObjectsXml;
    xml += "</PlacedObjects>\n";
    return xml;
}

// The header is zero apart from its first byte; the painted bytes follow unchanged from offset 16.
std::vector<uint8_t> buildPaintedPathing(const MapSpec& layout) {
    std::vector<uint8_t> out(kPaintedHeaderBytes + layout.paintedPathing.size(), 0);
    out[0] = 'P';
    std::copy(layout.paintedPathing.begin(), layout.paintedPathing.end(), out.begin() + kPaintedHeaderBytes);
    return out;
}

// A count in bits, low byte first, then one byte per cell: a 64 x 64 map gives 4096 cells, a count
// of 32768 and 4100 bytes in all. A name that was never painted yields all zeros. The copy is
// capped at the cell count, so the length always fits the layout's current size.
std::vector<uint8_t> buildCellAttribute(const MapSpec& layout, const std::string& file) {
    const auto found = layout.cellAttributes.find(file);
    const size_t cells = (size_t)layout.width * (size_t)layout.height;
    std::vector<uint8_t> out(4 + cells, 0);
    const uint32_t bits = (uint32_t)(cells * 8);
    for (int i = 0; i < 4; ++i) out[(size_t)i] = (uint8_t)(bits >> (8 * i));
    if (found != layout.cellAttributes.end())
        std::copy(found->second.begin(), found->second.begin() + (long)std::min(cells, found->second.size()),
                  out.begin() + 4);
    return out;
}

namespace {
/// StormLib's archive creation closes file descriptor 0 when it probes for a
/// file that does not exist yet (it treats descriptor 0 as its "no file"
/// handle). Keep a copy of standard input and put it back afterwards, so that
/// descriptor 0 is not later handed out and closed under someone else.
struct StandardInputGuard {
    // With standard input already closed, dup gives -1 and the destructor does nothing.
    int saved = dup(0);
    ~StandardInputGuard() {
        if (saved < 0) return;
        // F_GETFD fails only if descriptor 0 is closed now; if it is open, it is left alone. The
        // copy is closed either way so that repeated writes do not use up descriptors.
        if (fcntl(0, F_GETFD) == -1) dup2(saved, 0);
        close(saved);
    }
};
}  // namespace

// Returns 0 on success and -1 on any failure. A failure part way can leave an incomplete archive
// at the path, so callers must go by the result and not by whether the file exists.
int writeArchive(const std::string& path, const std::map<std::string, std::vector<uint8_t>>& files,
                 uint32_t extraFlags, int formatVersion, uint32_t compression) {
    // Declared first so that it is destroyed last, on the early return as well, once StormLib is
    // done with its handles.
    StandardInputGuard guard;
    // StormLib will not create an archive over an existing one, so a leftover from an earlier call
    // with the same path has to go first.
    std::remove(path.c_str());
    HANDLE archive = nullptr;
    // Format versions count from 1 here and from 0 in the flags. The 16 extra entries leave room
    // for files StormLib adds itself, such as the list file.
    if (!SFileCreateArchive(path.c_str(), MPQ_CREATE_LISTFILE | (DWORD)(formatVersion - 1) << FLAGS_TO_FORMAT_SHIFT,
                            (DWORD)files.size() + 16, &archive))
        return -1;
    int result = 0;
    for (const auto& entry : files) {
        HANDLE file = nullptr;
        const DWORD size = (DWORD)entry.second.size();
        if (!SFileCreateFile(archive, entry.first.c_str(), 0, size, 0,
                             MPQ_FILE_COMPRESS | MPQ_FILE_REPLACEEXISTING | extraFlags, &file)) {
            result = -1;
            break;
        }
        // An empty file has nothing to write but is still created and finished, so it appears in
        // the archive with size 0.
        if (size > 0 && !SFileWriteFile(file, entry.second.data(), size, compression)) result = -1;
        // Runs after a failed write too, because it also releases the file handle; the loop stops
        // only afterwards.
        if (!SFileFinishFile(file)) result = -1;
        if (result != 0) break;
    }
    // Closing writes out the archive's tables, so it must run after an error as well, and its own
    // failure counts.
    if (!SFileCloseArchive(archive)) result = -1;
    return result;
}

// Rejects a layout whose arrays do not match its size, then collects the files by name and hands
// them to writeArchive. Optional layers are added only if the layout filled them.
int writeMap(const std::string& path, const MapSpec& layout) {
    // Changing width or height after construction trips this check, since levels keeps its first
    // size.
    if (layout.width < 0 || layout.height < 0 || layout.levels.size() != (size_t)(layout.width + 1) * (size_t)(layout.height + 1))
        return -1;
    if (!layout.heights.empty() && layout.heights.size() != layout.levels.size()) return -1;
    std::map<std::string, std::vector<uint8_t>> files;
    files["MapInfo"] = buildMapInfo(layout);
    files["t3HeightMap"] = buildHeightMap(layout);
    if (!layout.heights.empty()) files["t3SyncHeightMap"] = buildTerrainHeights(layout);
    files["t3Terrain.xml"] = bytesOf(buildTerrainXml(layout));
    files["Objects"] = bytesOf(buildObjectsXml(layout));
    if (!layout.paintedPathing.empty()) files["PaintedPathingLayer"] = buildPaintedPathing(layout);
    for (const auto& entry : layout.cellAttributes) files[entry.first] = buildCellAttribute(layout, entry.first);
    for (const auto& entry : layout.gameStrings)
        files[entry.first + ".SC2Data\\LocalizedData\\GameStrings.txt"] = bytesOf(entry.second);
    // Omissions come before raw files: a name in both lists is written with its raw content.
    for (const std::string& name : layout.omitFiles) files.erase(name);
    for (const auto& entry : layout.rawFiles) files[entry.first] = entry.second;
    return writeArchive(path, files);
}

namespace {
std::string temporaryDirectory;
pid_t temporaryDirectoryOwner = 0;

// Removes the folder when the process that made it ends; a forked child (a
// death test) inherits the handler but must leave the folder to its parent.
void removeTemporaryDirectory() {
    // The process id is compared because a forked child inherits the stored path along with the
    // handler.
    if (getpid() != temporaryDirectoryOwner || temporaryDirectory.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(temporaryDirectory, ignored);
}
}  // namespace

// The folder is made on the first call and reused after that. The process id in its name keeps
// test processes running side by side apart.
std::string tempMapDirectory() {
    if (temporaryDirectory.empty()) {
        temporaryDirectory = "/tmp/tessary-maps-" + std::to_string((long)getpid()) + "/";
        mkdir(temporaryDirectory.c_str(), 0755);
        temporaryDirectoryOwner = getpid();
        // Registered once, and after the string was constructed, so at exit the handler runs
        // before the string is destroyed.
        std::atexit(removeTemporaryDirectory);
    }
    return temporaryDirectory;
}

// The same name gives the same path throughout a process, so a second map written under it
// replaces the first.
std::string tempMapPath(const std::string& fileName) { return tempMapDirectory() + fileName; }
