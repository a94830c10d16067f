// The analysis behind one tessary.Map: owned by it, whatever other maps the
// process holds, with the Python objects made of it kept once they are made.
#pragma once
#include <pybind11/pybind11.h>

#include <array>
#include <memory>
#include <string>

#include "grid/map_analysis.h"

namespace py = pybind11;

struct LoadedMap {
    std::unique_ptr<MapAnalysis> analysis;
    std::string file;  ///< the map path as given: the report's map.file
    py::object name, size, playableArea;
    /// Made on first use: the report's lists as Records, the grids as arrays.
    py::object startLocations, bases, regions, chokes, ramps, walls;
    std::array<py::object, kPathTypeCount> layers;
    py::object regionsGrid;

    LoadedMap(std::unique_ptr<MapAnalysis> analysis, std::string file);
    /// The analysis, with its playable origin made the process's: every
    /// MapPoint made for a query must use this map's origin, not that of the
    /// map loaded last.
    MapAnalysis& use() {
        analysis->usePlayableOrigin();
        return *analysis;
    }
};
