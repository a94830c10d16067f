// Text placement inside an image, and line breaking to a width.
#include "render/text_placement.h"

#include "ui/uv/backends.h"

namespace {
/// drawText's shadowed fonts draw their white copy one pixel up and left.
constexpr float kShadow = 1.0f;
}  // namespace

TextAnchor keepTextInside(float x, float y, int width, int height, int imageWidth, int imageHeight) {
    TextAnchor anchor{x, y};
    // Right and bottom first, so that for a text larger than the image the
    // left and top edges win: its start is what a reader needs.
    if (anchor.x + (float)width > (float)imageWidth) anchor.x = (float)(imageWidth - width);
    if (anchor.x - kShadow < 0.0f) anchor.x = kShadow;
    if (anchor.y > (float)imageHeight) anchor.y = (float)imageHeight;
    if (anchor.y - (float)height - kShadow < 0.0f) anchor.y = (float)height + kShadow;
    return anchor;
}

void wrapText(UV::FontManager& fonts, int font, const std::string& line, int width, std::vector<std::string>& out) {
    auto measured = [&](const std::string& text) {
        int w = 0, h = 0;
        fonts.measureText(font, text.c_str(), w, h);
        return w;
    };
    std::string current;
    size_t start = 0;
    while (start < line.size()) {
        size_t end = line.find(' ', start + 1);
        if (end == std::string::npos) end = line.size();
        const std::string word = line.substr(start, end - start);  // with its leading blank
        const std::string joined = current + word;
        if (!current.empty() && measured(joined) > width) {
            out.push_back(current);
            const size_t first = word.find_first_not_of(' ');
            current = first == std::string::npos ? std::string() : word.substr(first);
        } else {
            current = joined;
        }
        start = end;
    }
    if (!current.empty()) out.push_back(current);
}
