// Colour arithmetic of the map view: named colours to 0xAARRGGBB words, and
// the blend through HSV space that shades openness and influence.
#pragma once
#include <cstdint>

#include "config/config_tables.h"

/// A colour in HSV: hue in degrees (0..360, -1 for black), saturation and value 0..1.
struct HsvColor {
    float h = 0.0f, s = 0.0f, v = 0.0f;
    bool hueDefined = true;  ///< false for greys: their hue is 0/0
};

/// alpha << 24 | red << 16 | green << 8 | blue, each channel (int)(c * 255) kept to 8 bits.
uint32_t colorToArgb(const Color& color, uint32_t alpha);

/// Three floats r, g, b in 0..1 from the hexcone model.
struct RgbFloat {
    float r = 0.0f, g = 0.0f, b = 0.0f;
};
RgbFloat hsvToRgb(float hue, float saturation, float value);

HsvColor argbToHsv(uint32_t argb);
/// Blends two colours converted once up front; w = 1 gives a, w = 0 gives b.
uint32_t blendPreparedHsv(const HsvColor& a, const HsvColor& b, double w);
/// Opaque blend of a and b in HSV space, the hue interpolated as a plain number.
uint32_t blendHsv(uint32_t a, uint32_t b, double w);
