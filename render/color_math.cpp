// Colour conversions and the HSV blend of the map view.
#include "render/color_math.h"

#include <cmath>

// (int)(c * 255) limited to 8 bits. Out-of-range values (colours given as
// plain numbers are not clamped) wrap like the green and blue channels always
// did, and never reach into the neighbouring channels or the alpha byte.
static uint32_t channelByte(float c) {
    float scaled = c * 255.0f;
    if (!(scaled > -2147483000.0f && scaled < 2147483000.0f)) return 0;  // NaN or huge
    return (uint32_t)(int)scaled & 255u;
}

uint32_t colorToArgb(const Color& color, uint32_t alpha) {
    return alpha << 24 | channelByte(color.r) << 16 | channelByte(color.g) << 8 | channelByte(color.b);
}

RgbFloat hsvToRgb(float hue, float saturation, float value) {
    if (saturation == 0.0f) return {value, value, value};
    float h = hue / 60.0f;
    float k = std::floor(h);
    float f = h - k;
    float p = value * (1.0f - saturation);
    float q = value * (1.0f - f * saturation);
    float t = value * (1.0f - (1.0f - f) * saturation);
    switch ((int)k) {
        case 0: return {value, t, p};
        case 1: return {q, value, p};
        case 2: return {p, value, t};
        case 3: return {p, q, value};
        case 4: return {t, p, value};
        default: return {value, p, q};
    }
}

HsvColor argbToHsv(uint32_t argb) {
    float r = (float)((argb >> 16) & 255) / 255.0f;
    float g = (float)((argb >> 8) & 255) / 255.0f;
    float b = (float)(argb & 255) / 255.0f;
    float max = std::fmax(r, std::fmax(g, b));
    float min = std::fmin(r, std::fmin(g, b));
    HsvColor hsv;
    hsv.v = max;
    if (max == 0.0f) {
        hsv.s = 0.0f;
        hsv.h = -1.0f;
        return hsv;
    }
    hsv.s = (max - min) / max;
    if (max == min) {  // a grey: no hue to speak of
        hsv.h = 0.0f;
        hsv.hueDefined = false;
        return hsv;
    }
    float h;
    if (r == max)
        h = (g - b) / (max - min);
    else if (g == max)
        h = (b - r) / (max - min) + 2.0f;
    else
        h = (r - g) / (max - min) + 4.0f;
    h = h * 60.0f;
    if (h < 0.0f) h += 360.0f;
    hsv.h = h;
    return hsv;
}

uint32_t blendPreparedHsv(const HsvColor& a, const HsvColor& b, double w) {
    // A grey takes the hue of its partner, so that grey-to-colour blends only
    // move in saturation and value instead of through an undefined hue.
    float ha = a.hueDefined ? a.h : (b.hueDefined ? b.h : 0.0f);
    float hb = b.hueDefined ? b.h : ha;
    float h = (float)((double)hb * (1.0 - w) + (double)ha * w);
    float s = (float)((double)b.s * (1.0 - w) + (double)a.s * w);
    float v = (float)((double)b.v * (1.0 - w) + (double)a.v * w);
    RgbFloat rgb = hsvToRgb(h, s, v);
    return 0xFF000000u | channelByte(rgb.r) << 16 | channelByte(rgb.g) << 8 | channelByte(rgb.b);
}

uint32_t blendHsv(uint32_t a, uint32_t b, double w) { return blendPreparedHsv(argbToHsv(a), argbToHsv(b), w); }
