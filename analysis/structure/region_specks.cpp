// Merging specks round by round: each round counts every region's cells and
// the side contacts between every two regions, lets every speck pick its
// neighbour, joins all picks at once and renumbers.
#include "analysis/structure/region_specks.h"

#include <algorithm>

#include "analysis/structure/grid_middle.h"

namespace {

// Follows parent links up to the label that is its own parent. Each step also points the visited
// label at its grandparent, so later lookups take a shorter path.
int32_t findRoot(std::vector<int32_t>& parent, int32_t r) {
    while (parent[(size_t)r] != r) {
        parent[(size_t)r] = parent[(size_t)parent[(size_t)r]];
        r = parent[(size_t)r];
    }
    return r;
}

/// Labels 0 .. n-1 in the order of each label's first cell; returns n.
int32_t renumber(std::vector<int32_t>& region, std::vector<int32_t>& parent) {
    // Indexed by the old root label. The first cell met of a joined group hands out the next
    // number, and later cells of that group reuse it; negative cells stay as they are.
    std::vector<int32_t> number(parent.size(), -1);
    int32_t next = 0;
    for (int32_t& r : region) {
        if (r < 0) continue;
        const int32_t root = findRoot(parent, r);
        if (number[(size_t)root] < 0) number[(size_t)root] = next++;
        r = number[(size_t)root];
    }
    return next;
}

}  // namespace

int32_t mergeSpecks(std::vector<int32_t>& region, int32_t width, int32_t height, int32_t count, int32_t minCells) {
    std::vector<int64_t> size, sumX, sumY;
    std::vector<int64_t> contacts;  // a * count + b, once per side contact and direction
    std::vector<int32_t> parent;
    for (;;) {
        size.assign((size_t)count, 0);
        sumX.assign((size_t)count, 0);
        sumY.assign((size_t)count, 0);
        contacts.clear();
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                const size_t c = (size_t)y * (size_t)width + (size_t)x;
                const int32_t a = region[c];
                if (a < 0) continue;
                ++size[(size_t)a];
                // Twice the cell centre's coordinate (x = 3 adds 7 for 3.5), which keeps the sums
                // whole numbers.
                sumX[(size_t)a] += 2 * x + 1;
                sumY[(size_t)a] += 2 * y + 1;
                // Looking only east and north meets each shared side once; both directions are
                // then stored, so either region finds the other. With count 10, regions 3 and 7
                // store 37 and 73.
                const int32_t east = x + 1 < width ? region[c + 1] : -1;
                const int32_t north = y + 1 < height ? region[c + (size_t)width] : -1;
                for (int32_t b : {east, north})
                    if (b >= 0 && b != a) {
                        contacts.push_back((int64_t)a * count + b);
                        contacts.push_back((int64_t)b * count + a);
                    }
            }
        // Sorting puts all contacts of one region in a row, and within them equal pairs, so the
        // length of a run is the number of shared sides.
        std::sort(contacts.begin(), contacts.end());
        parent.resize((size_t)count);
        for (int32_t r = 0; r < count; ++r) parent[(size_t)r] = r;
        // Twice the middle's distance from the grid's middle, squared, times size squared.
        auto fromMiddle = [&](int32_t r) {
            // Only asked about labels found in `contacts`, which own at least one cell, so n is
            // never 0.
            const double n = (double)size[(size_t)r];
            return fromGridMiddle<double>((double)sumX[(size_t)r] / n, (double)sumY[(size_t)r] / n, width, height);
        };
        bool merged = false;
        for (size_t first = 0; first < contacts.size();) {
            const int32_t a = (int32_t)(contacts[first] / count);
            int32_t best = -1;
            int64_t bestContacts = 0;
            size_t next = first;
            while (next < contacts.size() && contacts[next] / count == a) {
                const int32_t b = (int32_t)(contacts[next] % count);
                size_t last = next;
                while (last < contacts.size() && contacts[last] == contacts[next]) ++last;
                const int64_t n = (int64_t)(last - next);
                const bool better = best < 0 || n > bestContacts ||
                                    (n == bestContacts && (size[(size_t)b] > size[(size_t)best] ||
                                                           (size[(size_t)b] == size[(size_t)best] &&
                                                            fromMiddle(b) < fromMiddle(best))));
                if (better) {
                    best = b;
                    bestContacts = n;
                }
                next = last;
            }
            // Sizes stay as counted at the start of the round, whatever has joined since. An
            // island has no contacts and never gets here.
            if (size[(size_t)a] < minCells && best >= 0) {
                const int32_t ra = findRoot(parent, a), rb = findRoot(parent, best);
                // The lower root stays root, so links only lead downwards and cannot form a loop.
                // Equal roots occur when two specks pick each other.
                if (ra != rb) parent[(size_t)std::max(ra, rb)] = std::min(ra, rb);
                merged = true;
            }
            first = next;
        }
        if (!merged) return count;
        // A joined region may still be too small: specks of 20 and 25 cells make 45, under a
        // minimum of 60, and choose again next round. Every merging round lowers the count, so the
        // loop ends.
        count = renumber(region, parent);
    }
}
