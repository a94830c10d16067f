// The ground, cliff-walk and air paths between two chosen bases, in the map
// view's pixels (4 per cell, y downward, beside the view's margins).
#include <cmath>

#include "analysis/base_paths.h"
#include "paths/shortest_paths.h"

// Whole-cell steps: every x inside one cell gives the same pixel. With x = 10.5 and a playable
// minimum of 2, the inner cast gives 9, then 9 - 2 + 1 = 8 cells, and 4 * 8 + 16 = 48.
float viewPixelX(const MapAnalysis& analysis, float x) {
    return (float)(4 * (int32_t)((float)((int32_t)(x - 1.0f)) - analysis.playableMinPoint.x + 1.0f) + 16);
}

// The subtraction turns the axis over, so a larger y gives a smaller pixel. With y = 10.5, a grid
// height of 100 and a playable minimum of 2: 100 + 2 - 11 = 91, and 4 * 91 + 164 = 528.
float viewPixelY(const MapAnalysis& analysis, float y) {
    return (float)(4 * (analysis.gridHeight + (int32_t)analysis.playableMinPoint.y - (int32_t)(y + 1.0f)) + 164);
}

namespace {

const char* const kKindTexts[3] = {"main", "nat", "3rd"};

/// The base of the given kind (0 main, 1 natural, 2 third) of a start location, or -1.
int32_t baseOfKind(const StartLocation& start, int kind) {
    if (kind == 0 && start.mainBase >= 0) return start.mainBase;
    if (kind == 1 && start.naturalBase >= 0) return start.naturalBase;
    if (kind == 2 && start.thirdBase >= 0) return start.thirdBase;
    // A kind outside 0 to 2 ends here as well, which keeps computePath from indexing kKindTexts
    // with it.
    return -1;
}

// Converts in place, so it must run exactly once per list and only after the list is complete.
void toViewPixels(const MapAnalysis& analysis, std::vector<MapPoint>& list) {
    for (MapPoint& p : list) {
        p.x = viewPixelX(analysis, p.x);
        p.y = viewPixelY(analysis, p.y);
    }
}

}  // namespace

void computePath(PathData& paths, MapAnalysis& analysis, int fromIndex, int fromKind, int toIndex, int toKind) {
    int32_t fromBase = -1, toBase = -1;
    for (size_t i = 0; i < analysis.startLocations.size(); ++i) {
        const StartLocation& start = analysis.startLocations[i];
        if ((int)i == fromIndex) {
            const int32_t b = baseOfKind(start, fromKind);
            if (b >= 0) {
                fromBase = b;
                paths.fromLabel = start.label;
                paths.fromKindText = kKindTexts[fromKind];
            }
        }
        // Tested apart from the first end, not as an else, so both ends may belong to one start
        // location, such as its main and its natural.
        if ((int)i == toIndex) {
            const int32_t b = baseOfKind(start, toKind);
            if (b >= 0) {
                toBase = b;
                paths.toLabel = start.label;
                paths.toKindText = kKindTexts[toKind];
            }
        }
    }
    // A missing end keeps the paths on display as they were.
    if (fromBase < 0 || toBase < 0) return;

    // tracePath only appends, so the lists must be emptied first.
    paths.groundPath.clear();
    paths.cwalkPath.clear();
    const MapPoint from = analysis.bases[fromBase].location;
    const MapPoint to = analysis.bases[toBase].location;
    // The end node is represented by the base's own position.
    paths.groundPath.push_back(to);
    paths.cwalkPath.push_back(to);
    // Tracing works in map coordinates; the conversion to pixels has to follow it. If both bases
    // share a node, the list holds just the end position and the length is 0.
    paths.groundPathLength = tracePath(analysis, from, to, Ground, paths.groundPath);
    toViewPixels(analysis, paths.groundPath);
    paths.cwalkPathLength = tracePath(analysis, from, to, CWalk, paths.cwalkPath);
    toViewPixels(analysis, paths.cwalkPath);

    const float dx = from.x - to.x;
    const float dy = from.y - to.y;
    paths.airPathLength = (float)std::sqrt((double)(dx * dx + dy * dy));
    paths.airPath.clear();
    // The air line runs from start to end, whereas the two traced lists run from the end back to
    // the start.
    paths.airPath.push_back(from);
    paths.airPath.push_back(to);
    toViewPixels(analysis, paths.airPath);
}

// Walks the predecessors back from the end node and appends their positions. For a path q, a, r it
// adds a and then q; r itself is left to the caller.
float tracePath(MapAnalysis& analysis, const MapPoint& from, const MapPoint& to, PathType type,
                std::vector<MapPoint>& list) {
    PathNode* q = analysis.nodeAt(from.playCellX, from.playCellY, type);
    PathNode* r = analysis.nodeAt(to.playCellX, to.playCellY, type);
    // A missing node gives 0 here, unlike layerDistance, which returns kUnreachable.
    if (q == nullptr || r == nullptr || q == r) return 0.0f;

    const PathField& field = fieldFrom(analysis, *q, type);
    const std::vector<PathNode>& nodes = analysis.layerNodes[type];
    const float length = field.distance[r->index];
    // A negative predecessor means there is no earlier node and ends the walk.
    for (int32_t p = field.predecessor[r->index]; p >= 0; p = field.predecessor[p]) {
        list.push_back(nodes[p].location);
        // Checked after the push, so the start node is included as the last entry.
        if (p == q->index) break;
    }
    return length;
}
