// Keeping texts inside the image they are drawn into: moving a text that
// would cross an edge just far enough back in, and breaking a line that is
// wider than the room it has.
#pragma once
#include <string>
#include <vector>

namespace UV {
class FontManager;
}

/// drawText's anchor: the text's left edge and its bottom [Units: pixels].
struct TextAnchor {
    float x = 0.0f, y = 0.0f;
};

/// Where a text of `width` x `height` anchored at (x, y) goes so that all of
/// it, with the shadow one pixel up and left, lies in an image of
/// `imageWidth` x `imageHeight`: the anchor itself when it fits; else moved
/// only as far as needed. A text wider (higher) than the image starts at
/// its left (top) edge.
TextAnchor keepTextInside(float x, float y, int width, int height, int imageWidth, int imageHeight);

/// Breaks `line` at blanks into pieces no wider than `width` in `font`,
/// appending them to `out`; a single word wider than that stays whole.
void wrapText(UV::FontManager& fonts, int font, const std::string& line, int width, std::vector<std::string>& out);
