// The toolkit's fixed colours, 0xAARRGGBB. In a pair the first colour shows;
// the second goes into the other two corners of the request.
#pragma once
#include <cstdint>

#include "ui/uv/backends.h"

namespace UV {

constexpr uint32_t kDark = 0xff555555;
constexpr uint32_t kIdleFill = 0xffd0d0d0, kIdlePair = 0xffa0a0a0;
constexpr uint32_t kHoverFill = 0xfffafafa, kHoverPair = 0xffd2d2d2;
constexpr uint32_t kSwitchHoverFill = 0xffd2d2d2, kSwitchHoverPair = 0xfffafafa;
constexpr uint32_t kSelectedTab = 0xff8a8a8a, kHoveredTab = 0xffd2d2d2;

/// A two-tone request: `first` in colours 0 and 2, `second` in 1 and 3.
inline RectSpec pairRect(int x0, int y0, int x1, int y1, uint32_t first, uint32_t second, bool filled = true) {
    RectSpec request = flatRect(x0, y0, x1, y1, first, filled);
    request.colors[1] = second;
    request.colors[3] = second;
    return request;
}

/// Sends a request to the rectangle back-end when one is connected.
inline void drawRect(const RectSpec& request) {
    if (rectRenderer) rectRenderer->drawRect(request);
}

/// Sends text to the text back-end when one is connected.
inline void drawText(float x, float y, int font, const char* text) {
    if (textRenderer) textRenderer->drawText(x, y, font, text);
}

}  // namespace UV
