// An exact choice, small enough to try whole: every subset of the 2 x 2
// pieces as pylons (fewest first), and for what they leave unpowered, pylons
// added one by one, each within power of the first structure still unpowered.
#include "analysis/walls/wall_power.h"

#include <algorithm>

namespace {

/// Names of the Protoss structures: the 3 x 3 ones in turn, the 2 x 2 ones
/// that are not pylons in turn.
const WallBuildingType kBigNames[] = {Gateway, CyberneticsCore, Forge, Gateway, Gateway};
const WallBuildingType kSmallNames[] = {ShieldBattery, PhotonCannon};

struct Powering {
    const WallLeaf& leaf;
    const WallGrid& grid;
    std::vector<MapPoint> centres;   ///< of the leaf's structures
    std::vector<uint8_t> powered;    ///< per structure: a pylon reaches it (or it is one)
    std::vector<WallPiece> added;    ///< pylons added so far

    bool overlapsAdded(const WallPiece& p) const {
        for (const WallPiece& q : added)
            if (p.x < q.x + 2 && q.x < p.x + 2 && p.y < q.y + 2 && q.y < p.y + 2) return true;
        return false;
    }

    /// Adds at most `left` pylons until every structure is powered.
    bool cover(int32_t left, bool gap) {
        size_t first = 0;
        while (first < powered.size() && powered[first]) ++first;
        if (first == powered.size()) return !gap || leaf.gapStaysOpen(added);
        if (left == 0) return false;
        // The places whose centre (a cell corner) lies within power of it, in the search's order.
        const MapPoint& u = centres[first];
        const int32_t ux = grid.cellX(u.x), uy = grid.cellY(u.y);
        std::vector<std::pair<WallOrder, WallPiece>> places;
        for (int32_t y = uy - 8; y <= uy + 8; ++y)
            for (int32_t x = ux - 8; x <= ux + 8; ++x) {
                const WallPiece p{x, y, 2};
                if (!powers(footprintCenter(grid, x, y, 2), u)) continue;
                places.push_back({leaf.rank(2 * x + 2, 2 * y + 2), p});
            }
        std::sort(places.begin(), places.end(), [](const auto& a, const auto& b) {
            if (!(a.first == b.first)) return a.first < b.first;
            return a.second.y != b.second.y ? a.second.y < b.second.y : a.second.x < b.second.x;
        });
        for (const auto& [order, p] : places) {
            if (!leaf.fits(p) || overlapsAdded(p)) continue;
            const MapPoint at = footprintCenter(grid, p.x, p.y, 2);
            std::vector<size_t> newly;
            for (size_t i = 0; i < powered.size(); ++i)
                if (!powered[i] && powers(at, centres[i])) {
                    powered[i] = 1;
                    newly.push_back(i);
                }
            added.push_back(p);
            if (cover(left - 1, gap)) return true;
            added.pop_back();
            for (size_t i : newly) powered[i] = 0;
        }
        return false;
    }
};

}  // namespace

bool powerWall(const WallLeaf& leaf, const WallGrid& grid, bool gap, const std::vector<MapPoint>& pylons,
               PoweredWall& out) {
    out = PoweredWall();
    std::vector<WallPiece> structures;
    for (const WallPiece& p : leaf.pieces()) {
        if (p.size == 1) {
            out.hasGap = true;
            out.gap = footprintCenter(grid, p.x, p.y, 1);
        } else {
            structures.push_back(p);
        }
    }
    std::vector<size_t> smalls;
    for (size_t i = 0; i < structures.size(); ++i)
        if (structures[i].size == 2) smalls.push_back(i);
    Powering powering{leaf, grid, {}, {}, {}};
    for (const WallPiece& p : structures) powering.centres.push_back(footprintCenter(grid, p.x, p.y, p.size));
    const size_t subsets = (size_t)1 << smalls.size();
    // Subsets of the 2 x 2 pieces by size, then in the order of their bits.
    std::vector<size_t> order(subsets);
    for (size_t m = 0; m < subsets; ++m) order[m] = m;
    std::stable_sort(order.begin(), order.end(),
                     [](size_t a, size_t b) { return __builtin_popcountll(a) < __builtin_popcountll(b); });
    for (int32_t extra = 0; extra <= leaf.spare(); ++extra)
        for (size_t mask : order) {
            // A wall of structures needs one pylon at least.
            if (!structures.empty() && mask == 0 && extra == 0 && pylons.empty()) continue;
            std::vector<uint8_t> isPylon(structures.size(), 0);
            for (size_t k = 0; k < smalls.size(); ++k)
                if (mask >> k & 1) isPylon[smalls[k]] = 1;
            powering.powered.assign(structures.size(), 0);
            powering.added.clear();
            for (size_t i = 0; i < structures.size(); ++i) {
                if (isPylon[i]) powering.powered[i] = 1;
                for (size_t j = 0; j < structures.size(); ++j)
                    if (isPylon[j] && powers(powering.centres[j], powering.centres[i])) powering.powered[i] = 1;
                for (const MapPoint& p : pylons)
                    if (powers(p, powering.centres[i])) powering.powered[i] = 1;
            }
            if (!powering.cover(extra, gap)) continue;
            out.pieces = leaf.pieces();
            out.pieces.insert(out.pieces.end(), powering.added.begin(), powering.added.end());
            // Pylons first (its own, then those added), then the rest in the order they were placed.
            int32_t bigs = 0, smallNames = 0;
            for (size_t i = 0; i < structures.size(); ++i)
                if (isPylon[i]) out.buildings.push_back({Pylon, powering.centres[i], 2});
            for (const WallPiece& p : powering.added) out.buildings.push_back({Pylon, footprintCenter(grid, p.x, p.y, 2), 2});
            for (size_t i = 0; i < structures.size(); ++i) {
                if (isPylon[i]) continue;
                const WallBuildingType type =
                    structures[i].size == 3 ? kBigNames[bigs++ % 5] : kSmallNames[smallNames++ % 2];
                out.buildings.push_back({type, powering.centres[i], structures[i].size});
            }
            return true;
        }
    return false;
}
