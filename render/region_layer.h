// The Regions layer of the map view: every region in a soft colour of its
// own (regions that touch never share one), the cells of each choke's line
// (in a colour of their own where mineral fields close it),
// ramps shaded, a mark along each ramp's upper edge, and each choke's width
// written beside its line.
#pragma once
#include <cstdint>
#include <vector>

#include "grid/map_analysis.h"
#include "render/fill_batches.h"
#include "render/view_geometry.h"

/// Named colours "region1" .. "region8": the palette the regions share.
constexpr int kRegionPaletteSize = 8;

/// Palette slot (0 .. paletteSize - 1) of every region, in region order.
/// Regions whose cells touch (sides or corners) or that share a choke get
/// different slots whenever the palette allows it; regions are coloured in
/// smallest-last order, which needs at most 6 slots for regions that lie side
/// by side in a plane, and spread over the whole palette. The same analysis
/// always gets the same slots.
std::vector<int32_t> regionColorSlots(const MapAnalysis& map, int paletteSize);

/// The layer's colours for one drawing, looked up once, and the palette
/// slots of the shown analysis (kept until another analysis is drawn).
class RegionLayer {
public:
    explicit RegionLayer(const MapAnalysis& map);
    /// False when the analysis has no regions to draw.
    bool drawable() const { return usable; }
    /// Fill of grid cell `cell` (y * gridWidth + x): the choke colour on a
    /// choke's line (its own for a choke resources close), the region's colour (shaded on a ramp), or 0 for a
    /// cell in no region, which the other layers fill.
    uint32_t cellColor(size_t cell) const {
        const int32_t choke = map.chokeOfCell[cell];
        if (choke >= 0) return map.chokes[(size_t)choke].minerals ? chokeMineralsColor : chokeColor;
        const int32_t region = map.regionOfCell[cell];
        if (region < 0) return 0;
        const int32_t slot = slots[(size_t)region];
        return map.rampOfCell[cell] >= 0 ? rampShade[slot] : regionColor[slot];
    }
    /// A line one pixel wide along every side of a ramp's upper-edge cells
    /// that meets the upper level's ground, in "rampTop".
    void drawRampTops(const ViewGeometry& geometry, OrderedFills& fills) const;

private:
    const MapAnalysis& map;
    bool usable = false;
    const std::vector<int32_t>& slots;
    uint32_t regionColor[kRegionPaletteSize] = {};
    uint32_t rampShade[kRegionPaletteSize] = {};  ///< the region colours halfway to "ramp"
    uint32_t chokeColor = 0;
    uint32_t chokeMineralsColor = 0;  ///< the line of a choke that resources close
    uint32_t rampTopColor = 0;
};

/// Where a text of `width` x `height` pixels goes beside the line from
/// (x0, y0) to (x1, y1) [Units: texture pixels]: its centre moved off the
/// line's middle along the line's normal (towards the right, or up for a
/// level line) until the text's box clears the line by `gap` pixels.
/// Returns drawText's anchor (left edge, bottom).
void besideLine(float x0, float y0, float x1, float y1, int width, int height, float gap, float& textX,
                float& textY);
