// The Regions layer: colouring the regions apart, the colours of one
// drawing, the marks along ramp tops, and text placement beside a line.
#include "render/region_layer.h"

#include <algorithm>
#include <cmath>

#include "render/color_math.h"

namespace {

constexpr int32_t kSideX[4] = {1, -1, 0, 0};
constexpr int32_t kSideY[4] = {0, 0, 1, -1};

/// Pairs of regions that touch, each pair once in both directions, as
/// adjacency lists (neighbours[first[r] .. first[r + 1] - 1]).
void regionNeighbours(const MapAnalysis& map, std::vector<int32_t>& first, std::vector<int32_t>& neighbours) {
    const size_t count = map.regions.size();
    std::vector<std::pair<int32_t, int32_t>> pairs;
    auto touch = [&](int32_t a, int32_t b) {
        if (a < 0 || b < 0 || a == b || (size_t)a >= count || (size_t)b >= count) return;
        pairs.emplace_back(a, b);
        pairs.emplace_back(b, a);
    };
    const int32_t w = map.gridWidth, h = map.gridHeight;
    if (map.regionOfCell.size() == (size_t)w * (size_t)h) {
        const int32_t* region = map.regionOfCell.data();
        // Each cell against its east, north, north-east and north-west neighbours.
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const int32_t a = region[(size_t)y * (size_t)w + (size_t)x];
                if (a < 0) continue;
                if (x + 1 < w) touch(a, region[(size_t)y * (size_t)w + (size_t)x + 1]);
                if (y + 1 < h) {
                    const int32_t* above = region + (size_t)(y + 1) * (size_t)w;
                    touch(a, above[x]);
                    if (x + 1 < w) touch(a, above[x + 1]);
                    if (x > 0) touch(a, above[x - 1]);
                }
            }
    }
    for (const Choke& choke : map.chokes) touch(choke.regions[0], choke.regions[1]);
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    first.assign(count + 1, 0);
    for (const auto& pair : pairs) ++first[(size_t)pair.first + 1];
    for (size_t r = 0; r < count; ++r) first[r + 1] += first[r];
    neighbours.resize(pairs.size());
    for (size_t k = 0; k < pairs.size(); ++k) neighbours[k] = pairs[k].second;  // sorted by first already
}

/// The cached slots and what they were made for.
struct SlotCache {
    uint64_t serial = 0;
    size_t regions = 0;
    std::vector<int32_t> slots;
};
SlotCache slotCache;

/// The shown analysis's slots, coloured once per analysis.
const std::vector<int32_t>& cachedSlots(const MapAnalysis& map) {
    if (slotCache.serial != map.serial || slotCache.regions != map.regions.size() ||
        slotCache.slots.size() != map.regions.size()) {
        slotCache.slots = regionColorSlots(map, kRegionPaletteSize);
        slotCache.serial = map.serial;
        slotCache.regions = map.regions.size();
    }
    return slotCache.slots;
}

uint32_t named(const MapAnalysis& map, const char* name) { return colorToArgb(map.namedColor(name), 255); }

/// Halfway between two opaque colours, channel by channel.
uint32_t halfway(uint32_t a, uint32_t b) {
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8)
        out |= ((((a >> shift) & 255) + ((b >> shift) & 255)) / 2) << shift;
    return out;
}

}  // namespace

std::vector<int32_t> regionColorSlots(const MapAnalysis& map, int paletteSize) {
    const int32_t count = (int32_t)map.regions.size();
    std::vector<int32_t> slots((size_t)count, 0);
    if (count == 0 || paletteSize < 1) return slots;
    std::vector<int32_t> first, neighbours;
    regionNeighbours(map, first, neighbours);

    // Smallest-last order: take away the region with the fewest remaining
    // neighbours (the lowest id among equals) until none is left; colour in
    // the reverse order, so each region meets at most that many coloured ones.
    std::vector<int32_t> degree((size_t)count), order;
    std::vector<uint8_t> removed((size_t)count, 0);
    for (int32_t r = 0; r < count; ++r) degree[(size_t)r] = first[(size_t)r + 1] - first[(size_t)r];
    order.reserve((size_t)count);
    for (int32_t step = 0; step < count; ++step) {
        int32_t pick = -1;
        for (int32_t r = 0; r < count; ++r)
            if (!removed[(size_t)r] && (pick < 0 || degree[(size_t)r] < degree[(size_t)pick])) pick = r;
        removed[(size_t)pick] = 1;
        order.push_back(pick);
        for (int32_t k = first[(size_t)pick]; k < first[(size_t)pick + 1]; ++k) --degree[(size_t)neighbours[(size_t)k]];
    }

    // Each region takes a slot no coloured neighbour holds, of those the one
    // fewest regions hold so far (the lowest among equals), so that the whole
    // palette is used and regions near each other rarely look alike. With
    // every slot taken by a neighbour, the one the fewest neighbours hold.
    std::vector<int32_t> coloured((size_t)count, 0), used((size_t)paletteSize), total((size_t)paletteSize, 0);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const int32_t r = *it;
        std::fill(used.begin(), used.end(), 0);
        for (int32_t k = first[(size_t)r]; k < first[(size_t)r + 1]; ++k) {
            const int32_t n = neighbours[(size_t)k];
            if (coloured[(size_t)n]) ++used[(size_t)slots[(size_t)n]];
        }
        int32_t best = 0;
        for (int32_t s = 1; s < paletteSize; ++s)
            if (used[(size_t)s] < used[(size_t)best] ||
                (used[(size_t)s] == used[(size_t)best] && total[(size_t)s] < total[(size_t)best]))
                best = s;
        slots[(size_t)r] = best;
        coloured[(size_t)r] = 1;
        ++total[(size_t)best];
    }
    return slots;
}

RegionLayer::RegionLayer(const MapAnalysis& map) : map(map), slots(cachedSlots(map)) {
    const size_t cells = (size_t)map.gridWidth * (size_t)map.gridHeight;
    usable = !map.regions.empty() && map.regionOfCell.size() == cells && map.chokeOfCell.size() == cells &&
             map.rampOfCell.size() == cells;
    if (!usable) return;
    static const char* const kNames[kRegionPaletteSize] = {"region1", "region2", "region3", "region4",
                                                           "region5", "region6", "region7", "region8"};
    const uint32_t ramp = named(map, "ramp");
    for (int s = 0; s < kRegionPaletteSize; ++s) {
        regionColor[s] = named(map, kNames[s]);
        rampShade[s] = halfway(regionColor[s], ramp);
    }
    chokeColor = named(map, "chokeLine");
    chokeMineralsColor = named(map, "chokeMinerals");
    rampTopColor = named(map, "rampTop");
}

void RegionLayer::drawRampTops(const ViewGeometry& geometry, OrderedFills& fills) const {
    if (!usable) return;
    const int32_t w = map.gridWidth;
    for (size_t r = 0; r < map.ramps.size(); ++r) {
        const Ramp& ramp = map.ramps[r];
        for (int32_t c : ramp.upper) {
            const int32_t x = c % w, y = c / w;
            const int x0 = ViewGeometry::cellX0(x), y0 = geometry.cellY0(y);
            for (int k = 0; k < 4; ++k) {
                const int32_t nx = x + kSideX[k], ny = y + kSideY[k];
                if (!map.inGrid(nx, ny) || !map.flag(nx, ny, GroundNoDestructibles)) continue;
                if (map.rampOfCell[(size_t)ny * (size_t)w + (size_t)nx] >= 0) continue;
                // Ground nearer the upper level than the lower one is the top.
                if (2 * map.cellLevel(nx, ny) <= ramp.upperLevel + ramp.lowerLevel) continue;
                switch (k) {
                    case 0: fills.add(x0 + 3, y0, x0 + 4, y0 + 4, rampTopColor); break;  // east
                    case 1: fills.add(x0, y0, x0 + 1, y0 + 4, rampTopColor); break;      // west
                    case 2: fills.add(x0, y0, x0 + 4, y0 + 1, rampTopColor); break;      // north (up in the view)
                    default: fills.add(x0, y0 + 3, x0 + 4, y0 + 4, rampTopColor); break;  // south
                }
            }
        }
    }
    fills.send();
}

void besideLine(float x0, float y0, float x1, float y1, int width, int height, float gap, float& textX,
                float& textY) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float length = std::sqrt(dx * dx + dy * dy);
    float nx = 1.0f, ny = 0.0f;  // a line of no length: to the right of its point
    if (length >= 0.5f) {
        nx = -dy / length;
        ny = dx / length;
        // Texture y grows downward: "up" is a negative ny.
        if (nx < 0.0f || (nx == 0.0f && ny > 0.0f)) {
            nx = -nx;
            ny = -ny;
        }
    }
    const float reach = std::fabs(nx) * (float)width * 0.5f + std::fabs(ny) * (float)height * 0.5f + gap;
    const float cx = (x0 + x1) * 0.5f + nx * reach, cy = (y0 + y1) * 0.5f + ny * reach;
    textX = cx - (float)width * 0.5f;
    textY = cy + (float)height * 0.5f;
}
