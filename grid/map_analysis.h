// MapAnalysis: everything known about the map being analysed, from the map
// files to the analysis results. Exactly one is current (`currentAnalysis`).
//
// Sections: placed-object records, Base, MapAnalysis, the current analysis.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/config_tables.h"
#include "grid/map_point.h"
#include "grid/map_structure.h"
#include "grid/map_twins.h"
#include "grid/path_node.h"
#include "paths/distance_search.h"
#include "paths/heap.h"

namespace pugi {
class xml_node;
class xml_document;
}
struct CellAttributeLayer;
/// An open StormLib archive (its HANDLE).
using ArchiveHandle = void*;

// ---- placed-object records ----

struct Resource {
    MapPoint location;
    uint8_t level = 0;  ///< cliff level at the location
    ResourceKind kind = Minerals;
    float amount = 0.0f;
};

struct WatchTower {
    MapPoint location;
    float radius = 22.0f;  ///< vision radius [Units: cells]
};

struct StartLocation {
    MapPoint location;
    char label[12] = {0};       ///< clock position ("12 o'clock") or ordinal ("1")
    int32_t mainBase = -1;      ///< index into MapAnalysis::bases, -1 for none
    int32_t naturalBase = -1;
    int32_t thirdBase = -1;
    MapPoint mainChoke = MapPoint::fromMap(-1.0f, -1.0f);  ///< x < 0: none
    int32_t mainRegion = -1;    ///< index into MapAnalysis::regions, -1 for none
    int32_t naturalRegion = -1;
    /// The main region and every region ground units reach only through it
    /// (a pocket behind the main), ascending indices into MapAnalysis::regions.
    std::vector<int32_t> home;
    std::vector<int32_t> homeExits;  ///< chokes with one region in the home and one outside, ascending
    int32_t mainExit = -1;      ///< index into MapAnalysis::chokes: where the rush path leaves the home
    int32_t mainRamp = -1;      ///< index into MapAnalysis::ramps: the ramp down from the home at mainExit, -1 for none
    /// Index into MapAnalysis::chokes: where the way from the natural to the
    /// nearest enemy start location leaves the home and the natural's region.
    int32_t naturalChoke = -1;
};

struct PlacedObject {
    MapPoint location;
    float rotation = 0.0f;      ///< degrees
    std::string footprintType;  ///< one of the nine footprint types
    std::string objectName;     ///< the object's type name in the map
    uint32_t object = 0;        ///< the placed object's number in the file: the requests of one object share it
    bool curtain = false;       ///< a doodad whose kind ends in "Curtain": keeps structures off its cell
    bool doodad = false;        ///< placed as a doodad: its footprints turn with it
};

/// A placed object whose footprints block pathing (or a mineral field or
/// geyser), as stamped: the twin check looks for its twin.
struct PlacedBlocker {
    std::string kind;  ///< the object's type name
    MapPoint location;
    bool resource = false;       ///< a mineral field or geyser
    std::vector<int32_t> cells;  ///< grid cells any of its footprints covers (y*gridWidth + x), ascending
};

struct CollapsibleCell {
    MapPoint location;
    bool isSource = false;  ///< true: under the tower; false: where it falls
};

/// A cluster of resources and the spot of its town hall.
struct Base {
    MapPoint location;                   ///< mean of the resources, then the town-hall centre
    std::vector<int32_t> baseResources;  ///< indices into MapAnalysis::resources, in assignment order
    /// Per PathType: node index -> straight-line offset from `location` to that node.
    std::array<std::map<int32_t, float>, kPathTypeCount> access;
    /// shares[s][s2]: share of start location s against s2 at this base [percent]; s2 == s unused.
    std::vector<std::vector<float>> shares;
    /// influence[s]: influence of start location s at this base [percent].
    std::vector<float> influence;
    /// Resource index of each geyser -> its timing value.
    std::map<int32_t, int32_t> geyserTiming;
};

/// The cached shortest-path field from one source node.
struct PathField {
    std::vector<float> distance;      ///< per node index [Units: cells]; kUnreachable where not reached
    /// Per node index, -1 for the source and unreachable nodes; empty for a
    /// field asked for its distances only (see distancesFrom).
    std::vector<int32_t> predecessor;
};

// ---- MapAnalysis ----

struct MapAnalysis {
    MapAnalysis(const std::string& mapDirectory, const std::string& baseName, const std::string& fileName);

    /// Different for every analysis made in this run, so that caches can tell
    /// a new analysis from an old one allocated at the same address.
    uint64_t serial = 0;

    std::string mapDirectory;  ///< directory of the map file, with its trailing separator (or empty)
    std::string baseName;      ///< file name without extension
    std::string fileName;      ///< file name with extension
    ConfigTables mapConfig;    ///< per-map configuration level; consulted first, filled by nothing
    std::string mapName;
    std::string fileSafeName;

    int32_t mapPointsWide = 0, mapPointsHigh = 0;
    int32_t mapWidth = 0, mapHeight = 0;
    int32_t gridPointsWide = 0, gridPointsHigh = 0;
    int32_t gridWidth = 0, gridHeight = 0;
    MapPoint playableMinPoint;
    /// Makes this map's playable origin the one MapPoints are made with: the
    /// origin is process-wide, and a caller keeping several analyses calls
    /// this before working on one of them.
    void usePlayableOrigin() const { setPlayableOrigin(playableMinPoint.pointX, playableMinPoint.pointY); }

    std::vector<uint8_t> heightLevels;  ///< [Size: gridPointsWide*gridPointsHigh] index y*gridPointsWide + x
    /// Height of each terrain point, indexed like heightLevels; empty when the
    /// map has no (valid) t3SyncHeightMap.
    std::vector<uint16_t> terrainHeights;
    /// [Size: gridWidth*gridHeight, or empty] the level of each cell where
    /// the levels come per cell (the game's terrain heights) rather than per
    /// terrain point; cellLevel reads it when set.
    std::vector<uint8_t> cellLevels;
    std::vector<uint8_t> cellFlags;     ///< [Size: gridWidth*gridHeight*7] index (y*gridWidth + x)*7 + type; 1 open
    int32_t openCellCount[kPathTypeCount] = {0, 0, 0, 0, 0, 0, 0};

    /// Why the map's input was refused, in one line, where its reader says
    /// (a game-grids file); empty otherwise.
    std::string refusal;

    uint32_t limitsReported = 0;  ///< LimitReport bits: which reader limits were hit and reported
    /// Resource unit types the resource table does not hold, each warned about once.
    std::set<std::string> unlistedResourceTypes;

    std::vector<StartLocation> startLocations;
    std::vector<WatchTower> watchTowers;
    std::vector<Resource> resources;
    std::vector<MapPoint> destructibleCells;
    std::vector<CollapsibleCell> collapsibleCells;
    std::vector<MapPoint> losBlockerCells;
    std::vector<PlacedBlocker> placedBlockers;  ///< in file order
    /// One point per cell a mineral field or geyser covers (its footprint), as stamped.
    std::vector<MapPoint> resourceCells;
    /// Every destructible placed (rocks, debris, collapsible towers): where it
    /// stands, how many cells its footprint covers, and where those cells are
    /// listed (destructibleCells, or collapsibleCells for a tower).
    struct Rock {
        MapPoint location;
        int32_t cells = 0;
        bool tower = false;
        size_t first = 0, last = 0;  ///< the range of its cells in their list
    };
    std::vector<Rock> rocks;
    float totalMinerals = 0.0f, totalGas = 0.0f;
    std::vector<Base> bases;

    /// [Size: gridWidth*gridHeight, or empty before the first ramp] the ramp of
    /// t3Terrain.xml (its place in the file) that last opened the cell for
    /// walking, -1 none. The terrain knows its ramps only here; the structure
    /// step makes Ramp records of them.
    std::vector<int32_t> rampBandOfCell;
    int32_t rampBandCount = 0;  ///< ramps applied so far
    std::vector<Ramp> ramps;
    std::vector<Region> regions;
    std::vector<Choke> chokes;
    std::vector<Wall> walls;  ///< per start location: its main-ramp wall, then its natural wall
    std::vector<int32_t> rampOfCell;    ///< [Size: gridWidth*gridHeight] index into ramps, -1 none
    std::vector<int32_t> regionOfCell;  ///< [Size: gridWidth*gridHeight] index into regions, -1 none
    std::vector<int32_t> chokeOfCell;   ///< [Size: gridWidth*gridHeight] choke whose line holds the cell, -1 none
    TwinCheck twins;
    UnreachableGround unreachable;

    std::vector<float> openness;         ///< [Size: gridWidth*gridHeight*7] -1 where none
    std::vector<float> opennessScratch;  ///< snapshot of openness per pass

    std::vector<int32_t> nodeGrid;  ///< [Size: gridWidth*gridHeight*7] node index in layerNodes, -1 none
    std::array<std::vector<PathNode>, kPathTypeCount> layerNodes;
    /// The neighbour slots of every node of each layer in one flat table,
    /// [Size: nodes*16] index node*16 + slot, -1 where there is none: the
    /// shortest-path runs read 64 bytes per node instead of a whole PathNode.
    std::array<std::vector<int32_t>, kPathTypeCount> neighbourTable;
    /// The 16 neighbour slots of node `index` of layer `type`.
    const int32_t* neighboursOf(int type, int32_t index) const {
        return neighbourTable[(size_t)type].data() + (size_t)index * 16;
    }
    /// Cached fields per type; a node's fieldSlot indexes its type's deque
    /// (a deque, so that references to cached fields stay valid as more are added).
    std::array<std::deque<PathField>, kPathTypeCount> pathFields;
    PriorityQueue queue;
    DistanceSearch distanceSearch;  ///< heap of the distance-only fields

    // ---- configuration lookups (map, user, built-in level) ----
    /// Ends the program when no level holds the name.
    float floatConstant(const std::string& name) const;
    const Color& namedColor(const std::string& name) const;
    /// The resource table's entry for a unit type; nullptr when no level holds it.
    const ResourceType* resourceType(const std::string& unitType) const;

    // ---- map-file readers (0 success, -1 failure) ----
    /// True while `count` stays below `limit`; at the limit, warns once (per `bit`) that `what` beyond it is ignored.
    bool belowLimit(size_t count, size_t limit, uint32_t bit, const char* what);
    /// Fixes the map size, the playable area (left <= x < right, bottom <= y
    /// < top, map cells) and with it the process-wide playable origin.
    void setMapArea(int32_t width, int32_t height, int32_t left, int32_t bottom, int32_t right, int32_t top);
    /// Makes this map's playable origin the process-wide one again, for a
    /// caller that keeps several analyses and goes back to an older one
    /// (every MapPoint made from now on counts from it).
    void makeOriginCurrent() const;
    int readMapInfo(ArchiveHandle archive);
    int parseMapInfo(const uint8_t* data, size_t size);
    int readHeightMap(ArchiveHandle archive);
    int parseHeightMap(const uint8_t* data, size_t size);
    /// Whether a terrain file's width x height points are the map's (MapInfo); warns when not.
    bool hasTerrainPoints(const char* file, uint32_t width, uint32_t height) const;
    /// Optional: fills terrainHeights (read after the height map, whose sizes it checks against).
    int readTerrainHeights(ArchiveHandle archive);
    int parseTerrainHeights(const uint8_t* data, size_t size);
    int parseTerrainXml(const char* text);
    /// parseTerrainXml on `size` bytes, building the document in the text itself.
    int parseTerrainXmlText(char* text, size_t size);
    /// What a t3Terrain.xml document says (`parsed`: whether its text parsed and passed the guard).
    int useTerrainXml(const pugi::xml_document& document, bool parsed);
    int readPaintedPathing(ArchiveHandle archive);
    int parsePaintedPathing(const uint8_t* data, size_t size);
    /// The CellAttribute_* layers of current maps; 0 when at least one was applied.
    int readCellAttributes(ArchiveHandle archive);
    int parseCellAttribute(const CellAttributeLayer& layer, const uint8_t* data, size_t size);
    int parseObjects(const char* text);
    /// parseObjects on `size` bytes, building the document in the text itself.
    int parseObjectsText(char* text, size_t size);
    /// What an Objects document says (`parsed` as for useTerrainXml).
    int useObjects(const pugi::xml_document& document, bool parsed);
    void parsePlacedObject(int dialect, const pugi::xml_node& element);
    /// Cliff level of the terrain point nearest to a point made from map coordinates.
    uint8_t terrainLevelAt(const MapPoint& point) const;
    /// Cliff level a grid cell stands on: its own where cellLevels holds the
    /// levels per cell; else that of the centre of its 2 x 2 block of map
    /// cells, as the terrain pass reads it (0 without a height map).
    uint8_t cellLevel(int32_t x, int32_t y) const;
    /// Cuts one ramp of t3Terrain.xml into the cell flags.
    void applyRamp(const pugi::xml_node& ramp);

    // ---- cell grid ----
    bool inGrid(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < gridWidth && y < gridHeight; }
    bool inGrid(const MapPoint& p) const { return inGrid(p.playCellX, p.playCellY); }
    static size_t cellTypeIndex(int32_t x, int32_t y, int32_t gridWidth, int type) {
        return ((size_t)y * (size_t)gridWidth + (size_t)x) * kPathTypeCount + (size_t)type;
    }
    /// Unchecked flag read for loops that stay inside the grid.
    bool flag(int32_t x, int32_t y, int type) const { return cellFlags[cellTypeIndex(x, y, gridWidth, type)] != 0; }
    /// Range-tested flag read: ends the program outside the grid
    /// ("Attempt to access data from unplayable cell (%d, %d)\n.").
    bool checkedFlag(int32_t x, int32_t y, int type) const;
    /// Range-tested per-cell-per-type index for nodeGrid and openness: ends the
    /// program outside the grid ("Attempt to access data from unplayable cell (%d, %d).\n").
    size_t checkedCellTypeIndex(int32_t x, int32_t y, int type) const;

    // Single-cell setters on the cell under a point; silently ignore points outside the grid.
    void setCellFlag(const MapPoint& p, int type, uint8_t value);
    void setCellFlags(const MapPoint& p, uint8_t value);
    void clearGroundAndBuildFlags(const MapPoint& p);  ///< flags 0, 1, 4, 5, 6
    void clearBuildFlags(const MapPoint& p);           ///< flags 5, 6

    /// Node of `type` at a grid cell, or nullptr outside the grid or on a closed cell.
    PathNode* nodeAt(int32_t x, int32_t y, int type);
    const PathNode* nodeAt(int32_t x, int32_t y, int type) const;
    PathNode* nodeAt(const MapPoint& p, int type) { return nodeAt(p.playCellX, p.playCellY, type); }

    /// Counts open cells of every type into openCellCount.
    void countOpenCells();
};

// ---- the current analysis ----

/// The current analysis; empty before the first accepted map. The analysis
/// driver is its only writer.
extern std::unique_ptr<MapAnalysis> currentAnalysis;
