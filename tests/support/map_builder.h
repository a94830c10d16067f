// Test map builder: writes real MPQ map archives from an in-memory
// description, so that tests build the exact map they need in code.
//
// A MapSpec starts as a flat map (every terrain point on one level, the whole
// map playable) and is shaped field by field; writeMap() turns it into an
// archive holding "MapInfo", "t3HeightMap", "t3Terrain.xml", "Objects", the
// "t3SyncHeightMap" when heights were given, the
// "PaintedPathingLayer" when anything was painted, one GameStrings.txt per
// locale given, and any raw files. The build* functions return the bytes of
// one file, so that a test can damage them and store them in rawFiles.
//
// Example: a 32 x 32 map, playable 2..30, a raised plateau, a ramp and two
// bases' worth of objects.
//
//     MapSpec layout(32, 32);              // levels all 1, playable = whole map
//     layout.setPlayable(2, 2, 30, 30);
//     layout.raise(16, 16, 30, 30, 2);      // terrain points 16..30 x 16..30 on level 2
//     layout.ramps.push_back({0, 20.0f, 16.0f, 18.0f, 16.0f});
//     layout.addStartLocation(8.5f, 8.5f);
//     layout.units.push_back({"MineralField", 5.0f, 8.5f});
//     layout.units.push_back({"VespeneGeyser", 8.5f, 4.5f});
//     layout.setMapName("enUS", "Test Map");
//     std::string path = tempMapPath("plateau.SC2Map");
//     ASSERT_EQ(writeMap(path, layout), 0);
//     // then e.g. analyzeMap(path), or MapAnalysis + loadMapFiles
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

/// A point object ("StartLoc", "BlockPathing", ...) at map coordinates [cells].
struct PointSpec {
    std::string type;
    float x = 0.0f, y = 0.0f;
    std::optional<float> rotation;  ///< radians; absent: no rotation attribute
};

/// A unit: resources, towers, rocks. The resources attribute is written only when set.
struct UnitSpec {
    std::string type;
    float x = 0.0f, y = 0.0f;
    std::optional<float> rotation;          ///< radians
    std::optional<std::string> resources;   ///< text of the resources attribute
};

/// A doodad with optional "Flag" children (written in dialect 2 only).
struct DoodadSpec {
    std::string type;
    float x = 0.0f, y = 0.0f;
    std::optional<float> rotation;  ///< radians
    std::vector<std::pair<std::string, std::string>> flags;  ///< (Index, Value)
};

/// One ramp of t3Terrain.xml: its direction and the "c=(x, y)" corner points.
struct RampSpec {
    int dir = 0;
    float leftX = 0.0f, leftY = 0.0f;    ///< leftLo corner [map coordinates]
    float rightX = 0.0f, rightY = 0.0f;  ///< rightLo corner [map coordinates]
};

struct MapSpec {
    /// A flat width x height map (cells, at most 256 each) on `level`, all playable.
    explicit MapSpec(int32_t width = 64, int32_t height = 64, uint8_t level = 1);

    int32_t width, height;                          ///< map size [cells]
    int32_t playLeft, playBottom, playRight, playTop;  ///< playable rectangle [cells]
    uint32_t mapInfoVersion = 39;                   ///< below 24: the old, shorter header
    std::string lightingName = "Dark";              ///< walked strings of MapInfo
    std::string tileSetName = "TestTiles";

    /// Cliff level per terrain point, (width+1)*(height+1), index y*(width+1)+x.
    std::vector<uint8_t> levels;
    /// Height per terrain point, indexed like levels: written as
    /// "t3SyncHeightMap" when not empty.
    std::vector<uint16_t> heights;

    std::string terrainVersion = "114";  ///< "version" of the terrain element
    std::vector<RampSpec> ramps;

    int objectsDialect = 2;  ///< 1: lower-case names ("Unit"), 2: "ObjectUnit"
    std::vector<PointSpec> points;
    std::vector<UnitSpec> units;
    std::vector<DoodadSpec> doodads;
    std::string extraObjectsXml;  ///< raw XML appended inside the root element

    /// Triangle bytes of the PaintedPathingLayer (524288, all 128 = no paint); empty: no file.
    std::vector<uint8_t> paintedPathing;

    /// Painted layers of current maps: "CellAttribute_Pnp" and the like ->
    /// one byte per map cell, row 0 at the south edge; empty: no file.
    std::map<std::string, std::vector<uint8_t>> cellAttributes;

    /// Locale code -> whole text of its GameStrings.txt.
    std::map<std::string, std::string> gameStrings;

    /// Archive-internal name -> bytes; replaces a generated file of that name or adds one.
    std::map<std::string, std::vector<uint8_t>> rawFiles;
    /// Generated files to leave out ("MapInfo", "t3HeightMap", "t3Terrain.xml", "Objects").
    std::set<std::string> omitFiles;

    void setPlayable(int32_t left, int32_t bottom, int32_t right, int32_t top);
    uint8_t& level(int32_t x, int32_t y) { return levels[(size_t)y * (size_t)(width + 1) + (size_t)x]; }
    /// Height of terrain point (x, y); the first call fills every point with 512 per level.
    uint16_t& heightAt(int32_t x, int32_t y);
    /// Sets terrain points x0..x1, y0..y1 (inclusive) to `value`.
    void raise(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t value);
    void addStartLocation(float x, float y) { points.push_back({"StartLoc", x, y, std::nullopt}); }
    /// Writes value into all eight triangle bytes of map cell (cx, cy).
    void paintCell(int32_t cx, int32_t cy, uint8_t value);
    /// Sets map cell (cx, cy) of the painted layer `file` to `mask` (its painted parts).
    void paintAttribute(const std::string& file, int32_t cx, int32_t cy, uint8_t mask = 0xff);
    /// A GameStrings.txt holding only "DocInfo/Name=" + name + "\r\n".
    void setMapName(const std::string& locale, const std::string& name);
    void setRawText(const std::string& file, const std::string& text);
};

std::vector<uint8_t> buildMapInfo(const MapSpec& layout);
std::vector<uint8_t> buildHeightMap(const MapSpec& layout);
/// The whole t3SyncHeightMap file of `heights` (each point's level beside its height).
std::vector<uint8_t> buildTerrainHeights(const MapSpec& layout);
std::string buildTerrainXml(const MapSpec& layout);
std::string buildObjectsXml(const MapSpec& layout);
/// The whole PaintedPathingLayer file: 16 header bytes and the triangles.
std::vector<uint8_t> buildPaintedPathing(const MapSpec& layout);
/// One whole CellAttribute_* file: the 4-byte header (bits: 8 per cell) and the cell bytes.
std::vector<uint8_t> buildCellAttribute(const MapSpec& layout, const std::string& file);

/// Writes the archive (replacing any file at `path`); 0 or -1.
int writeMap(const std::string& path, const MapSpec& layout);
/// Writes an archive of MPQ format `formatVersion` (1..4) holding exactly
/// `files`, each compressed with `compression` (MPQ_COMPRESSION_*) and stored
/// with `extraFlags` (MPQ_FILE_* flags, e.g. encryption) besides; 0 or -1.
int writeArchive(const std::string& path, const std::map<std::string, std::vector<uint8_t>>& files,
                 uint32_t extraFlags = 0, int formatVersion = 1,
                 uint32_t compression = 0x02 /* MPQ_COMPRESSION_ZLIB */);
/// A path for `fileName` in a per-process temporary folder (created on first use).
std::string tempMapPath(const std::string& fileName);
/// The folder of tempMapPath, with a trailing "/".
std::string tempMapDirectory();
