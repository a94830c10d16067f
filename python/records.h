// The JSON report's objects as Python objects: a Record carries the fields
// of one object of the report (a start location, a base, a region, a choke,
// a ramp, a wall, a point, ...) under the report's own names, readable as
// attributes, and gives them back as the report's dict with to_dict().
#pragma once
#include <pybind11/pybind11.h>

#include <string>

#include "report/map_json.h"

namespace py = pybind11;

struct Record {
    std::string kind;  ///< what it is, for repr: "Region", "Choke", "Point", ...
    py::dict fields;   ///< the report's fields in its order; nested objects are Records, arrays lists
};

/// The report's value as Python: an object becomes a Record of `kind`, its
/// nested objects Records of the kind their key names ("Resource",
/// "Building", "PlayableArea", "Point" for {x, y}); arrays become lists
/// (for an array, `kind` is the key it is listed under), numbers int or
/// float, null None.
py::object recordOf(const Json& value, const char* kind);
/// Each element of a report array as a Record of `kind`, in a list.
py::list recordsOf(const Json& array, const char* kind);

/// Defines the Record class in the module.
void bindRecord(py::module_& module);
