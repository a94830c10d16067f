// Stamping placed objects and BlockPathing points into the cell flags.
#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "grid/map_analysis.h"

/// Work lists filled by the Objects reader and consumed by stampPlacedObjects.
extern std::vector<PlacedObject> pendingPlacedObjects;
extern std::vector<MapPoint> pendingBlockPathing;
/// "__rot90cw", "__rot180cw", "__rot270cw".
extern const char* const rotationSuffixes[3];

/// How far from a BlockPathing point off playable ground a pocket may start
/// [cells]: on the real maps seen, the pieces of a pocket that our cliff
/// edges cut apart lie within this of the point.
constexpr int32_t kPocketReach = 4;
/// Largest region such a point fills [cells]; the pockets seen on real maps
/// hold at most a few dozen cells, playable areas thousands.
constexpr size_t kPocketLimit = 128;

/// Marks and lists reused by every flood of one stamping pass, so that a map
/// with many BlockPathing points allocates no whole-grid array per point.
struct RegionScratch {
    std::vector<uint32_t> marks;  ///< [Size: gridWidth*gridHeight] == epoch: seen in this search
    uint32_t epoch = 0;
    std::vector<int32_t> stack;
    std::vector<int32_t> region;  ///< cell indices (y*gridWidth + x) of the last search

    /// Collects the ground region around grid cell (x, y) into `region`;
    /// false (and a partial region) once it would exceed `limit` cells.
    bool collect(const MapAnalysis& analysis, int32_t x, int32_t y, size_t limit);
};

/// Positions beyond this can never be on a map (at most 256 cells a side)
/// and would overflow the integer cell conversion.
constexpr float kFarAway = 1.0e6f;
/// Whether a map position is near enough for its cell to be computed
/// (false for NaN too): objects placed far off every map cover no cell.
inline bool withinReachOfMaps(float x, float y) { return std::fabs(x) < kFarAway && std::fabs(y) < kFarAway; }
/// The rotation of an unturned object [degrees]: the file's rotation 0.
constexpr float kUnturned = 270.0f;

/// Where a footprint's cell offsets land for one placed object: offsets
/// count in the object's own frame, turned by whole quarter turns with it.
struct FootprintFrame {
    int quarters = 0;  ///< counter-clockwise quarter turns from the unturned footprint
    float x = 0.0f, y = 0.0f;            ///< the object's position [map coordinates]
    int32_t ox = 0, oy = 0;              ///< whole cells the footprint is moved by (falling towers)
    float nudgeX = 0.25f, nudgeY = 0.25f;  ///< the turned (0.25, 0.25)
    bool inside = true;  ///< false: the position is no number or far off every map

    static FootprintFrame of(float x, float y, float rotation, int32_t ox = 0, int32_t oy = 0);
    /// The map position whose cell footprint offset (dx, dy) covers.
    void point(int32_t dx, int32_t dy, float& px, float& py) const;
    /// That cell.
    void cell(int32_t dx, int32_t dy, int32_t& cx, int32_t& cy) const;
};

/// Whether the footprints of a placed object turn with it: those of a
/// doodad that blocks walking do; units', resources' and no-build markers'
/// do not.
bool footprintsTurn(const MapAnalysis& analysis, const PlacedObject& object);

void stampPlacedObjects(MapAnalysis& analysis);
/// Blocks the ground region of a BlockPathing point (or, when the point's
/// cell is blocked, the small pockets within kPocketReach of it).
void floodBlockPathing(MapAnalysis& analysis, const MapPoint& point, RegionScratch& scratch);
void floodBlockPathing(MapAnalysis& analysis, const MapPoint& point);
/// Stamps the footprint of one request; the number of cell pairs its
/// footprint holds, or -1 when the table has none for it.
/// `turns`: the footprint turns with the object (see footprintsTurn);
/// `cells`, when given, gets the grid cell (y*gridWidth + x) of every pair stamped.
int stampFootprint(MapAnalysis& analysis, const MapPoint& location, float rotation, const std::string& footprintType,
                   const std::string& objectName, bool turns = false, std::vector<int32_t>* cells = nullptr);
/// Appends the grid cells (y*gridWidth + x) that the footprint of
/// `footprintType` under `objectName` covers for an unturned object at
/// (x, y), as stampFootprint stamps them for an object without a rotation
/// (a collapsible tower's turn with it there); false when the table has none.
bool footprintGridCells(const MapAnalysis& analysis, const std::string& footprintType, const std::string& objectName,
                        float x, float y, std::vector<int32_t>& cells);
/// Keeps structures off the one cell under a curtain.
void stampCurtain(MapAnalysis& analysis, const MapPoint& location);
