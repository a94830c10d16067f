// Ground altitude by the two-pass chamfer distance transform: a forward pass
// takes each cell's distance from its already-visited south and west
// neighbours, a backward pass from its north and east ones. With side and
// diagonal steps 5 and 7 the two passes give the exact distance in that
// metric, which does not depend on the direction the map is read in.
#include "analysis/ground_altitude.h"

#include <algorithm>

void groundAltitude(const std::vector<uint8_t>& open, int32_t width, int32_t height, std::vector<int32_t>& altitude) {
    const int32_t far = (width + height + 2) * kAltitudeDiagonal;
    altitude.assign((size_t)width * (size_t)height, 0);
    for (size_t i = 0; i < altitude.size(); ++i) altitude[i] = open[i] ? far : 0;
    // Outside the grid counts as closed: distance 0 there.
    auto at = [&](int32_t x, int32_t y) {
        return x < 0 || y < 0 || x >= width || y >= height ? 0 : altitude[(size_t)y * (size_t)width + (size_t)x];
    };
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            int32_t& d = altitude[(size_t)y * (size_t)width + (size_t)x];
            if (d == 0) continue;
            d = std::min({d, at(x - 1, y) + kAltitudeSide, at(x, y - 1) + kAltitudeSide,
                          at(x - 1, y - 1) + kAltitudeDiagonal, at(x + 1, y - 1) + kAltitudeDiagonal});
        }
    for (int32_t y = height - 1; y >= 0; --y)
        for (int32_t x = width - 1; x >= 0; --x) {
            int32_t& d = altitude[(size_t)y * (size_t)width + (size_t)x];
            if (d == 0) continue;
            d = std::min({d, at(x + 1, y) + kAltitudeSide, at(x, y + 1) + kAltitudeSide,
                          at(x + 1, y + 1) + kAltitudeDiagonal, at(x - 1, y + 1) + kAltitudeDiagonal});
        }
}
