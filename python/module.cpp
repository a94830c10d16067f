// The Python module `tessary`: the whole analysis of a map, from its archive
// or from the game's own grids, in the caller's process. Thin bindings over
// the core: values cross the border converted, every number is the one the
// JSON report writes, and a bad input raises ValueError with the core's
// one-line reason.
//
// Sections: argument conversion, the Map class, the loading functions.
#include <pybind11/pybind11.h>

#include <memory>
#include <string>

#include "analysis/balance_scorecard.h"
#include "analysis/base_measures.h"
#include "mapfiles/game_grids.h"
#include "paths/shortest_paths.h"
#include "pipeline/analyze_map.h"
#include "pipeline/kept_analysis.h"
#include "pipeline/load_failure.h"
#include "python/game_input.h"
#include "python/grids.h"
#include "python/loaded_map.h"
#include "python/module_data.h"
#include "python/records.h"
#include "report/grid_export.h"
#include "report/map_json.h"
#include "report/structure_json.h"

namespace py = pybind11;

namespace {

// ---- argument conversion ----

/// The PathType of a layer name, or ValueError naming the seven.
PathType layerType(const std::string& name) {
    // The scan compares whole names, case included, and returns the index of the match as the enum
    // value. The order of kPathTypeNames therefore has to stay the order of PathType.
    for (int t = 0; t < kPathTypeCount; ++t)
        if (name == kPathTypeNames[t]) return (PathType)t;
    // The list in the message is joined from the same table that was searched, so the two cannot
    // drift apart. The separator is left out before the first name, where t is 0.
    std::string known;
    for (int t = 0; t < kPathTypeCount; ++t) known += std::string(t ? ", " : "") + kPathTypeNames[t];
    throw py::value_error("unknown layer '" + name + "': the layers are " + known);
}

/// The cell under a point, made with the map's origin (the caller has called
/// LoadedMap::use); false when it lies off the map.
bool cellUnder(const MapAnalysis& map, double x, double y, MapPoint& cell) {
    // Written as a negated conjunction so that NaN, which fails every comparison, is refused as
    // well. The upper bounds are exclusive: on a map 176 cells wide, 175.9 passes and 176.0 does
    // not. The test has to precede the casts, because converting a double outside the int32_t
    // range is undefined.
    if (!(x >= 0.0 && y >= 0.0 && x < (double)map.mapWidth && y < (double)map.mapHeight)) return false;
    // Both values are known to be non-negative here, so the cast's truncation is a floor: (12.7,
    // 8.2) is cell (12, 8).
    cell = MapPoint::fromMapCell((int32_t)x, (int32_t)y);
    return true;
}

/// A path argument (str or os.PathLike) as text.
std::string pathText(py::handle path) {
    // Declared outside the try so that only the fspath call is covered by the catch; the cast to
    // text comes after it.
    py::object text;
    try {
        // os.fspath hands back str and bytes unchanged, calls __fspath__ on other objects and
        // raises TypeError where there is none.
        text = py::module_::import("os").attr("fspath")(path);
    } catch (const py::error_already_set&) {
        // Any Python error out of the call ends up here, one raised inside the object's own
        // __fspath__ included, and becomes a ValueError like the module's other bad inputs. The
        // repr shows the caller which object was passed.
        throw py::value_error("path must be a str or os.PathLike, not " + py::repr(path).cast<std::string>());
    }
    return text.cast<std::string>();  // str or bytes
}

// ---- the Map class ----

/// A shallow copy of a list made once: callers may change their copy.
py::list listOf(py::object& cache, const MapAnalysis& map, Json (*section)(const MapAnalysis&), const char* kind) {
    // A null handle means "not made yet". An empty section still gives a non-null list, so it too
    // is built only once. Callers pass m.use() as the map, which sets the origin before the
    // section function can run.
    if (!cache) cache = recordsOf(section(map), kind);
    // PySequence_List returns a new reference, which is taken over without counting it again. The
    // copies share their Record objects; only the list itself is the caller's own.
    return py::reinterpret_steal<py::list>(PySequence_List(cache.ptr()));
}

// Works without LoadedMap::use, since it makes no MapPoint: the playable origin is read from this
// map and subtracted by hand. That is why it can take the map as const, unlike the path queries.
py::object regionAt(const LoadedMap& loaded, double x, double y) {
    const MapAnalysis& map = *loaded.analysis;
    // The same half-open range test as cellUnder, so NaN and points off the map give None before
    // anything is cast.
    if (!(x >= 0.0 && y >= 0.0 && x < (double)map.mapWidth && y < (double)map.mapHeight)) return py::none();
    // Region labels are indexed by grid cell, counted from the playable area's south-west cell.
    // With a playable origin of (10, 8), the point (12.7, 8.2) is map cell (12, 8) and grid cell
    // (2, 0). West or south of the playable area the result is negative, which inGrid has to
    // refuse before the index is formed.
    const int32_t gx = (int32_t)x - map.playableMinPoint.pointX, gy = (int32_t)y - map.playableMinPoint.pointY;
    // A label table without exactly one entry per grid cell counts as no labels at all, the rule
    // regionsArray follows too, so that the lookup and the grid agree.
    if (!map.inGrid(gx, gy) || map.regionOfCell.size() != (size_t)map.gridWidth * (size_t)map.gridHeight)
        return py::none();
    const int32_t region = map.regionOfCell[(size_t)gy * (size_t)map.gridWidth + (size_t)gx];
    // A negative label becomes None here, while regions_grid keeps -1 for the same cell.
    if (region < 0) return py::none();
    return py::int_(region);
}

/// The arguments of a path query: the layer and the cells under both ends,
/// made with the map's origin; onMap is false when an end lies off the map.
struct PathQuery {
    // The initial value is replaced by pathQuery, which sets the layer before it looks at the
    // points.
    PathType type = Ground;
    // Meaningful only when onMap is true: after a failed conversion one or both are left as they
    // were constructed. Callers test onMap before using them.
    MapPoint from, to;
    bool onMap = false;
};

// Shared first half of distance and path. The layer name and both points are converted before the
// map is touched, so a bad argument raises an error even when the other end lies off the map.
PathQuery pathQuery(LoadedMap& loaded, py::handle a, py::handle b, const std::string& layer) {
    PathQuery query;
    query.type = layerType(layer);
    double ax, ay, bx, by;
    pointOfPython(a, "a", ax, ay);
    pointOfPython(b, "b", bx, by);
    // The origin that MapPoint::fromMapCell works with belongs to the process, and a query on
    // another Map may have changed it since. It is set again for each query, before the first cell
    // is made.
    const MapAnalysis& map = loaded.use();
    // Evaluated left to right: when a is off the map, b is not converted at all.
    query.onMap = cellUnder(map, ax, ay, query.from) && cellUnder(map, bx, by, query.to);
    return query;
}

// None stands for two outcomes, an end off the map and two ends that no path joins. A wrong layer
// name or point is an error instead, raised by pathQuery.
py::object distance(LoadedMap& loaded, py::handle a, py::handle b, const std::string& layer) {
    const PathQuery query = pathQuery(loaded, a, b, layer);
    if (!query.onMap) return py::none();
    // The analysis can be used directly here, because pathQuery has already made this map's origin
    // current.
    const float length = layerDistance(*loaded.analysis, query.from, query.to, query.type);
    // A missing path shows up as a length above the limit, not as a negative value or an error, so
    // it must be caught before the number is passed on.
    if (length > kUnreachableLimit) return py::none();
    // Passing through jsonNumber gives Python the value the report would hold. Widening the float
    // directly would expose digits that the report rounds away.
    return py::float_(jsonNumber(length).get<double>());
}

// Takes the same query as distance but asks for the nodes of the path, then turns each node into
// the coordinates of its location.
py::object path(LoadedMap& loaded, py::handle a, py::handle b, const std::string& layer) {
    const PathQuery query = pathQuery(loaded, a, b, layer);
    if (!query.onMap) return py::none();
    MapAnalysis& map = *loaded.analysis;
    // The result holds indices into the node list of this layer, so it must be read with
    // layerNodes of the same query.type; another layer's list would give other cells.
    const std::vector<int32_t> nodes = shortestPathNodes(map, query.from, query.to, query.type);
    if (nodes.empty()) return py::none();
    // A list made with a size starts with null slots, so the loop below has to assign every one of
    // them before the list reaches Python.
    py::list points(nodes.size());
    const std::vector<PathNode>& layerNodes = map.layerNodes[query.type];
    for (size_t i = 0; i < nodes.size(); ++i) {
        const MapPoint& cell = layerNodes[(size_t)nodes[i]].location;
        points[i] = py::make_tuple(jsonNumber(cell.x).get<double>(), jsonNumber(cell.y).get<double>());
    }
    // The return type is py::object, so the move hands over the list's reference instead of
    // counting it up and down again.
    return std::move(points);
}

const char* const kMapDoc = R"(The analysis of one map: its layers, regions, chokes, ramps, bases, walls
and start locations, in map coordinates (cells; y grows northward), as the
JSON report of tessary-batch gives them.

Made by tessary.load, tessary.load_game or tessary.from_arrays. Each Map owns
its analysis: any number of them may live at once.)";

// No constructor is bound, so Python gets a Map only from the loading functions. They return
// std::unique_ptr, the class's default holder, and ownership passes to the Python object.
// Accessors that fill a cache or set the origin take the LoadedMap as non-const; name, size and
// playable_area were made by its constructor and are just read.
void bindMap(py::module_& module) {
    py::class_<LoadedMap>(module, "Map", kMapDoc)
        .def_property_readonly("name", [](const LoadedMap& m) { return m.name; }, "The map's name (str).")
        .def_property_readonly("size", [](const LoadedMap& m) { return m.size; },
                               "The map's size in cells, (width, height).")
        .def_property_readonly("playable_area", [](const LoadedMap& m) { return m.playableArea; },
                               "The playable area: a Record with x0, y0 (its south-west cell) and x1, y1\n"
                               "(one past its north-east cell), as the report's map.playable.")
        .def(
            "layer",
            [](LoadedMap& m, const std::string& name) {
                // Converted first, so an unknown name raises before the value is used as an index
                // into the cache.
                const PathType type = layerType(name);
                // Each layer is built on its first request and kept, so asking twice returns the
                // same object. Sharing it is possible because the array is read-only; the lists,
                // which callers may change, are copied instead.
                if (!m.layers[type]) m.layers[type] = layerArray(*m.analysis, type);
                return m.layers[type];
            },
            py::arg("name"),
            "One of the seven cell layers as a read-only numpy bool array [y, x] over the whole map\n"
            "(True where open; cells outside the playable area are False). name is one of\n"
            "GroundNoDestructibles, Ground, CWalkNoDestructibles, CWalk, GroundNoResources,\n"
            "Buildable, BuildableMain (tessary.LAYERS). The array owns its memory: it outlives the Map.")
        .def_property_readonly(
            "regions_grid",
            [](LoadedMap& m) {
                // Made on first access and then shared, like the layers. The origin need not be
                // set, since regionsArray places the cells with the map's own playableMinPoint.
                if (!m.regionsGrid) m.regionsGrid = regionsArray(*m.analysis);
                return m.regionsGrid;
            },
            "The region id of every cell: a read-only numpy int32 array [y, x] over the whole map,\n"
            "-1 where the cell is in no region (ids index Map.regions).")
        .def_property_readonly(
            "start_locations",
            [](LoadedMap& m) { return listOf(m.startLocations, m.use(), startLocationsJson, "StartLocation"); },
            "The start locations (list of Record): label, x, y, main, natural, third (indices into\n"
            "bases or None), choke, mainRegion, naturalRegion, home (its regions), homeExits, mainExit,\n"
            "mainRamp, naturalChoke (ids, -1 for none).")
        .def_property_readonly(
            "bases", [](LoadedMap& m) { return listOf(m.bases, m.use(), basesJson, "Base"); },
            "The bases (list of Record): x, y (the town hall's centre), minerals, gas and\n"
            "resources (Records: kind, x, y, amount).")
        .def_property_readonly(
            "regions", [](LoadedMap& m) { return listOf(m.regions, m.use(), regionsJson, "Region"); },
            "The regions (list of Record, id = position): id, cells (how many), level, center\n"
            "(a Point), bases, startLocation (-1 for none), reachable.")
        .def_property_readonly(
            "chokes", [](LoadedMap& m) { return listOf(m.chokes, m.use(), chokesJson, "Choke"); },
            "The chokes (list of Record, id = position): id, regions [a, b], ends (two Points),\n"
            "center, width, cells [[x, y], ...], ramp (-1 for none), rocks, minerals.")
        .def_property_readonly(
            "ramps", [](LoadedMap& m) { return listOf(m.ramps, m.use(), rampsJson, "Ramp"); },
            "The ramps (list of Record, id = position): id, upperLevel, lowerLevel, cells, upper,\n"
            "lower ([[x, y], ...]), top, bottom (Points).")
        .def_property_readonly(
            "walls", [](LoadedMap& m) { return listOf(m.walls, m.use(), wallsJson, "Wall"); },
            "The proved wall-offs, two per start location (list of Record): startLocation, kind\n"
            "(\"mainRamp\" or \"natural\"), race, buildings (Records: type, x, y, size), addon or gap\n"
            "(a Point or None), groups, and reason where no wall was found.")
        .def("region_at", &regionAt, py::arg("x"), py::arg("y"),
             "The id of the region of the cell under the point (x, y), or None where that cell is\n"
             "in no region or off the map: Map.regions_grid[int(y), int(x)].")
        .def("distance", &distance, py::arg("a"), py::arg("b"), py::arg("layer") = "Ground",
             "The length in cells of the shortest path on a layer (default \"Ground\"; \"CWalk\" for\n"
             "cliff walkers) from the cell under point a to the cell under point b, over the\n"
             "analysis' own 16-direction path graph and cached fields, rounded as the report\n"
             "rounds it; None where no path joins them. Points are (x, y) pairs or Points.\n"
             "The first query from a cell computes its field; later ones read it.")
        .def("path", &path, py::arg("a"), py::arg("b"), py::arg("layer") = "Ground",
             "The shortest path that Map.distance measures: a list of (x, y) cell centres from the\n"
             "cell under a to the cell under b, both included; None where no path joins them.")
        .def(
            "to_json",
            [](LoadedMap& m, bool grids) {
                // Sets the origin before both the scoring and the report use the map. The text is
                // not cached: each call scores the map and writes the report anew.
                MapAnalysis& map = m.use();
                return mapJsonText(mapJson(map, m.file, scoreBalance(map), grids));
            },
            py::arg("grids") = false,
            "The JSON report of the map, exactly as tessary-batch --json writes it (with grids=True,\n"
            "as --grids writes it).")
        .def("__repr__", [](const LoadedMap& m) {
            // py::repr puts the name in quotes and escapes special characters, as in <tessary.Map
            // 'Example' 176x160>. The two numbers are the whole map's size, not the playable
            // area's.
            return "<tessary.Map " + py::repr(m.name).cast<std::string>() + " " +
                   std::to_string(m.analysis->mapWidth) + "x" + std::to_string(m.analysis->mapHeight) + ">";
        });
}

// ---- the loading functions ----

std::unique_ptr<LoadedMap> load(py::handle path) {
    // Converted once to text and used twice: as the file to analyse and as the path that the Map's
    // report repeats.
    const std::string file = pathText(path);
    std::string failure;
    std::unique_ptr<MapAnalysis> analysis = analyseMapToKeep(file, failure);
    // A null analysis is the sign of failure, and failure then holds the reason that becomes the
    // exception's text.
    if (!analysis) throw py::value_error(failure);
    // Ownership of the analysis moves into the LoadedMap, whose constructor already reads the
    // name, size and playable area from it.
    return std::make_unique<LoadedMap>(std::move(analysis), file);
}

// The common end of both in-memory inputs, a dict and numpy arrays. There is no file behind them,
// so the Map is given an empty path.
std::unique_ptr<LoadedMap> keptGameGrids(const GameGrids& grids) {
    std::string failure;
    std::unique_ptr<MapAnalysis> analysis = analyseGameGridsToKeep(grids, "", failure);
    if (!analysis) throw py::value_error(failure);
    return std::make_unique<LoadedMap>(std::move(analysis), "");
}

// A dict, or an instance of a subclass, is parsed in memory; anything else is taken as a path.
// Other mapping types are not recognised as content and have to satisfy pathText.
std::unique_ptr<LoadedMap> loadGame(py::handle pathOrDict) {
    if (PyDict_Check(pathOrDict.ptr())) {
        GameGrids grids;
        std::string error;
        // parseGameGrids reports success as 0; any other result means that error holds the message
        // to raise.
        if (parseGameGrids(jsonOfPython(pathOrDict, "game"), grids, error) != 0) throw py::value_error(error);
        return keptGameGrids(grids);
    }
    const std::string file = pathText(pathOrDict);
    // The kind of file is settled from the path before anything is analysed, so a map archive
    // passed here gets a message naming the right function.
    if (!isGameGridsPath(file))
        throw py::value_error("Could not open " + fileNameOf(file) +
                              ": load_game reads game-grids files (\".json\"); tessary.load reads map archives");
    // From here a grids file takes the same way as an archive: load converts the argument again
    // and hands the path to analyseMapToKeep.
    return load(pathOrDict);
}

// Only the conversion differs from load_game with a dict: once gameGridsOfArrays has filled a
// GameGrids, both go through keptGameGrids.
std::unique_ptr<LoadedMap> fromArrays(py::handle pathing, py::handle placement, py::handle height,
                                      py::handle startLocations, py::handle units, py::handle playableArea,
                                      py::handle mapName, py::handle capture) {
    return keptGameGrids(
        gameGridsOfArrays(pathing, placement, height, startLocations, units, playableArea, mapName, capture));
}

}  // namespace

// The body runs when the module is imported; an exception thrown in it makes the import fail.
PYBIND11_MODULE(tessary, module) {
    module.doc() =
        "Tessary's analysis of a map in your own process: regions, chokes, ramps, bases, proved\n"
        "wall-offs and start locations, with region lookups and path queries, from a map archive\n"
        "(load), a game-grids file or dict (load_game) or the game's own grids as numpy arrays\n"
        "(from_arrays). Everything is in map coordinates, as the JSON report of tessary-batch.";
    // Comes first, so that the configuration has been read before Python can call any loading
    // function.
    configureModule();
    bindRecord(module);
    bindMap(module);
    // LAYERS follows the order of PathType, so position t holds the name that layerType turns into
    // value t. The tuple is created at full size and each slot is then assigned.
    py::tuple layers(kPathTypeCount);
    for (int t = 0; t < kPathTypeCount; ++t) layers[t] = py::str(kPathTypeNames[t]);
    module.attr("LAYERS") = layers;
    module.def("load", &load, py::arg("path"),
               "Analyses a map archive (\".SC2Map\" or \".s2ma\") and returns its Map. A file that is\n"
               "no readable map raises ValueError with the reason the window gives\n"
               "(\"Could not open <file>: ...\").");
    module.def("load_game", &loadGame, py::arg("path_or_dict"),
               "Analyses the game's own grids of a map: a game-grids file (\".json\", format\n"
               "\"sc2-game-grids\") or the same content as a dict. A damaged or inconsistent input\n"
               "raises ValueError with the line that says what is wrong.");
    module.def("from_arrays", &fromArrays, py::arg("pathing"), py::arg("placement"), py::arg("height"),
               py::arg("start_locations"), py::arg("units"), py::arg("playable_area"), py::arg("map_name"),
               py::arg("capture") = "start",
               "Analyses the game's grids as a bot holds them: pathing, placement (numpy arrays [y, x]\n"
               "over the whole map, bool or uint8, nonzero where open) and height (uint8, the game's\n"
               "bytes: height = -16 + 32 * v / 255); start_locations, every start location as (x, y),\n"
               "the bot's own included; units, the neutral units at the start of the game as dicts\n"
               "(or objects) with type (the game's type name), x, y, radius and optionally contents;\n"
               "playable_area as {x0, y0, x1, y1} (x1, y1 one past the last cell) or a rectangle with\n"
               "x, y, width, height (python-sc2's Rect); map_name; capture \"start\" (the first\n"
               "moment of a game: only the bot's own town hall and its main's resources are cut out\n"
               "of the pathing grid) or \"revealed\" (every resource, town hall and rock cut out).\n"
               "The arrays are copied: the Map does not refer to them. A bad input raises ValueError.");
}
