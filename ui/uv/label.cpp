// Label drawing and geometry.
#include "ui/uv/label.h"

#include "ui/uv/colors.h"

namespace UV {

// Draws a single text line whose spot comes from the bounds, which moves and resizes rewrite.
void Label::draw() {
    if (text.empty() || hidden != 0) return;
    drawText((float)(bounds.x0 + 2), (float)((bounds.y0 + bounds.y1) / 2 + 8), 1, text.c_str());
}

void Label::setPosition(int x, int y) {
    // The size is read before the corners are replaced, so a move keeps it.
    int w = bounds.x1 - bounds.x0, h = bounds.y1 - bounds.y0;
    bounds = Rect{x, y, x + w, y + h};
}

void Label::setSize(int width, int height) {
    bounds.x1 = bounds.x0 + width;
    bounds.y1 = bounds.y0 + height;
}

}  // namespace UV
