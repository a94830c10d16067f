// Python values to the game-grids record and its JSON form.
#include "python/game_input.h"

#include <pybind11/numpy.h>

#include <algorithm>

namespace {

// Turns Python values into C++ ones along two routes: jsonOfPython walks nested values into JSON,
// and gameGridsOfArrays fills a GameGrids record from arrays, points, units and a rectangle. Both
// lean on the small converters here, which check a value's kind before reading it and pass down a
// name such as "units[3].x". A misfit ends in a ValueError carrying that name, so no half-filled
// record is returned. Python errors raised by a probe are cleared before the code goes on or
// reports its own.
[[noreturn]] void refuse(const std::string& where, const std::string& expected, py::handle value) {
    std::string shown = py::repr(value).cast<std::string>();
    if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
    throw py::value_error(where + " must be " + expected + ", not " + shown);
}

/// A number (Python or numpy, not bool) as a double; ValueError otherwise.
double numberOf(py::handle value, const std::string& where) {
    // Python's bool is a kind of int and would pass as 0 or 1, and complex also passes
    // PyNumber_Check, so both are shut out by name.
    if (!PyBool_Check(value.ptr()) && PyNumber_Check(value.ptr()) && !PyComplex_Check(value.ptr())) {
        const double d = PyFloat_AsDouble(value.ptr());
        // PyFloat_AsDouble returns -1.0 on failure, which is also a valid number, so only the
        // error state tells the two apart.
        if (!PyErr_Occurred()) return d;
        PyErr_Clear();
    }
    refuse(where, "a number", value);
}

/// `object[key]` of a mapping, else `object.key`; null when neither holds it.
py::object memberOf(py::handle object, const char* key) {
    // Lists and tuples pass PyMapping_Check too, as they can be subscripted; the second test sends
    // them to the attribute lookup, where a tuple type with an x attribute is still understood.
    if (PyMapping_Check(object.ptr()) && !PySequence_Check(object.ptr())) {
        // The call returns a new reference, hence the steal. A missing key gives null with a
        // KeyError pending, which must not leak into later Python calls.
        py::object item = py::reinterpret_steal<py::object>(PyMapping_GetItemString(object.ptr(), key));
        if (!item) PyErr_Clear();
        return item;
    }
    if (py::hasattr(object, key)) return object.attr(key);
    return py::object();
}

/// One of the three grids: a non-empty 2-D numpy array [y, x] of bool or
/// uint8 (`heights`: uint8 only), copied row by row from y = 0.
std::vector<uint8_t> gridOf(py::handle value, const char* name, bool heights, py::ssize_t& rows, py::ssize_t& columns) {
    const std::string expected = heights ? "a numpy uint8 array [y, x] (the game's height bytes)"
                                         : "a numpy array [y, x] of bool or uint8";
    if (!py::isinstance<py::array>(value)) refuse(name, expected, value);
    const py::array array = py::reinterpret_borrow<py::array>(value);
    const py::dtype type = array.dtype();
    const bool byte = type.kind() == 'u' && type.itemsize() == 1;
    // Bool cells are fine for yes/no grids, but heights need the full byte, so there a bool array
    // is refused.
    if (!(byte || (!heights && type.kind() == 'b')))
        throw py::value_error(std::string(name) + " must be " + expected + ", not an array of " +
                              py::str(py::handle(type)).cast<std::string>());
    if (array.ndim() != 2) throw py::value_error(std::string(name) + " must have two dimensions [y, x], not " +
                                                 std::to_string(array.ndim()));
    if (array.size() == 0) throw py::value_error(std::string(name) + " is empty");
    rows = array.shape(0);
    columns = array.shape(1);
    // A C-ordered copy of the cells as bytes (a view where the array is one already).
    const auto cells = py::array_t<uint8_t, py::array::c_style | py::array::forcecast>::ensure(array);
    // The cells lie contiguous here even if the caller's array was transposed or sliced, so [y, x]
    // lands at y * columns + x: with 3 columns, [1, 2] is byte 5. The vector owns its copy and
    // outlives the array.
    return std::vector<uint8_t>(cells.data(), cells.data() + cells.size());
}

// Reads the value as a double first, so 88 and 88.0 both pass, while 88.5 is refused because it
// differs from its truncated 88.
int32_t wholeNumberOf(py::handle value, const std::string& where) {
    const double d = numberOf(value, where);
    if (!(d == (double)(int32_t)d)) refuse(where, "a whole number", value);
    return (int32_t)d;
}

// Takes either form of rectangle. Finding x0 settles the choice: from then on a missing corner is
// an error, with no fallback to x, y, width and height.
void playableAreaOf(py::handle area, GameGrids& grids) {
    const char* corners[4] = {"x0", "y0", "x1", "y1"};
    int32_t* out[4] = {&grids.x0, &grids.y0, &grids.x1, &grids.y1};
    py::object first = memberOf(area, "x0");
    if (first) {
        for (int k = 0; k < 4; ++k) {
            py::object corner = memberOf(area, corners[k]);
            if (!corner) refuse("playable_area", "{x0, y0, x1, y1} or a rectangle with x, y, width, height", area);
            *out[k] = wholeNumberOf(corner, std::string("playable_area.") + corners[k]);
        }
        return;
    }
    // python-sc2's Rect: the south-west corner and the size.
    py::object x = memberOf(area, "x"), y = memberOf(area, "y"), width = memberOf(area, "width"),
               height = memberOf(area, "height");
    // These test whether a member was found, not its truth in Python, so an x of 0 counts as
    // present.
    if (!x || !y || !width || !height)
        refuse("playable_area", "{x0, y0, x1, y1} or a rectangle with x, y, width, height", area);
    grids.x0 = wholeNumberOf(x, "playable_area.x");
    grids.y0 = wholeNumberOf(y, "playable_area.y");
    // The corner set just above is the base for the far side: x 10 with width 100 gives x1 = 110.
    grids.x1 = grids.x0 + wholeNumberOf(width, "playable_area.width");
    grids.y1 = grids.y0 + wholeNumberOf(height, "playable_area.height");
}

/// A list (or other sequence, not text) of items.
py::sequence listOf(py::handle value, const char* name, const char* of) {
    // Strings and bytes are sequences as well and would otherwise be read one character or byte at
    // a time.
    if (!PySequence_Check(value.ptr()) || PyUnicode_Check(value.ptr()) || PyBytes_Check(value.ptr()))
        refuse(name, std::string("a list of ") + of, value);
    return py::reinterpret_borrow<py::sequence>(value);
}

}  // namespace

void pointOfPython(py::handle value, const std::string& where, double& x, double& y) {
    PyObject* o = value.ptr();
    // Subclasses of tuple take this path too. If either item is no number, the error is dropped
    // and the slower checks below decide, so that the message can name the item.
    if (PyTuple_Check(o) && PyTuple_GET_SIZE(o) == 2) {  // the common case, quickly
        x = PyFloat_AsDouble(PyTuple_GET_ITEM(o, 0));
        y = PyFloat_AsDouble(PyTuple_GET_ITEM(o, 1));
        if (!PyErr_Occurred()) return;
        PyErr_Clear();
    }
    py::object px = memberOf(value, "x"), py_ = memberOf(value, "y");
    if (px && py_) {
        x = numberOf(px, where + ".x");
        y = numberOf(py_, where + ".y");
        return;
    }
    // The order matters: len is asked only of a real sequence, and text is ruled out first, as
    // "ab" also has length 2.
    if (!PySequence_Check(o) || PyUnicode_Check(o) || PyBytes_Check(o) || py::len(value) != 2)
        refuse(where, "a point (x, y)", value);
    const py::sequence pair = py::reinterpret_borrow<py::sequence>(value);
    x = numberOf(pair[0], where + "[0]");
    y = numberOf(pair[1], where + "[1]");
}

// Recurses through dicts, lists and tuples, extending `where` at each level so that an error deep
// inside names its full place.
nlohmann::json jsonOfPython(py::handle value, const std::string& where) {
    PyObject* o = value.ptr();
    if (o == Py_None) return nullptr;
    // Must come before the integer test, which would turn True into 1.
    if (PyBool_Check(o)) return o == Py_True;
    // PyIndex_Check lets in numpy integers, which are not Python ints.
    if (PyLong_Check(o) || (PyIndex_Check(o) && !PyFloat_Check(o))) {
        const long long n = PyLong_AsLongLong(o);
        // A result of -1 may be genuine, so the error state decides. 9223372036854775808, one past
        // the signed 64-bit maximum, is refused rather than wrapped.
        if (PyErr_Occurred()) {
            PyErr_Clear();
            refuse(where, "a number that fits 64 bits", value);
        }
        return n;
    }
    if (PyFloat_Check(o) || PyNumber_Check(o)) return numberOf(value, where);
    if (PyUnicode_Check(o)) return value.cast<std::string>();
    if (PyDict_Check(o)) {
        nlohmann::json object = nlohmann::json::object();
        for (auto [key, member] : py::reinterpret_borrow<py::dict>(value)) {
            if (!PyUnicode_Check(key.ptr())) refuse(where + " key", "a str", key);
            const std::string name = key.cast<std::string>();
            object[name] = jsonOfPython(member, where + "." + name);
        }
        return object;
    }
    if (PyList_Check(o) || PyTuple_Check(o)) {
        nlohmann::json array = nlohmann::json::array();
        const py::sequence items = py::reinterpret_borrow<py::sequence>(value);
        for (size_t i = 0; i < items.size(); ++i)
            array.push_back(jsonOfPython(items[i], where + "[" + std::to_string(i) + "]"));
        return array;
    }
    refuse(where, "a JSON value (dict, list, str, number, bool or None)", value);
}

GameGrids gameGridsOfArrays(py::handle pathing, py::handle placement, py::handle height, py::handle startLocations,
                            py::handle units, py::handle playableArea, py::handle mapName, py::handle capture) {
    GameGrids grids;
    py::ssize_t rows[3], columns[3];
    grids.pathing = gridOf(pathing, "pathing", false, rows[0], columns[0]);
    grids.placement = gridOf(placement, "placement", false, rows[1], columns[1]);
    grids.terrainHeight = gridOf(height, "height", true, rows[2], columns[2]);
    // The pathing grid sets the shape that the other two must match, so the loop starts at 1.
    for (int k = 1; k < 3; ++k)
        if (rows[k] != rows[0] || columns[k] != columns[0])
            throw py::value_error(std::string(k == 1 ? "placement" : "height") + " has the shape (" +
                                  std::to_string(rows[k]) + ", " + std::to_string(columns[k]) + "), pathing (" +
                                  std::to_string(rows[0]) + ", " + std::to_string(columns[0]) +
                                  "): the three grids are [y, x] over the whole map");
    // Sides beyond any map are the record check's to refuse; here they must fit.
    grids.width = (int32_t)std::min<py::ssize_t>(columns[0], 1 << 20);
    // Rows run along y: an array of shape (200, 176) is 176 wide and 200 high. The cap is applied
    // before the cast, so a huge side cannot wrap into a plausible small one.
    grids.height = (int32_t)std::min<py::ssize_t>(rows[0], 1 << 20);

    const py::sequence starts = listOf(startLocations, "start_locations", "points (x, y)");
    for (size_t s = 0; s < starts.size(); ++s) {
        double x = 0.0, y = 0.0;
        pointOfPython(starts[s], "start_locations[" + std::to_string(s) + "]", x, y);
        grids.startLocations.push_back({(float)x, (float)y});
    }
    const py::sequence list = listOf(units, "units", "units {type, x, y, radius, contents}");
    for (size_t u = 0; u < list.size(); ++u) {
        const std::string where = "units[" + std::to_string(u) + "]";
        const py::handle item = list[u];
        GameUnit unit;
        py::object type = memberOf(item, "type"), x = memberOf(item, "x"), y = memberOf(item, "y"),
                   radius = memberOf(item, "radius"), contents = memberOf(item, "contents");
        // Only contents may be left out. A member that is present but None passes here and is
        // refused below under its own name.
        if (!type || !x || !y || !radius) refuse(where, "a unit {type, x, y, radius, contents}", item);
        if (!PyUnicode_Check(type.ptr())) refuse(where + ".type", "a str", type);
        unit.type = type.cast<std::string>();
        unit.x = (float)numberOf(x, where + ".x");
        unit.y = (float)numberOf(y, where + ".y");
        unit.radius = (float)numberOf(radius, where + ".radius");
        // Missing or None leaves the field as GameUnit initialises it.
        if (contents && !contents.is_none()) unit.contents = (float)numberOf(contents, where + ".contents");
        grids.units.push_back(std::move(unit));
    }
    playableAreaOf(playableArea, grids);
    if (!PyUnicode_Check(mapName.ptr())) refuse("map_name", "a str", mapName);
    grids.mapName = mapName.cast<std::string>();
    if (!PyUnicode_Check(capture.ptr())) refuse("capture", "\"start\" or \"revealed\"", capture);
    // The match is exact, so "Start" with a capital is refused.
    const std::string kind = capture.cast<std::string>();
    if (kind == "start")
        grids.capture = GameCapture::Start;
    else if (kind == "revealed")
        grids.capture = GameCapture::Revealed;
    else
        refuse("capture", "\"start\" or \"revealed\"", capture);
    return grids;
}
