// Stamping the Objects file's work lists into the cell flags: BlockPathing
// floods first, then the footprint of every placed-object request.
#include "grid/footprint_stamping.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "log/log.h"

std::vector<PlacedObject> pendingPlacedObjects;
std::vector<MapPoint> pendingBlockPathing;
const char* const rotationSuffixes[3] = {"__rot90cw", "__rot180cw", "__rot270cw"};

namespace {

// What one footprint cell does, per footprint type.
enum class Record { None, Destructible, CollapsibleSource, CollapsibleTarget, LosBlocker, Resource };

struct Effect {
    const char* type;
    uint8_t clearedMask;  ///< bit t set: PathType t is blocked
    Record record;
};

constexpr uint8_t bits(std::initializer_list<int> types) {
    uint8_t mask = 0;
    for (int t : types) mask = (uint8_t)(mask | (1u << t));
    return mask;
}

const Effect kEffects[] = {
    {"unit", bits({0, 1, 2, 3, 4, 5, 6}), Record::None},
    {"doodad", bits({0, 1, 2, 3, 4, 5, 6}), Record::None},
    {"destruct", bits({1, 3, 4}), Record::Destructible},
    {"collapsible_source", bits({1, 3, 4}), Record::CollapsibleSource},
    {"collapsible_target", bits({5, 6}), Record::CollapsibleTarget},
    {"resource", bits({0, 1, 2, 3, 5, 6}), Record::Resource},
    {"nobuildmain", bits({6}), Record::None},
    {"nobuild", bits({5, 6}), Record::None},
    {"losb", bits({5, 6}), Record::LosBlocker},
};

const Effect* findEffect(const std::string& type) {
    for (const Effect& e : kEffects)
        if (type == e.type) return &e;
    return nullptr;
}

/// Whether cells of this footprint type keep ground units off (with the
/// rocks standing); resources count apart.
bool blocksPathing(const std::string& type) {
    const Effect* effect = findEffect(type);
    return effect && type != "resource" && (effect->clearedMask & (1u << Ground));
}

/// Suffix of the rotated footprint variant, or nullptr for the plain one.
/// Rotations are in degrees as the objects reader gives them; each quarter
/// turn owns the 90-degree band that ends 0.01 past it.
const char* rotationSuffixFor(float rotation) {
    if (rotation > 45.01 && rotation <= 135.01) return rotationSuffixes[2];
    if (rotation > 135.01 && rotation <= 225.01) return rotationSuffixes[1];
    if (rotation > 225.01 && rotation <= 315.01) return rotationSuffixes[0];
    return nullptr;
}

/// Collapsing rock towers fall diagonally, 4 cells, in the direction they face.
void collapsibleTargetOffset(float rotation, int32_t& ox, int32_t& oy) {
    ox = 0;
    oy = 0;
    if (rotation > 44 && rotation < 46) { ox = 4; oy = 4; }
    else if (rotation > 134 && rotation < 136) { ox = -4; oy = 4; }
    else if (rotation > 224 && rotation < 226) { ox = -4; oy = -4; }
    else if (rotation > 314 && rotation < 316) { ox = 4; oy = -4; }
}

/// The rotation whose frame a collapsible tower's footprints are counted
/// in. A tower stands on a half cell with footprints of even size, which lie
/// half a cell to one side of it: turned with the tower, the footprints of
/// twin towers (turned copies of each other) cover twin cells. A tower that
/// falls diagonally settles its frame by the direction of its fall, however
/// close to a band's edge its rotation lies: the unturned frame for a fall
/// to the north-east, a quarter turn more for each quarter the fall turns,
/// so that the footprints keep their side towards the fall and mirrored
/// towers cover mirrored cells too. One standing straight turns with its
/// rotation; its mirror image cannot be a turn of it.
float towerFrameRotation(float rotation) {
    int32_t ox = 0, oy = 0;
    collapsibleTargetOffset(rotation, ox, oy);
    if (ox > 0 && oy > 0) return kUnturned;
    if (ox < 0 && oy > 0) return kUnturned + 90.0f - 360.0f;
    if (ox < 0 && oy < 0) return kUnturned + 180.0f - 360.0f;
    if (ox > 0 && oy < 0) return kUnturned + 270.0f - 360.0f;
    return rotation;
}

/// The footprint of `key` (a turned variant's name), else of the plain
/// `objectName`; `variant` tells which was found.
const Footprint* findFootprint(const MapAnalysis& analysis, const std::string& type, const std::string& key,
                               const std::string& objectName, bool& variant) {
    for (const ConfigTables* level : {&analysis.mapConfig, (const ConfigTables*)&userConfig}) {
        auto byType = level->footprints.find(type);
        if (byType == level->footprints.end()) continue;
        auto it = byType->second.find(key);
        variant = it != byType->second.end() && key != objectName;
        if (it == byType->second.end()) it = byType->second.find(objectName);
        if (it != byType->second.end()) return &it->second;
    }
    return nullptr;
}

}  // namespace

bool footprintsTurn(const MapAnalysis& analysis, const PlacedObject& object) {
    // A doodad that blocks walking turns all its footprints with it. A
    // doodad that only keeps structures off its cells (a no-build marker)
    // keeps them where they are whatever its rotation, as the game's
    // placement grids show.
    if (!object.doodad) return false;
    bool variant = false;
    const Footprint* blocking = findFootprint(analysis, "doodad", object.objectName, object.objectName, variant);
    return blocking && !blocking->empty();
}

FootprintFrame FootprintFrame::of(float x, float y, float rotation, int32_t ox, int32_t oy) {
    FootprintFrame frame;
    // Rotations count from the unturned model (270 degrees here, the file's
    // 0); each quarter turn owns the 90-degree band that ends 0.01 past it.
    const float turned = rotation < kUnturned ? rotation + 360.0f - kUnturned : rotation - kUnturned;
    if (turned > 45.01f && turned <= 135.01f) frame.quarters = 1;
    else if (turned > 135.01f && turned <= 225.01f) frame.quarters = 2;
    else if (turned > 225.01f && turned <= 315.01f) frame.quarters = 3;
    // The game takes an object's position to the nearest half cell (ties
    // upward) and counts the footprint from the cell under it: the 0.25.
    // A turned footprint counts in the object's own frame, from the cell
    // under the position moved by the turned (0.25, 0.25): so an object and
    // its twin turned by 180 degrees about the map's middle cover twin cells
    // wherever they stand.
    frame.nudgeX = 0.25f;
    frame.nudgeY = 0.25f;
    for (int q = 0; q < frame.quarters; ++q) {
        const float t = frame.nudgeX;
        frame.nudgeX = -frame.nudgeY;
        frame.nudgeY = t;
    }
    frame.x = x;
    frame.y = y;
    frame.ox = ox;
    frame.oy = oy;
    // Also rejects NaN: such an object is outside every grid.
    frame.inside = withinReachOfMaps(x, y);
    return frame;
}

void FootprintFrame::point(int32_t dx, int32_t dy, float& px, float& py) const {
    for (int q = 0; q < quarters; ++q) {
        const int32_t t = dx;
        dx = -dy;
        dy = t;
    }
    px = (float)dx + x + (float)ox + nudgeX;
    py = (float)dy + y + (float)oy + nudgeY;
}

void FootprintFrame::cell(int32_t dx, int32_t dy, int32_t& cx, int32_t& cy) const {
    float px = 0.0f, py = 0.0f;
    point(dx, dy, px, py);
    cx = (int32_t)std::floor(px);
    cy = (int32_t)std::floor(py);
}

void stampPlacedObjects(MapAnalysis& analysis) {
    RegionScratch scratch;
    for (const MapPoint& point : pendingBlockPathing) floodBlockPathing(analysis, point, scratch);
    pendingBlockPathing.clear();

    // Objects without any footprint are counted per kind and reported once
    // per kind: a current map places thousands of decorations that cover
    // nothing, and a line for each would bury every other message.
    std::map<std::string, int> uncovered;
    const size_t count = pendingPlacedObjects.size();
    for (size_t first = 0; first < count;) {
        const PlacedObject& object = pendingPlacedObjects[first];
        size_t end = first + 1;
        while (end < count && pendingPlacedObjects[end].object == object.object) ++end;
        const bool turns = footprintsTurn(analysis, object);
        bool found = false, anyCells = false;
        // What the object covers is kept for the twin check: of an object
        // that blocks pathing every cell any of its footprints covers, of a
        // mineral field or geyser the cells it stands on.
        PlacedBlocker blocker{object.objectName, object.location, false, {}};
        std::vector<int32_t> standsOn;  // a resource's own cells
        bool blocks = false;
        for (size_t r = first; r < end; ++r) {
            const PlacedObject& request = pendingPlacedObjects[r];
            const bool resource = request.footprintType == "resource";
            std::vector<int32_t>& into = resource ? standsOn : blocker.cells;
            const size_t before = into.size();
            const int pairs = stampFootprint(analysis, request.location, request.rotation, request.footprintType,
                                             request.objectName, turns, &into);
            found = found || pairs >= 0;
            anyCells = anyCells || pairs > 0;
            blocks = blocks || (into.size() > before && blocksPathing(request.footprintType));
        }
        if (!standsOn.empty()) {
            blocker.resource = true;
            blocker.cells.swap(standsOn);
        }
        if (blocks || blocker.resource) {
            std::sort(blocker.cells.begin(), blocker.cells.end());
            blocker.cells.erase(std::unique(blocker.cells.begin(), blocker.cells.end()), blocker.cells.end());
            analysis.placedBlockers.push_back(std::move(blocker));
        }
        // Map makers lay curtains on open ground to keep structures off it:
        // the game makes the cell under each one unbuildable and leaves
        // walking alone. A footprint with cells in the table wins.
        if (object.curtain && !anyCells) stampCurtain(analysis, object.location);
        if (!found && !object.curtain) ++uncovered[object.objectName];
        first = end;
    }
    pendingPlacedObjects.clear();
    pendingPlacedObjects.shrink_to_fit();
    for (const auto& [kind, objects] : uncovered) {
        if (objects == 1)
            logWarning("1 placed object of kind \"%s\" has no footprint; it covers no cells.\n", kind.c_str());
        else
            logWarning("%d placed objects of kind \"%s\" have no footprint; they cover no cells.\n", objects,
                       kind.c_str());
    }
}

bool RegionScratch::collect(const MapAnalysis& analysis, int32_t x, int32_t y, size_t limit) {
    const int32_t w = analysis.gridWidth;
    const size_t cells = (size_t)w * (size_t)analysis.gridHeight;
    if (marks.size() != cells) {
        marks.assign(cells, 0);
        epoch = 0;
    }
    if (++epoch == 0) {  // the counter wrapped: old marks could look current
        std::fill(marks.begin(), marks.end(), 0);
        epoch = 1;
    }
    region.clear();
    stack.clear();
    // The 4-connected region of cells open for GroundNoDestructibles; the
    // order cells are visited in does not change the region.
    auto offer = [&](int32_t cx, int32_t cy) {
        if (!analysis.inGrid(cx, cy)) return;
        const size_t cell = (size_t)cy * (size_t)w + (size_t)cx;
        if (marks[cell] == epoch || !analysis.flag(cx, cy, GroundNoDestructibles)) return;
        marks[cell] = epoch;
        stack.push_back((int32_t)cell);
    };
    offer(x, y);
    while (!stack.empty()) {
        if (region.size() >= limit) return false;
        const int32_t cell = stack.back();
        stack.pop_back();
        region.push_back(cell);
        const int32_t cx = cell % w, cy = cell / w;
        offer(cx + 1, cy);
        offer(cx, cy - 1);
        offer(cx - 1, cy);
        offer(cx, cy + 1);
    }
    return true;
}

namespace {
void blockRegion(MapAnalysis& analysis, const std::vector<int32_t>& region) {
    for (int32_t cell : region)
        for (int t = 0; t < kPathTypeCount; ++t) analysis.cellFlags[(size_t)cell * kPathTypeCount + t] = 0;
}
}  // namespace

void floodBlockPathing(MapAnalysis& analysis, const MapPoint& point, RegionScratch& scratch) {
    if (analysis.cellFlags.empty() || !withinReachOfMaps(point.x, point.y)) return;
    // The cells the point touches: the one it lies in, or the two or four
    // whose side or corner it lies on. (Taking the cell north-east of a
    // corner would, on a map's turned half, take a cell that is not the twin
    // of the twin point's.)
    const float gx = point.x - (float)playableLeft, gy = point.y - (float)playableBottom;
    const int32_t x1 = (int32_t)std::floor(gx), y1 = (int32_t)std::floor(gy);
    const int32_t x0 = (float)x1 == gx ? x1 - 1 : x1, y0 = (float)y1 == gy ? y1 - 1 : y1;
    bool onLargeRegion = false;
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x) {
            if (!analysis.inGrid(x, y) || !analysis.flag(x, y, GroundNoDestructibles)) continue;
            scratch.collect(analysis, x, y, SIZE_MAX);
            onLargeRegion = onLargeRegion || scratch.region.size() > kPocketLimit;
            blockRegion(analysis, scratch.region);
        }
    if (onLargeRegion) return;
    // Map makers drop these points into pockets closed off by cliffs, and
    // our cliff edges can be a cell wider than the game's: the point may
    // land on a blocked edge cell next to its pocket, or in one piece of a
    // pocket that our edges cut in several. Unless it stands on playable
    // ground, fill the small regions that come within reach of it (cells
    // whose centre lies within kPocketReach of the point either way), never
    // a large one.
    const int32_t px2 = (int32_t)std::lround(2.0f * gx), py2 = (int32_t)std::lround(2.0f * gy);
    for (int32_t y = y0 - kPocketReach; y <= y1 + kPocketReach; ++y)
        for (int32_t x = x0 - kPocketReach; x <= x1 + kPocketReach; ++x) {
            if (std::abs(2 * x + 1 - px2) > 2 * kPocketReach || std::abs(2 * y + 1 - py2) > 2 * kPocketReach) continue;
            if (!analysis.inGrid(x, y) || !analysis.flag(x, y, GroundNoDestructibles)) continue;
            if (scratch.collect(analysis, x, y, kPocketLimit + 1)) blockRegion(analysis, scratch.region);
        }
}

void floodBlockPathing(MapAnalysis& analysis, const MapPoint& point) {
    RegionScratch scratch;
    floodBlockPathing(analysis, point, scratch);
}

namespace {
/// Clears the flags of `effect` on one cell and records it; `where` is the
/// position recorded for the map view.
void stampCell(MapAnalysis& analysis, const MapPoint& where, const Effect& effect) {
    if (!analysis.inGrid(where) || analysis.cellFlags.empty()) return;
    const size_t base = MapAnalysis::cellTypeIndex(where.playCellX, where.playCellY, analysis.gridWidth, 0);
    for (int t = 0; t < kPathTypeCount; ++t)
        if (effect.clearedMask & (1u << t)) analysis.cellFlags[base + t] = 0;
    switch (effect.record) {
        case Record::None: break;
        case Record::Destructible: analysis.destructibleCells.push_back(where); break;
        case Record::CollapsibleSource: analysis.collapsibleCells.push_back({where, true}); break;
        case Record::CollapsibleTarget: analysis.collapsibleCells.push_back({where, false}); break;
        case Record::LosBlocker: analysis.losBlockerCells.push_back(where); break;
        case Record::Resource: analysis.resourceCells.push_back(where); break;
    }
}
}  // namespace

void stampCurtain(MapAnalysis& analysis, const MapPoint& location) {
    // The cell a one-cell footprint at the curtain's position covers.
    if (!withinReachOfMaps(location.x, location.y)) return;
    stampCell(analysis, MapPoint::fromMap(location.x + 0.25f, location.y + 0.25f), *findEffect("nobuild"));
}

int stampFootprint(MapAnalysis& analysis, const MapPoint& location, float rotation, const std::string& footprintType,
                   const std::string& objectName, bool turns, std::vector<int32_t>* cells) {
    std::string key = objectName;
    int32_t ox = 0, oy = 0;
    if (footprintType == "collapsible_target") {
        collapsibleTargetOffset(rotation, ox, oy);
    } else if (footprintType != "collapsible_source") {
        if (const char* suffix = rotationSuffixFor(rotation)) key += suffix;
    }

    bool variant = false;
    const Footprint* footprint = findFootprint(analysis, footprintType, key, objectName, variant);
    if (!footprint) return -1;
    // A doodad's footprint turns with it. The table's plain shape is the
    // unturned one; a turned variant in the table is already turned.
    // A kind with turned variants in the table has one shape per band: its
    // plain shape is the one for the unturned band and never turns.
    if (turns && !variant)
        for (const char* suffix : rotationSuffixes)
            if (findFootprint(analysis, footprintType, objectName + suffix, objectName, variant) && variant) break;
    const bool tower = footprintType == "collapsible_source" || footprintType == "collapsible_target";
    const float frameRotation = tower ? towerFrameRotation(rotation) : turns && !variant ? rotation : kUnturned;
    const FootprintFrame frame = FootprintFrame::of(location.x, location.y, frameRotation, ox, oy);

    const Effect* effect = findEffect(footprintType);
    const size_t n = footprint->size();
    const bool rock = effect && (effect->record == Record::Destructible || effect->record == Record::CollapsibleSource) &&
                      n >= 2 && frame.inside;
    const bool rockTower = rock && effect->record == Record::CollapsibleSource;
    const size_t before = rockTower ? analysis.collapsibleCells.size() : analysis.destructibleCells.size();
    for (size_t i = 0; i < n; i += 2) {
        if (i + 1 >= n)
            fatalError("Odd number of coordinates for footprint %s %s.\n", footprintType.c_str(), objectName.c_str());
        if (!frame.inside) continue;
        // The point itself (not its cell's middle) is recorded: the map view
        // draws destructible and line-of-sight marks at its terrain point.
        float x = 0.0f, y = 0.0f;
        frame.point((*footprint)[i], (*footprint)[i + 1], x, y);
        const MapPoint cell = MapPoint::fromMap(x, y);
        if (!analysis.inGrid(cell) || analysis.cellFlags.empty()) continue;
        if (!effect)
            fatalError("Placed object %s has unknown type %s.", objectName.c_str(), footprintType.c_str());
        stampCell(analysis, cell, *effect);
        if (cells) cells->push_back(cell.playCellY * analysis.gridWidth + cell.playCellX);
    }
    if (rock)
        analysis.rocks.push_back({location, (int32_t)(n / 2), rockTower, before,
                                  rockTower ? analysis.collapsibleCells.size() : analysis.destructibleCells.size()});
    return (int)(n / 2);
}

bool footprintGridCells(const MapAnalysis& analysis, const std::string& footprintType, const std::string& objectName,
                        float x, float y, std::vector<int32_t>& cells) {
    bool variant = false;
    const Footprint* footprint = findFootprint(analysis, footprintType, objectName, objectName, variant);
    if (!footprint) return false;
    const FootprintFrame frame = FootprintFrame::of(x, y, kUnturned);
    if (!frame.inside) return true;
    for (size_t i = 0; i + 1 < footprint->size(); i += 2) {
        float px = 0.0f, py = 0.0f;
        frame.point((*footprint)[i], (*footprint)[i + 1], px, py);
        const MapPoint cell = MapPoint::fromMap(px, py);
        if (analysis.inGrid(cell)) cells.push_back(cell.playCellY * analysis.gridWidth + cell.playCellX);
    }
    return true;
}
