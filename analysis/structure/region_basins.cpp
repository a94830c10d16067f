// Flooding the ground altitude from the top down. Cells of one altitude are
// taken in rounds outward from the basins already there, every cell of a
// round seeing only what earlier rounds labelled, so that two basins
// growing towards each other meet halfway, whichever side the map is read
// from; cells of that altitude that no basin reaches start basins of their
// own. A cell that touches two basins either joins them (one is small, never
// far from a wall, or the meeting is nearly as open as the lower peak) or
// records a meeting; the highest meeting cell of each separate passage
// between two final basins is their saddle.
#include "analysis/structure/region_basins.h"

#include <algorithm>

#include "analysis/structure/grid_middle.h"

namespace {

/// Basins as a union-find forest; size, peak and anchors are kept at the roots.
struct BasinForest {
    std::vector<int32_t> parent, size, peak;
    /// The base whose anchors it holds: -1 none, kSeveral for anchors of two or more bases.
    std::vector<int32_t> base;
    static constexpr int32_t kSeveral = -2;

    int32_t make(int32_t altitude) {
        const int32_t id = (int32_t)parent.size();
        parent.push_back(id);
        size.push_back(0);
        peak.push_back(altitude);
        base.push_back(-1);
        return id;
    }
    static int32_t both(int32_t a, int32_t b) { return a == -1 ? b : b == -1 || a == b ? a : kSeveral; }
    bool anchored(int32_t root) const { return base[(size_t)root] != -1; }
    /// Both hold anchors of one and the same base.
    bool sameBase(int32_t a, int32_t b) const { return base[(size_t)a] >= 0 && base[(size_t)a] == base[(size_t)b]; }
    void grow(int32_t root, int32_t anchorOf) {
        ++size[(size_t)root];
        base[(size_t)root] = both(base[(size_t)root], anchorOf);
    }
    int32_t find(int32_t b) {
        while (parent[(size_t)b] != b) {
            parent[(size_t)b] = parent[(size_t)parent[(size_t)b]];
            b = parent[(size_t)b];
        }
        return b;
    }
    void join(int32_t into, int32_t from) {
        parent[(size_t)from] = into;
        size[(size_t)into] += size[(size_t)from];
        peak[(size_t)into] = std::max(peak[(size_t)into], peak[(size_t)from]);
        base[(size_t)into] = both(base[(size_t)into], base[(size_t)from]);
    }
};

struct Meeting {
    int32_t a, b, cell, altitude;
};

}  // namespace

namespace {

/// One flood: the forest, the meetings so far and the decisions of the round
/// being taken.
struct Flood {
    const BasinRules& rules;
    BasinForest forest;
    std::vector<Meeting> meetings;
    std::vector<Meeting> joins;      ///< joins decided this round: a the larger, b the smaller, at cell
    std::vector<Meeting> baseJoins;  ///< of those, a basin without a base (a) to join a base basin (b)

    /// Larger basin first, then the higher peak, then the older.
    bool before(int32_t a, int32_t b) const {
        if (forest.size[(size_t)a] != forest.size[(size_t)b]) return forest.size[(size_t)a] > forest.size[(size_t)b];
        if (forest.peak[(size_t)a] != forest.peak[(size_t)b]) return forest.peak[(size_t)a] > forest.peak[(size_t)b];
        return a < b;
    }

    /// Two basins (roots) touch at `cell` of altitude h: they are to join
    /// (one is small, never far from a wall, or the meeting is nearly as
    /// open as the lower peak; never two bases), or they meet there.
    void decide(int32_t a, int32_t b, int32_t cell, int32_t h) {
        if (!before(a, b)) std::swap(a, b);
        const int32_t lowerPeak = std::min(forest.peak[(size_t)a], forest.peak[(size_t)b]);
        const bool sameBase = forest.sameBase(a, b);
        const bool twoBases = forest.anchored(a) && forest.anchored(b) && !sameBase;
        if (sameBase || (!twoBases && (forest.size[(size_t)b] < rules.minCells || forest.peak[(size_t)b] < rules.minPeak ||
                                       (int64_t)h * 100 >= (int64_t)rules.barelyPercent * lowerPeak)))
            joins.push_back({a, b, cell, h});
        else
            meetings.push_back({std::min(a, b), std::max(a, b), cell, h});
    }

    /// Carries out the decided joins: those without a base first (their
    /// order does not matter), then each basin without a base joins the one
    /// base basin it is to join; one that is to join two or more in the same
    /// round joins none and meets them instead, whatever order they came in.
    void applyJoins() {
        for (const Meeting& join : joins) {
            int32_t a = forest.find(join.a), b = forest.find(join.b);
            if (a == b || ((forest.anchored(a) || forest.anchored(b)) && !forest.sameBase(a, b))) continue;
            if (!before(a, b)) std::swap(a, b);
            forest.join(a, b);
        }
        baseJoins.clear();
        for (const Meeting& join : joins) {
            const int32_t a = forest.find(join.a), b = forest.find(join.b);
            if (a == b || forest.anchored(a) == forest.anchored(b)) continue;
            if (forest.anchored(a))
                baseJoins.push_back({b, a, join.cell, join.altitude});
            else
                baseJoins.push_back({a, b, join.cell, join.altitude});
        }
        std::sort(baseJoins.begin(), baseJoins.end(),
                  [](const Meeting& l, const Meeting& r) { return l.a != r.a ? l.a < r.a : l.b < r.b; });
        for (size_t first = 0; first < baseJoins.size();) {
            size_t last = first + 1;
            bool several = false;
            while (last < baseJoins.size() && baseJoins[last].a == baseJoins[first].a) {
                several |= baseJoins[last].b != baseJoins[first].b;
                ++last;
            }
            if (several) {
                for (size_t j = first; j < last; ++j) {
                    const Meeting& m = baseJoins[j];
                    meetings.push_back({std::min(m.a, m.b), std::max(m.a, m.b), m.cell, m.altitude});
                }
            } else {
                forest.join(baseJoins[first].b, baseJoins[first].a);
            }
            first = last;
        }
        joins.clear();
    }
};

}  // namespace

namespace {

/// The flood itself: labels every flooded cell with a basin of `flood`'s forest.
void floodLevels(Flood& flood, const std::vector<uint8_t>& open, const std::vector<int32_t>& altitude, int32_t width,
                 int32_t height, const std::vector<int32_t>& anchorOf, std::vector<int32_t>& label) {
    const size_t cells = (size_t)width * (size_t)height;
    label.assign(cells, -1);
    auto floods = [&](size_t c) { return open[c] && altitude[c] > 0; };

    // Cells by altitude, highest last.
    int32_t top = 0;
    for (size_t c = 0; c < cells; ++c)
        if (floods(c)) top = std::max(top, altitude[c]);
    std::vector<int32_t> levelStart((size_t)top + 2, 0), byLevel;
    for (size_t c = 0; c < cells; ++c)
        if (floods(c)) ++levelStart[(size_t)altitude[c] + 1];
    for (size_t h = 1; h < levelStart.size(); ++h) levelStart[h] += levelStart[h - 1];
    byLevel.resize((size_t)levelStart.back());
    {
        std::vector<int32_t> next(levelStart.begin(), levelStart.end() - 1);
        for (size_t c = 0; c < cells; ++c)
            if (floods(c)) byLevel[(size_t)next[(size_t)altitude[c]]++] = (int32_t)c;
    }

    std::vector<int32_t> labelledIn(cells, 0), queuedIn(cells, 0), wave, next, stack, choice;
    BasinForest& forest = flood.forest;
    int32_t round = 0;
    int32_t roots[4];
    // The side neighbours of a cell inside the grid (east, west, north, south), their count.
    auto sidesOf = [&](int32_t c, int32_t* out) {
        const int32_t x = c % width, y = c / width;
        int count = 0;
        if (x + 1 < width) out[count++] = c + 1;
        if (x > 0) out[count++] = c - 1;
        if (y + 1 < height) out[count++] = c + width;
        if (y > 0) out[count++] = c - width;
        return count;
    };
    int32_t side[4];

    for (int32_t h = top; h >= 1; --h) {
        const int32_t first = levelStart[(size_t)h], last = levelStart[(size_t)h + 1];
        if (first == last) continue;
        ++round;
        wave.clear();
        for (int32_t i = first; i < last; ++i) {
            const int32_t c = byLevel[(size_t)i];
            const int sides = sidesOf(c, side);
            for (int k = 0; k < sides; ++k)
                if (label[(size_t)side[k]] >= 0) {
                    queuedIn[(size_t)c] = round;
                    wave.push_back(c);
                    break;
                }
        }
        while (!wave.empty()) {
            // Every cell of a round sees the basins as they were when the
            // round began, so that the order of the round's cells changes
            // nothing: first every decision, then every join, then the labels.
            choice.resize(wave.size());
            for (size_t i = 0; i < wave.size(); ++i) {
                const int32_t c = wave[i];
                int count = 0;
                const int sides = sidesOf(c, side);
                for (int k = 0; k < sides; ++k) {
                    const size_t n = (size_t)side[k];
                    if (label[n] < 0 || labelledIn[n] == round) continue;
                    const int32_t root = forest.find(label[n]);
                    if (std::find(roots, roots + count, root) == roots + count) roots[count++] = root;
                }
                // Larger first (at most four: an insertion sort).
                for (int m = 1; m < count; ++m)
                    for (int j = m; j > 0 && flood.before(roots[j], roots[j - 1]); --j) std::swap(roots[j], roots[j - 1]);
                choice[i] = count > 0 ? roots[0] : -1;
                for (int m = 0; m < count; ++m)
                    for (int j = m + 1; j < count; ++j) flood.decide(roots[m], roots[j], c, h);
            }
            flood.applyJoins();
            for (size_t i = 0; i < wave.size(); ++i) {
                const int32_t joined = choice[i] >= 0 ? forest.find(choice[i]) : forest.make(h);
                label[(size_t)wave[i]] = joined;
                labelledIn[(size_t)wave[i]] = round;
                forest.grow(joined, anchorOf[(size_t)wave[i]]);
            }
            // Fronts that met between two cells (both labelled now, as when
            // a corridor of even length fills from both ends) meet too.
            for (int32_t c : wave) {
                const int sides = sidesOf(c, side);
                for (int k = 0; k < sides; ++k) {
                    const size_t n = (size_t)side[k];
                    // Two cells of this round meet once, from the lower one.
                    if (label[n] < 0 || (labelledIn[n] == round && (int32_t)n < c)) continue;
                    const int32_t a = forest.find(label[(size_t)c]), b = forest.find(label[n]);
                    if (a == b) continue;
                    flood.decide(a, b, c, h);
                    if (labelledIn[n] == round) flood.decide(a, b, (int32_t)n, h);  // the meeting lies between them
                }
            }
            flood.applyJoins();
            next.clear();
            for (int32_t c : wave) {
                const int sides = sidesOf(c, side);
                for (int k = 0; k < sides; ++k) {
                    const size_t n = (size_t)side[k];
                    if (!floods(n) || altitude[n] != h || label[n] >= 0 || queuedIn[n] == round + 1) continue;
                    queuedIn[n] = round + 1;
                    next.push_back((int32_t)n);
                }
            }
            ++round;
            wave.swap(next);
        }
        // What no basin reached starts basins of its own, one per connected patch.
        for (int32_t i = first; i < last; ++i) {
            const int32_t seed = byLevel[(size_t)i];
            if (label[(size_t)seed] >= 0) continue;
            const int32_t basin = forest.make(h);
            label[(size_t)seed] = basin;
            stack.assign(1, seed);
            while (!stack.empty()) {
                const int32_t c = stack.back();
                stack.pop_back();
                forest.grow(basin, anchorOf[(size_t)c]);
                labelledIn[(size_t)c] = round;
                const int sides = sidesOf(c, side);
                for (int k = 0; k < sides; ++k) {
                    const size_t n = (size_t)side[k];
                    if (!floods(n) || altitude[n] != h || label[n] >= 0) continue;
                    label[n] = basin;
                    stack.push_back((int32_t)n);
                }
            }
        }
    }

}

}  // namespace

void growBasins(const std::vector<uint8_t>& open, const std::vector<int32_t>& altitude, int32_t width, int32_t height,
                const std::vector<BasinAnchor>& anchors, const BasinRules& rules, RegionBasins& out) {
    const size_t cells = (size_t)width * (size_t)height;
    // A cell claimed by two bases anchors neither.
    std::vector<int32_t> anchorOf(cells, -1);
    for (const BasinAnchor& a : anchors)
        if (a.cell >= 0 && (size_t)a.cell < cells && a.base >= 0)
            anchorOf[(size_t)a.cell] = anchorOf[(size_t)a.cell] == -1 || anchorOf[(size_t)a.cell] == a.base ? a.base : -3;
    for (int32_t& a : anchorOf)
        if (a == -3) a = -1;
    out.basinCount = 0;
    out.saddles.clear();
    std::vector<int32_t>& label = out.basinOfCell;

    Flood flood{rules, {}, {}, {}, {}};
    BasinForest& forest = flood.forest;
    std::vector<Meeting>& meetings = flood.meetings;
    floodLevels(flood, open, altitude, width, height, anchorOf, label);

    // Final basins, numbered in the order of their first cell.
    std::vector<int32_t> number(forest.parent.size(), -1);
    for (size_t c = 0; c < cells; ++c) {
        if (label[c] < 0) continue;
        const int32_t root = forest.find(label[c]);
        if (number[(size_t)root] < 0) number[(size_t)root] = out.basinCount++;
        label[c] = number[(size_t)root];
    }
    for (Meeting& m : meetings) {
        const int32_t a = number[(size_t)forest.find(m.a)], b = number[(size_t)forest.find(m.b)];
        m.a = std::min(a, b);
        m.b = std::max(a, b);
    }
    meetings.erase(std::remove_if(meetings.begin(), meetings.end(), [](const Meeting& m) { return m.a == m.b; }),
                   meetings.end());
    std::sort(meetings.begin(), meetings.end(), [](const Meeting& l, const Meeting& r) {
        if (l.a != r.a) return l.a < r.a;
        if (l.b != r.b) return l.b < r.b;
        return l.cell < r.cell;
    });
    meetings.erase(std::unique(meetings.begin(), meetings.end(),
                               [](const Meeting& l, const Meeting& r) {
                                   return l.a == r.a && l.b == r.b && l.cell == r.cell;
                               }),
                   meetings.end());

    // The meetings of one pair, split into patches that touch (also at
    // corners): one per separate passage, its saddle the highest cell.
    std::vector<int32_t> entryAt(cells, -1), group, patch;
    for (size_t first = 0; first < meetings.size();) {
        size_t last = first;
        while (last < meetings.size() && meetings[last].a == meetings[first].a && meetings[last].b == meetings[first].b)
            ++last;
        for (size_t i = first; i < last; ++i) entryAt[(size_t)meetings[i].cell] = (int32_t)i;
        group.assign(last - first, -1);
        for (size_t i = first; i < last; ++i) {
            if (group[i - first] >= 0) continue;
            BasinSaddle saddle;
            saddle.basins[0] = meetings[i].a;
            saddle.basins[1] = meetings[i].b;
            saddle.altitude = meetings[i].altitude;
            group[i - first] = (int32_t)i;
            patch.assign(1, (int32_t)i);
            for (size_t p = 0; p < patch.size(); ++p) {
                const Meeting& m = meetings[(size_t)patch[p]];
                saddle.altitude = std::max(saddle.altitude, m.altitude);
                const int32_t x = m.cell % width, y = m.cell / width;
                for (int32_t dy = -1; dy <= 1; ++dy)
                    for (int32_t dx = -1; dx <= 1; ++dx) {
                        const int32_t nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                        const int32_t e = entryAt[(size_t)ny * (size_t)width + (size_t)nx];
                        if (e < 0 || group[(size_t)e - first] >= 0) continue;
                        group[(size_t)e - first] = (int32_t)i;
                        patch.push_back(e);
                    }
            }
            // The saddle: of the highest cells, the one nearest their middle
            // (a passage's ridge is often flat), so that a turned map gets
            // the turned saddle.
            int64_t sumX = 0, sumY = 0, top = 0;
            for (int32_t e : patch) {
                const Meeting& m = meetings[(size_t)e];
                if (m.altitude != saddle.altitude) continue;
                sumX += m.cell % width;
                sumY += m.cell / width;
                ++top;
            }
            // Two cells equally near the middle (a ridge of even length)
            // are told apart by their distance from the middle of the grid,
            // which every turn or mirror of a symmetric map keeps.
            int64_t nearest = -1, nearestCentre = 0;
            for (int32_t e : patch) {
                const Meeting& m = meetings[(size_t)e];
                if (m.altitude != saddle.altitude) continue;
                const int64_t ox = (m.cell % width) * top - sumX, oy = (m.cell / width) * top - sumY;
                const int64_t d = ox * ox + oy * oy;
                const int64_t centre =
                    fromGridMiddle<int64_t>(2 * (m.cell % width) + 1, 2 * (m.cell / width) + 1, width, height);
                if (nearest < 0 || d < nearest || (d == nearest && centre < nearestCentre) ||
                    (d == nearest && centre == nearestCentre && m.cell < saddle.cell)) {
                    nearest = d;
                    nearestCentre = centre;
                    saddle.cell = m.cell;
                }
            }
            out.saddles.push_back(saddle);
        }
        for (size_t i = first; i < last; ++i) entryAt[(size_t)meetings[i].cell] = -1;
        first = last;
    }
}
