// The game's grids from Python: a dict of the game-grids format as a JSON
// value, and the arrays a bot holds (numpy [y, x], python-sc2's points and
// rectangles) as a GameGrids record. Conversion only: the record's own
// check (checkGameGrids) judges what the values say; a value of the wrong
// kind raises ValueError naming the argument.
#pragma once
#include <pybind11/pybind11.h>

#include <nlohmann/json.hpp>

#include "mapfiles/game_grids.h"

namespace py = pybind11;

/// A Python value made of dicts (str keys), lists, tuples, str, bool, int,
/// float (numpy scalars included) and None, as JSON; `where` names it in errors.
nlohmann::json jsonOfPython(py::handle value, const std::string& where);

/// A point given as (x, y) (any sequence of two numbers, python-sc2's
/// Point2 among them) or as an object with x and y (a Record of kind Point).
void pointOfPython(py::handle value, const std::string& where, double& x, double& y);

/// The arguments of tessary.from_arrays as a record (unchecked).
GameGrids gameGridsOfArrays(py::handle pathing, py::handle placement, py::handle height, py::handle startLocations,
                            py::handle units, py::handle playableArea, py::handle mapName, py::handle capture);
