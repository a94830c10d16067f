// The analysis driver: one map path in, a fully analysed currentAnalysis out.
#pragma once
#include <string>

struct GameGrids;

/// The ending of a game-grids file (see mapfiles/game_grids.h).
constexpr const char* kGameGridsExtension = ".json";

/// The parts of a map path, cut at the last "." and the last directory separator.
struct MapPathParts {
    std::string directory;  ///< up to and including the last "/" or "\\" (empty when none)
    std::string baseName;   ///< after the separator, before the last "."
    std::string extension;  ///< ".SC2Map", ".s2ma" or ".json"
    std::string fileName;   ///< baseName + extension
};

/// True for paths ending (case-sensitively) in ".s2ma" or ".SC2Map".
bool isMapPath(const std::string& path);
/// True for paths ending in ".json": the game's grids of a map.
bool isGameGridsPath(const std::string& path);
/// True for what both programs analyse: map archives and game-grids files.
bool isMapInput(const std::string& path);
/// Splits an accepted path (isMapInput); false (and nothing filled) for others.
bool splitMapPath(const std::string& path, MapPathParts& parts);

/// What the window does after each analysis: hand the map to the view with
/// the default path, then refill the start-location combos. Left empty by
/// the batch tool and the tests.
struct ViewHooks {
    void (*showAnalysis)() = nullptr;
    void (*fillStartLocationCombos)() = nullptr;
};
extern ViewHooks viewHooks;

/// Replaces currentAnalysis with a new analysis of the map at `path` (a map
/// archive or a game-grids file) and runs the whole pipeline. Paths with
/// other endings are ignored. Returns the map loader's result (0 loaded, -1
/// not loaded or ignored); the pipeline runs in full either way, as every
/// later step copes with an empty grid. A refused game-grids file leaves its
/// one-line reason in currentAnalysis->refusal.
int analyzeMap(const std::string& path);

/// The same for game grids held in memory: replaces currentAnalysis with the
/// analysis of `grids` (checked first: a record that fails its check is
/// refused as a damaged file is, its reason in currentAnalysis->refusal).
/// `source` names the input in reports: a path ending in ".json", or a bare
/// name ("game-grids" when empty). 0 analysed, -1 refused.
///
/// The analysis uses process-wide state, as every analysis does: the
/// playable origin of MapPoint (set for this map), the file-safe names
/// handed out in this run (this map's is claimed), and currentAnalysis.
/// One map is analysed at a time; move currentAnalysis out to keep it, and
/// call its makeOriginCurrent() before working on it again after another.
int analyzeGameGrids(const GameGrids& grids, const std::string& source);
