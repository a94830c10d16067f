// The analysis driver: one map path in, a fully analysed currentAnalysis out.
#pragma once
#include <memory>
#include <string>

struct MapAnalysis;

/// The parts of a map path, cut at the last "." and the last directory separator.
struct MapPathParts {
    std::string directory;  ///< up to and including the last "/" or "\\" (empty when none)
    std::string baseName;   ///< after the separator, before the last "."
    std::string extension;  ///< ".SC2Map" or ".s2ma"
    std::string fileName;   ///< baseName + extension
};

/// True for paths ending (case-sensitively) in ".s2ma" or ".SC2Map".
bool isMapPath(const std::string& path);
/// Splits an accepted map path; false (and nothing filled) for other paths.
bool splitMapPath(const std::string& path, MapPathParts& parts);

/// What the window does after each analysis: hand the map to the view with
/// the default path, then refill the start-location combos. Left empty by
/// the batch tool and the tests.
struct ViewHooks {
    void (*showAnalysis)() = nullptr;
    void (*fillStartLocationCombos)() = nullptr;
};
extern ViewHooks viewHooks;

/// Replaces currentAnalysis with a new analysis of the map at `path` and runs
/// the whole pipeline. Paths with other endings are ignored. Returns the map
/// loader's result (0 loaded, -1 not loaded or ignored); the pipeline runs in
/// full either way, as every later step copes with an empty grid.
int analyzeMap(const std::string& path);

/// The same pipeline into a new analysis of its own, leaving currentAnalysis
/// and the view alone (a reload that may fail keeps the shown map). nullptr
/// for paths with other endings; `loaded` is the map loader's result.
std::unique_ptr<MapAnalysis> analyzeMapFile(const std::string& path, int& loaded);
