// The Walls layer: footprints, add-ons and gaps of the wall-offs, and the
// names of their buildings. A footprint is two or three cells wide, far
// narrower than its name, so the names stand in a column beside the wall,
// top to bottom in the order of their footprints, each with a line to it.
#include "render/wall_layer.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <vector>

#include "analysis/walls/wall_grid.h"
#include "render/color_math.h"
#include "render/text_placement.h"
#include "ui/uv/backends.h"

namespace {

/// Font of the names (12 pt, shadowed).
constexpr int kLabelFont = 0;
/// Room between the wall and its column of names [Units: texture pixels].
constexpr int kColumnGap = 8;
/// The add-on's dashes: this many pixels drawn, as many left out.
constexpr int kDash = 2;

struct WallLabel {
    const char* text = "";
    int width = 0, height = 0;
    PixelBox footprint;
    TextAnchor anchor;         ///< drawText's anchor
    int fromX = 0, fromY = 0;  ///< the line's end at the footprint
    int toX = 0, toY = 0;      ///< the line's end at the name
};

// Kept from frame to frame, so that a frame allocates nothing once they have grown.
std::vector<const Wall*> shownWalls;
std::vector<WallLabel> labels;
std::vector<size_t> order;

void outlineBox(const PixelBox& b, uint32_t color, OrderedFills& fills) {
    fills.add(b.x0, b.y0, b.x1, b.y0 + 1, color);
    fills.add(b.x0, b.y1 - 1, b.x1, b.y1, color);
    fills.add(b.x0, b.y0 + 1, b.x0 + 1, b.y1 - 1, color);
    fills.add(b.x1 - 1, b.y0 + 1, b.x1, b.y1 - 1, color);
}

void dashedBox(const PixelBox& b, uint32_t color, OrderedFills& fills) {
    for (int x = b.x0; x < b.x1; x += 2 * kDash) {
        const int end = std::min(x + kDash, b.x1);
        fills.add(x, b.y0, end, b.y0 + 1, color);
        fills.add(x, b.y1 - 1, end, b.y1, color);
    }
    for (int y = b.y0; y < b.y1; y += 2 * kDash) {
        const int end = std::min(y + kDash, b.y1);
        fills.add(b.x0, y, b.x0 + 1, end, color);
        fills.add(b.x1 - 1, y, b.x1, end, color);
    }
}

PixelBox unite(const PixelBox& a, const PixelBox& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

/// Appends the names of one wall's buildings, placed in a column right of
/// the wall (left of it where the view ends first), each as near its
/// footprint's height as the names above it allow.
void layOutLabels(const MapAnalysis& map, const Wall& wall, const MapViewSource& view) {
    const size_t first = labels.size();
    PixelBox around = footprintBox(map, wall.buildings[0].center, wall.buildings[0].size);
    int widest = 0;
    for (const WallBuilding& b : wall.buildings) {
        WallLabel label;
        label.text = wallLabel(b.type);
        label.footprint = footprintBox(map, b.center, b.size);
        UV::textRenderer->measureText(kLabelFont, label.text, label.width, label.height);
        around = unite(around, label.footprint);
        widest = std::max(widest, label.width);
        labels.push_back(label);
    }
    for (const WallBuilding& b : wall.buildings)
        if (b.type == Barracks) around = unite(around, footprintBox(map, addonCenter(b.center), 2));
    if (wall.hasGap) around = unite(around, footprintBox(map, wall.gap, 1));
    const bool right = around.x1 + kColumnGap + widest < view.textureWidth - 1;

    order.clear();
    for (size_t k = first; k < labels.size(); ++k) order.push_back(k);
    std::stable_sort(order.begin(), order.end(), [](size_t a, size_t b) {
        return labels[a].footprint.y0 + labels[a].footprint.y1 < labels[b].footprint.y0 + labels[b].footprint.y1;
    });
    int above = INT32_MIN / 2;  // bottom of the name above
    for (size_t k : order) {
        WallLabel& label = labels[k];
        const PixelBox& box = label.footprint;
        label.fromX = right ? box.x1 - 1 : box.x0;
        label.fromY = (box.y0 + box.y1) / 2;
        const int top = std::max(label.fromY - label.height / 2, above + 1);
        above = top + label.height;
        const float x = right ? (float)(around.x1 + kColumnGap) : (float)(around.x0 - kColumnGap - label.width);
        label.anchor =
            keepTextInside(x, (float)above, label.width, label.height, view.textureWidth, view.textureHeight);
        label.toX = right ? (int)label.anchor.x - 2 : (int)label.anchor.x + label.width + 1;
        label.toY = (int)label.anchor.y - label.height / 2;
    }
}

}  // namespace

const char* wallLabel(WallBuildingType type) {
    switch (type) {
        case SupplyDepot: return "Depot";
        case Barracks: return "Rax";
        case Pylon: return "Pylon";
        case Gateway: return "Gate";
        case CyberneticsCore: return "Core";
        case Forge: return "Forge";
        case PhotonCannon: return "Cannon";
        case ShieldBattery: return "Battery";
    }
    return "?";
}

PixelBox footprintBox(const MapAnalysis& map, const MapPoint& center, int size) {
    const float half = (float)size * 0.5f;
    const float left = center.x - half - map.playableMinPoint.x;
    const float top = center.y + half - map.playableMinPoint.y;
    PixelBox box;
    box.x0 = 16 + (int)std::lround(4.0f * left);
    box.y0 = 164 + 4 * map.gridHeight - (int)std::lround(4.0f * top);
    box.x1 = box.x0 + 4 * size;
    box.y1 = box.y0 + 4 * size;
    return box;
}

void drawWalls(SDL_Renderer* renderer, const MapAnalysis& map, const MapViewSource& view, int start,
               OrderedFills& fills) {
    shownWalls.clear();
    for (const Wall& wall : map.walls)
        if (!wall.buildings.empty() && (start < 0 || wall.startLocation == start)) shownWalls.push_back(&wall);
    if (shownWalls.empty()) return;
    const uint32_t wallColor = colorToArgb(map.namedColor("wall"), 255);
    const uint32_t addonColor = colorToArgb(map.namedColor("wallAddon"), 255);
    const uint32_t gapColor = colorToArgb(map.namedColor("wallGap"), 255);

    // The lines to the names first, so that the outlines stay whole over
    // them, then every name over both. Without a text back-end there are no names.
    labels.clear();
    if (UV::textRenderer != nullptr)
        for (const Wall* wall : shownWalls) layOutLabels(map, *wall, view);
    if (renderer != nullptr && !labels.empty()) {
        SDL_SetRenderDrawColor(renderer, (wallColor >> 16) & 255, (wallColor >> 8) & 255, wallColor & 255, 255);
        for (const WallLabel& label : labels)
            SDL_RenderDrawLine(renderer, label.fromX, label.fromY, label.toX, label.toY);
    }
    for (const Wall* wall : shownWalls) {
        for (const WallBuilding& b : wall->buildings) outlineBox(footprintBox(map, b.center, b.size), wallColor, fills);
        for (const WallBuilding& b : wall->buildings)
            if (b.type == Barracks) dashedBox(footprintBox(map, addonCenter(b.center), 2), addonColor, fills);
        if (wall->hasGap) {
            const PixelBox gap = footprintBox(map, wall->gap, 1);
            fills.add(gap.x0, gap.y0, gap.x1, gap.y1, gapColor);
        }
    }
    fills.send();
    for (const WallLabel& label : labels)
        UV::textRenderer->drawText(label.anchor.x, label.anchor.y, kLabelFont, label.text);
}
