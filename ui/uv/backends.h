// What every widget draws through: rectangles and text. The two process-wide
// back-end references are set at start-up; widgets draw text only when
// textRenderer is set.
#pragma once
#include <cstdint>
#include <string>

namespace UV {

/// Left, top, right, bottom in window pixels; drawn as x0..x1-1, y0..y1-1.
struct Rect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

/// A rectangle request; only colors[0] shows (two-tone pairs go into 0/2 and 1/3).
struct RectSpec {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    uint32_t colors[4] = {0, 0, 0, 0};  ///< 0xAARRGGBB
    bool filled = true;
};

/// Text back-end interface.
class FontManager {
public:
    virtual ~FontManager() = default;
    /// Left edge at x, bottom edge at y (both truncated); font 0, 1 or 2.
    virtual void drawText(float x, float y, int font, const char* text) = 0;
    /// Width and height of the box drawText fills for `text` [Units: pixels];
    /// 0 x 0 when the back-end cannot tell (then nothing is moved to fit).
    virtual void measureText(int font, const char* text, int& width, int& height) {
        width = 0;
        height = 0;
    }
    virtual void textSpareHook() {}
    void setTargetHeight(int height) { targetHeight = height; }
    int targetHeight = 0;  ///< height of the current drawing target; read by no implementation
};

/// Rectangle back-end interface; draws nothing itself.
class RectManager {
public:
    virtual ~RectManager() = default;
    virtual void setTargetSize(int width, int height) {
        targetWidth = (int16_t)width;
        targetHeight = (int16_t)height;
    }
    virtual void drawRect(const RectSpec& request) {}
    /// Fills `count` rectangles in one colour: the pixels of one filled
    /// drawRect per rectangle, in order (what this default does), in one call.
    virtual void fillRects(const Rect* rects, int count, uint32_t color);
    int16_t targetHeight = 1;
    int16_t targetWidth = 1;
};

extern FontManager* textRenderer;
extern RectManager* rectRenderer;

/// A flat rectangle in one colour (all four corner colours equal).
inline RectSpec flatRect(int x0, int y0, int x1, int y1, uint32_t color, bool filled = true) {
    RectSpec request;
    request.x0 = x0;
    request.y0 = y0;
    request.x1 = x1;
    request.y1 = y1;
    for (uint32_t& c : request.colors) c = color;
    request.filled = filled;
    return request;
}

}  // namespace UV
