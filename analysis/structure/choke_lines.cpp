// Choke lines: from the passage's cell to the nearest wall, then to the
// nearest wall on the far side, in side steps, so that the line closes the
// passage for anything that moves from cell to side-neighbouring cell.
#include "analysis/structure/choke_lines.h"

#include <cstdlib>

#include "analysis/structure/grid_middle.h"
#include "analysis/structure/ground_altitude.h"

namespace {

struct Spot {
    int32_t x, y;
};

/// Every blocked cell at the least distance from (sx, sy) within `reach`
/// cells, optionally only those on the other side of (sx, sy) from `away`.
void nearestBlocked(const std::vector<uint8_t>& open, int32_t width, int32_t height, int32_t sx, int32_t sy,
                    int32_t reach, const Spot* away, std::vector<Spot>& nearest) {
    nearest.clear();
    int64_t best = -1;
    for (int32_t y = sy - reach; y <= sy + reach; ++y)
        for (int32_t x = sx - reach; x <= sx + reach; ++x) {
            const bool blocked =
                x < 0 || y < 0 || x >= width || y >= height || !open[(size_t)y * (size_t)width + (size_t)x];
            if (!blocked) continue;
            const int64_t ox = x - sx, oy = y - sy;
            if (away && ox * (away->x - sx) + oy * (away->y - sy) >= 0) continue;
            const int64_t d = ox * ox + oy * oy;
            if (best >= 0 && d > best) continue;
            if (d < best || best < 0) nearest.clear();
            best = d;
            nearest.push_back({x, y});
        }
}

}  // namespace

bool lineAcross(const std::vector<uint8_t>& open, int32_t width, int32_t height, int32_t cell, int32_t altitude,
                ChokeLine& line) {
    line.cells.clear();
    const int32_t sx = cell % width, sy = cell / width;
    // The nearest wall lies within the altitude; the far one, in a passage,
    // about as far again (further where the passage widens on one side).
    const int32_t reach = altitude / kAltitudeSide + 2;
    // Of equally near walls, the pair that makes the shortest line, then the
    // one whose middle is nearest the passage's cell, then the one whose
    // middle is nearest the middle of the grid: a choice of lengths only, so
    // that a turned or mirrored passage (or its twin on a symmetric map)
    // gets the turned line.
    std::vector<Spot> nearSide, farSide;
    nearestBlocked(open, width, height, sx, sy, reach, nullptr, nearSide);
    int32_t ax = 0, ay = 0, bx = 0, by = 0;
    int64_t bestLength = -1, bestOff = 0, bestCentre = 0;
    for (const Spot& a : nearSide) {
        nearestBlocked(open, width, height, sx, sy, 3 * reach, &a, farSide);
        for (const Spot& b : farSide) {
            const int64_t length = (int64_t)(b.x - a.x) * (b.x - a.x) + (int64_t)(b.y - a.y) * (b.y - a.y);
            const int64_t mx = a.x + b.x - 2 * sx, my = a.y + b.y - 2 * sy, off = mx * mx + my * my;
            const int64_t centre = fromGridMiddle<int64_t>(a.x + b.x + 1, a.y + b.y + 1, width, height);
            // A tie left after all three is a passage symmetric about its
            // cell in the middle of the grid: take the line turned
            // counter-clockwise, which a turned map turns with it.
            const bool turned = (int64_t)(ax - sx) * (a.y - sy) - (int64_t)(ay - sy) * (a.x - sx) > 0;
            const bool tie = length == bestLength && off == bestOff;
            if (bestLength < 0 || length < bestLength || (length == bestLength && off < bestOff) ||
                (tie && centre < bestCentre) || (tie && centre == bestCentre && turned)) {
                bestLength = length;
                bestOff = off;
                bestCentre = centre;
                ax = a.x;
                ay = a.y;
                bx = b.x;
                by = b.y;
            }
        }
    }
    if (bestLength < 0) return false;

    // The open cells between the two walls; each end lies on the side shared
    // by the first (last) open cell and the blocked cell before (after) it.
    int32_t lastX = ax, lastY = ay;
    bool lastOpen = false;
    walkSideSteps(ax, ay, bx, by, [&](int32_t x, int32_t y) {
        const bool isOpen =
            x >= 0 && y >= 0 && x < width && y < height && open[(size_t)y * (size_t)width + (size_t)x];
        if (isOpen) {
            if (line.cells.empty()) {
                line.ends[0][0] = (float)(x + lastX) * 0.5f + 0.5f;
                line.ends[0][1] = (float)(y + lastY) * 0.5f + 0.5f;
            }
            line.cells.push_back(y * width + x);
        } else if (lastOpen) {
            line.ends[1][0] = (float)(x + lastX) * 0.5f + 0.5f;
            line.ends[1][1] = (float)(y + lastY) * 0.5f + 0.5f;
        }
        lastX = x;
        lastY = y;
        lastOpen = isOpen;
    });
    return !line.cells.empty();
}
