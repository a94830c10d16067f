// Where the map texture sits in the window: fitted into the map area,
// zoomed around a point and panned, without ever leaving the area entirely.
// Plain arithmetic on window pixels; drawing is the frame loop's business.
#pragma once

/// A rectangle of window pixels: x0..x1-1, y0..y1-1.
struct PixelArea {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    bool contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

/// The map texture's place in the window.
struct ViewPlacement {
    float left = 0.0f, top = 0.0f;  ///< window position of the texture's top-left corner [pixels]
    float scale = 1.0f;             ///< window pixels per texture pixel
    float fittedScale = 1.0f;       ///< scale of the fitted view: the farthest zoom out
};

/// The fitted view never enlarges the texture more than this.
constexpr float kMaxFittedScale = 2.0f;
/// Closest zoom: 16 window pixels per cell, the texture having 4 per cell.
constexpr float kMaxZoomScale = 4.0f;
/// Zoom factor of one mouse-wheel notch.
constexpr float kZoomStep = 1.25f;
/// Part of the map that panning and zooming always leave inside the area,
/// on each axis [Units: window pixels] (all of it when the map is smaller).
constexpr float kKeepVisible = 48.0f;

/// The whole texture scaled to fit `area`, centred, its aspect ratio kept,
/// never above kMaxFittedScale.
ViewPlacement fitView(const PixelArea& area, int textureWidth, int textureHeight);
/// Zooms by kZoomStep per notch (positive: closer) keeping the texture point
/// under window point (x, y) in place; the scale stays between the fitted
/// one and kMaxZoomScale, and back at the fitted scale the view is fitted again.
void zoomView(ViewPlacement& view, const PixelArea& area, int textureWidth, int textureHeight, float x, float y,
              int notches);
/// Moves the texture by (dx, dy) window pixels, as far as keepInArea allows.
void panView(ViewPlacement& view, const PixelArea& area, int textureWidth, int textureHeight, float dx, float dy);
/// Moves the texture back so that kKeepVisible pixels of it stay in `area` on each axis.
void keepInArea(ViewPlacement& view, const PixelArea& area, int textureWidth, int textureHeight);
/// The window pixels the texture covers, rounded to whole pixels.
PixelArea placedRect(const ViewPlacement& view, int textureWidth, int textureHeight);
/// Texture coordinates under window point (x, y) [Units: texture pixels].
void windowToTexture(const ViewPlacement& view, float x, float y, float& textureX, float& textureY);
