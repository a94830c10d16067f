// The process-wide drawing back-end references.
#include "ui/uv/backends.h"

namespace UV {
FontManager* textRenderer = nullptr;
RectManager* rectRenderer = nullptr;

void RectManager::fillRects(const Rect* rects, int count, uint32_t color) {
    for (int k = 0; k < count; ++k) drawRect(flatRect(rects[k].x0, rects[k].y0, rects[k].x1, rects[k].y1, color));
}
}  // namespace UV
