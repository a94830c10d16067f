// Ground altitude by the two-pass chamfer distance transform: a forward pass
// takes each cell's distance from its already-visited south and west
// neighbours, a backward pass from its north and east ones. With side and
// diagonal steps 5 and 7 the two passes give the exact distance in that
// metric, which does not depend on the direction the map is read in.
#include "analysis/structure/ground_altitude.h"

#include <algorithm>

void groundAltitude(const std::vector<uint8_t>& open, int32_t width, int32_t height, std::vector<int32_t>& altitude) {
    // On a copy with a closed border of one cell, so that no step needs a bounds test.
    const int32_t far = (width + height + 2) * kAltitudeDiagonal, pw = width + 2;
    std::vector<int32_t> d((size_t)pw * (size_t)(height + 2), 0);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            d[(size_t)(y + 1) * (size_t)pw + (size_t)(x + 1)] = open[(size_t)y * (size_t)width + (size_t)x] ? far : 0;
    for (int32_t y = 1; y <= height; ++y)
        for (int32_t p = y * pw + 1, end = p + width; p < end; ++p) {
            int32_t& v = d[(size_t)p];
            if (v == 0) continue;
            v = std::min({v, d[(size_t)(p - 1)] + kAltitudeSide, d[(size_t)(p - pw)] + kAltitudeSide,
                          d[(size_t)(p - pw - 1)] + kAltitudeDiagonal, d[(size_t)(p - pw + 1)] + kAltitudeDiagonal});
        }
    for (int32_t y = height; y >= 1; --y)
        for (int32_t p = y * pw + width, end = y * pw; p > end; --p) {
            int32_t& v = d[(size_t)p];
            if (v == 0) continue;
            v = std::min({v, d[(size_t)(p + 1)] + kAltitudeSide, d[(size_t)(p + pw)] + kAltitudeSide,
                          d[(size_t)(p + pw + 1)] + kAltitudeDiagonal, d[(size_t)(p + pw - 1)] + kAltitudeDiagonal});
        }
    altitude.resize((size_t)width * (size_t)height);
    for (int32_t y = 0; y < height; ++y)
        std::copy(d.begin() + (y + 1) * pw + 1, d.begin() + (y + 1) * pw + 1 + width,
                  altitude.begin() + (size_t)y * (size_t)width);
}
