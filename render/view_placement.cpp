// Fitting, zooming and panning the map texture in the window.
#include "render/view_placement.h"

#include <algorithm>
#include <cmath>

ViewPlacement fitView(const PixelArea& area, int textureWidth, int textureHeight) {
    ViewPlacement view;
    if (textureWidth <= 0 || textureHeight <= 0 || area.width() <= 0 || area.height() <= 0) {
        view.left = (float)area.x0;
        view.top = (float)area.y0;
        return view;
    }
    float scale = std::min((float)area.width() / (float)textureWidth, (float)area.height() / (float)textureHeight);
    scale = std::min(scale, kMaxFittedScale);
    view.scale = scale;
    view.fittedScale = scale;
    view.left = (float)area.x0 + ((float)area.width() - (float)textureWidth * scale) * 0.5f;
    view.top = (float)area.y0 + ((float)area.height() - (float)textureHeight * scale) * 0.5f;
    return view;
}

// One axis of keepInArea: the texture spans start .. start + length, the
// area lo .. hi.
static float keepAxis(float start, float length, float lo, float hi) {
    float keep = std::min({kKeepVisible, length, hi - lo});
    if (keep <= 0.0f) return start;
    if (start + length < lo + keep) start = lo + keep - length;  // left or above the area
    if (start > hi - keep) start = hi - keep;                    // right or below it
    return start;
}

void keepInArea(ViewPlacement& view, const PixelArea& area, int textureWidth, int textureHeight) {
    view.left = keepAxis(view.left, (float)textureWidth * view.scale, (float)area.x0, (float)area.x1);
    view.top = keepAxis(view.top, (float)textureHeight * view.scale, (float)area.y0, (float)area.y1);
}

void zoomView(ViewPlacement& view, const PixelArea& area, int textureWidth, int textureHeight, float x, float y,
              int notches) {
    if (notches == 0) return;
    float scale = view.scale * std::pow(kZoomStep, (float)notches);
    const float lowest = std::min(view.fittedScale, kMaxZoomScale);
    // A notch that would overshoot a limit stops at it; close to the fitted
    // scale counts as fitted, so that zooming back out always ends centred.
    if (scale <= lowest * 1.0001f) {
        view = fitView(area, textureWidth, textureHeight);
        return;
    }
    scale = std::min(scale, kMaxZoomScale);
    float textureX = 0.0f, textureY = 0.0f;
    windowToTexture(view, x, y, textureX, textureY);
    view.scale = scale;
    view.left = x - textureX * scale;
    view.top = y - textureY * scale;
    keepInArea(view, area, textureWidth, textureHeight);
}

void panView(ViewPlacement& view, const PixelArea& area, int textureWidth, int textureHeight, float dx, float dy) {
    view.left += dx;
    view.top += dy;
    keepInArea(view, area, textureWidth, textureHeight);
}

PixelArea placedRect(const ViewPlacement& view, int textureWidth, int textureHeight) {
    PixelArea r;
    r.x0 = (int)std::lround(view.left);
    r.y0 = (int)std::lround(view.top);
    r.x1 = (int)std::lround(view.left + (float)textureWidth * view.scale);
    r.y1 = (int)std::lround(view.top + (float)textureHeight * view.scale);
    return r;
}

void windowToTexture(const ViewPlacement& view, float x, float y, float& textureX, float& textureY) {
    textureX = (x - view.left) / view.scale;
    textureY = (y - view.top) / view.scale;
}
