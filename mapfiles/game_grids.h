// The game's own grids of a map, as a bot sees them while a game runs: the
// map's size and playable area, the start locations, the pathing, placement
// and terrain-height images (one byte per cell here) and the neutral units.
//
// Three ways in, one record:
//   - a file: readGameGridsFile (a JSON file of the "sc2-game-grids" format);
//   - JSON text or an already parsed JSON value: parseGameGrids;
//   - a record filled in memory (arrays of another program): checkGameGrids.
// Every way checks every field and refuses a damaged or inconsistent input
// with one line that says what is wrong; nothing is half taken over.
// analyzeGameGrids (pipeline/analyze_map.h) analyses a checked record.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

/// What the pathing grid shows under units (see GameGrids::capture).
enum class GameCapture : int32_t {
    /// The first moment of a game: only the observer's own town hall and its
    /// main's mineral fields and geysers are cut out of the pathing grid.
    Start = 0,
    /// The whole map revealed: every resource, town hall and rock is cut out.
    Revealed = 1,
};

/// A neutral unit at the start of a game: a mineral field, a geyser, a
/// destructible rock, a watch tower and the like.
struct GameUnit {
    std::string type;       ///< the game's type name ("MineralField750", "DestructibleRockEx16x6")
    float x = 0.0f, y = 0.0f;  ///< centre [map coordinates]
    float radius = 0.0f;    ///< [cells], >= 0
    float contents = 0.0f;  ///< minerals or gas left; 0: unknown
};

struct GameStartLocation {
    float x = 0.0f, y = 0.0f;  ///< town-hall centre [map coordinates]
};

/// Format name and version of the JSON form.
constexpr const char* kGameGridsFormat = "sc2-game-grids";
constexpr int32_t kGameGridsVersion = 1;

struct GameGrids {
    std::string mapName;          ///< may be empty: the file's name stands in
    int32_t width = 0, height = 0;  ///< map size [cells], 1..256 each
    /// Playable area in map cells: x0 <= x < x1, y0 <= y < y1.
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    /// Every start location, the observer's own included, at most 16.
    std::vector<GameStartLocation> startLocations;
    /// [Size: width*height] index y*width + x, row 0 the south edge.
    /// pathing: 1 a ground unit can stand there; placement: 1 the terrain
    /// lets a building stand there (0 and 1; 255 counts as 1).
    std::vector<uint8_t> pathing, placement;
    /// [Size: width*height] the game's byte v: height = -16 + 32 * v / 255.
    std::vector<uint8_t> terrainHeight;
    std::vector<GameUnit> units;
    GameCapture capture = GameCapture::Start;

    size_t cellIndex(int32_t x, int32_t y) const { return (size_t)y * (size_t)width + (size_t)x; }
    bool onMap(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

/// Limits of the record, beyond anything a real game has.
constexpr int32_t kMaxGameMapSide = 256;
constexpr size_t kMaxGameStartLocations = 16;
constexpr size_t kMaxGameUnits = 50000;

/// Checks a record built in memory: sizes, playable area, grids, start
/// locations and units. 0, or -1 with `error` set to the one line that says
/// what is wrong.
int checkGameGrids(const GameGrids& grids, std::string& error);

/// Reads the JSON form from an already parsed value, then checks it. 0, or
/// -1 with `error` set (and `grids` left as it was).
int parseGameGrids(const nlohmann::json& document, GameGrids& grids, std::string& error);
/// The same from JSON text.
int parseGameGrids(const std::string& text, GameGrids& grids, std::string& error);
/// The same from a file; a file that cannot be read is refused like a damaged one.
int readGameGridsFile(const std::string& path, GameGrids& grids, std::string& error);

/// Whether the file at `path` starts like a game-grids file (its format
/// named within its first 4 KiB): told apart from other JSON files in a
/// folder of maps without reading them whole.
bool looksLikeGameGridsFile(const std::string& path);

/// The JSON form of a record, grids packed one bit per cell (pathing,
/// placement) and one byte per cell (terrain height), base64 encoded: what
/// parseGameGrids reads back.
nlohmann::json gameGridsJson(const GameGrids& grids);

/// Largest game-grids file read [bytes]: a 256 x 256 map with many units
/// stays far below it.
constexpr size_t kMaxGameGridsFileBytes = (size_t)32 << 20;
