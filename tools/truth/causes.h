// Where the cells that differ from the game's grids come from: each wrong
// cell is put down to the nearest cause that the map's own files name (a
// placed object, painted cell attributes, a ramp, a cliff), and the map's
// symmetry is held against the game's.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "mapfiles/map_archive.h"
#include "tools/truth/comparison.h"

/// Every footprint request of the objects placed in an open map archive
/// (several per object, one per footprint type, in file order).
std::vector<PlacedObject> placedRequests(ArchiveHandle archive);

/// Wrong cells of one cause, per layer and direction.
struct CauseCount {
    long walkOpen = 0, walkBlocked = 0, buildOpen = 0, buildBlocked = 0;
    long total() const { return walkOpen + walkBlocked + buildOpen + buildBlocked; }
};

/// The wrong cells of `comparison`, grouped by cause: "object <kind>" (the
/// nearest placed unit or doodad whose position lies within one cell of the
/// cell), "painted" (a CellAttribute layer paints the cell), "ramp" (within
/// three cells of a ramp's low edge), "cliff" (the levels around the cell
/// differ), else "none". Reads the map archive `mapFile` again; `map` is its
/// analysis.
std::map<std::string, CauseCount> wrongCellCauses(const MapAnalysis& map, const std::string& mapFile,
                                                  const TruthComparison& comparison);

/// One line per cause, the largest first, each led by `mapName`.
std::string causeTable(const std::string& mapName, const std::map<std::string, CauseCount>& causes);

/// The turns and mirrors that map the playable area onto itself.
enum class Symmetry { Turn180, MirrorX, MirrorY, Diagonal, AntiDiagonal };
const char* symmetryName(Symmetry symmetry);

/// Compared cells whose twin under `symmetry` is compared too and differs,
/// in the game's grid and in ours, per layer.
struct SymmetryCount {
    long gameWalk = 0, oursWalk = 0, gameBuild = 0, oursBuild = 0;
};

/// The symmetries the game's walk grid has exactly (cells left out of the
/// comparison are skipped), with what they give on both grids; the playable
/// area's turn by 180 degrees is always listed.
std::vector<std::pair<Symmetry, SymmetryCount>> symmetryCounts(const MapAnalysis& map, const TruthData& truth);

/// Our cells that differ from their twin under the first exact symmetry of
/// the game's walk grid where the game's two cells agree, one line per pair,
/// with the placed objects within 2.5 cells of either cell.
std::string asymmetricCells(const MapAnalysis& map, const TruthData& truth, const std::string& mapFile);
