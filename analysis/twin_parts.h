// The pieces of the twin check, each in a file of its own: choosing the
// transform, the twins of resources and of placed objects, the cells that
// differ from their twins, and the groups those cells form.
#pragma once
#include <cstdint>
#include <vector>

#include "analysis/twin_transforms.h"
#include "grid/map_analysis.h"

/// Below this share of walkable cells whose twins agree a map has no twins [percent].
constexpr double kTwinAgreementFloor = 95.0;
/// How far from a start location's twin position another start location may stand [cells].
constexpr float kTwinStartReach = 1.0f;
/// How far a resource may lie from its twin position and still be its twin [cells].
constexpr float kTwinPlaceTolerance = 0.1f;
/// How far from its twin position an unmatched resource or object is taken
/// for the moved twin of another [cells].
constexpr float kTwinMovedReach = 2.0f;

/// The transform that carries every start location onto another and under
/// which the walkable cells agree best, with that agreement; transform none
/// (and agreement -1) where no transform carries the start locations, none
/// with the best agreement where it is below kTwinAgreementFloor.
struct TwinChoice {
    TwinMapping mapping;  ///< its transform none where the map has no twins
    double agreement = -1.0;
};
TwinChoice chooseTwinTransform(const MapAnalysis& map);

/// Whether `mapping` carries every start location to within
/// kTwinStartReach of another one (and there are at least two).
bool carriesStartLocations(const MapAnalysis& map, const TwinMapping& mapping);
/// Percent of the cells open for GroundNoDestructibles whose twins are open
/// too (a cell whose twin lies outside the grid does not agree).
double walkAgreement(const MapAnalysis& map, const TwinMapping& mapping);

/// Groups of the mineral fields and geysers whose twin is missing, of
/// another kind or amount, or more than kTwinPlaceTolerance off; marks every
/// cell a resource covers in `resourceCells` ([Size: gridWidth*gridHeight]).
void findResourceTwins(const MapAnalysis& map, const TwinMapping& mapping, std::vector<TwinGroup>& groups,
                       std::vector<uint8_t>& resourceCells);

/// Groups of the placed objects that block pathing, make a difference to
/// their cells and have no twin (an object covering exactly the twins of
/// their cells); marks every cell those objects cover in `objectCells`.
void findObjectTwins(const MapAnalysis& map, const TwinMapping& mapping, std::vector<TwinGroup>& groups,
                     std::vector<uint8_t>& objectCells);

/// Groups of the cells blocked for GroundNoDestructibles whose twins are
/// open (walk), then of the cells unbuildable whose twins are buildable and
/// walk alike (build); a cell is left out where it or its twin is marked in
/// `explained` (covered by a resource or by an object already reported).
void findCellTwins(const MapAnalysis& map, const TwinMapping& mapping, const std::vector<uint8_t>& explained,
                   std::vector<TwinGroup>& groups);

/// The 8-connected groups of the cells marked in `mask` ([Size:
/// gridWidth*gridHeight]), each with its centre and its twin's, in the order
/// of their first cell.
void groupCells(const MapAnalysis& map, const TwinMapping& mapping, const std::vector<uint8_t>& mask, TwinKind kind,
                std::vector<TwinGroup>& groups);
