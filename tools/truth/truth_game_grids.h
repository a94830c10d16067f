// A truth folder's grids as the game's grids of its map: the record a bot
// would have written for that map, made from the folder's pathing.txt,
// placement.txt, terrain_height.txt and truth.json.
#pragma once
#include <string>

#include "mapfiles/game_grids.h"
#include "tools/truth/comparison.h"

/// Fills `grids` from the truth folder `folder` (read as `truth` already);
/// 0, or -1 with `error` saying what is missing or malformed.
int truthGameGrids(const std::string& folder, const TruthData& truth, GameGrids& grids, std::string& error);

/// Writes the game-grids file of every truth folder under `root` into
/// `outDir` as <folder>.json; the paths written, in folder order. Folders
/// that cannot be read are named in `failures`.
std::vector<std::string> writeTruthGameGrids(const std::string& root, const std::string& outDir,
                                             std::vector<std::string>& failures);
