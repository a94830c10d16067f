// Filled rectangles on their way to the drawing back-end, gathered so that
// many of them go over in one call (RectManager::fillRects): a renderer call
// costs far more than filling a few pixels.
#pragma once
#include <cstdint>
#include <vector>

#include "ui/uv/backends.h"

/// Keeps the order: consecutive fills of one colour become one call, so the
/// pixels are those of filling the rectangles one by one.
class OrderedFills {
public:
    void add(int x0, int y0, int x1, int y1, uint32_t color) {
        if (color != batchColor) send();
        batchColor = color;
        rects.push_back(UV::Rect{x0, y0, x1, y1});
    }
    /// Hands everything gathered to UV::rectRenderer.
    void send();

private:
    std::vector<UV::Rect> rects;  ///< its capacity is kept from frame to frame
    uint32_t batchColor = 0;
};

/// For rectangles that never overlap, so that the order in which they are
/// filled cannot change a pixel: one call per colour, whatever the order in
/// which the fills came. The colours go over in the order they first came.
class FillsByColor {
public:
    void add(int x0, int y0, int x1, int y1, uint32_t color) {
        fills.push_back(Fill{UV::Rect{x0, y0, x1, y1}, color});
    }
    /// Hands everything gathered to UV::rectRenderer.
    void send();

private:
    struct Fill {
        UV::Rect rect;
        uint32_t color;
    };
    // Kept from frame to frame, so that a frame allocates nothing once they have grown.
    std::vector<Fill> fills;
    std::vector<int32_t> fillGroup;   ///< group of each fill
    std::vector<int32_t> slots;       ///< hash table: group index or -1; its size is a power of two
    std::vector<uint32_t> groupColor;
    std::vector<int32_t> groupStart;  ///< first rectangle of each group in `grouped`, then the end
    std::vector<int32_t> cursor;      ///< where the next rectangle of each group goes
    std::vector<UV::Rect> grouped;    ///< the rectangles, group after group
};
