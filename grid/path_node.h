// The seven per-cell layers and the node of one layer's path graph.
#pragma once
#include <cstdint>

#include "grid/map_point.h"

enum PathType : int32_t {
    GroundNoDestructibles = 0,
    Ground = 1,
    CWalkNoDestructibles = 2,
    CWalk = 3,
    GroundNoResources = 4,
    Buildable = 5,
    BuildableMain = 6,
};
constexpr int kPathTypeCount = 7;

/// Distance that stands for "unreachable"; anything above kUnreachableLimit counts as unreachable.
constexpr float kUnreachable = 9000000.0f;
constexpr float kUnreachableLimit = 8999999.0f;

/// One open cell of one layer. Nodes live in MapAnalysis::layerNodes[type]
/// and refer to each other by index in that array (-1 = none); their 16
/// neighbour slots live in MapAnalysis::neighbourTable[type] (neighboursOf),
/// kept once, so that a graph costs no more memory than it must.
struct PathNode {
    int32_t index = 0;          ///< position in layerNodes of its type
    MapPoint location;          ///< the node's grid cell (x, y = cell centre)
    bool fieldReady = false;    ///< the field from this node is cached
    int32_t fieldSlot = -1;     ///< where that field is cached (MapAnalysis::pathFields[type])
};
