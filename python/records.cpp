// Report values to Python and back: Records for objects, lists for arrays.
#include "python/records.h"

#include <cstring>

namespace {

/// The kind of an object found under `key` in the report.
const char* memberKind(const std::string& key, const Json& value) {
    // The key decides before the shape does. Only an object with exactly the two members x and y
    // is a Point; one more member, such as an amount, makes it a plain Record.
    if (key == "resources") return "Resource";
    if (key == "buildings") return "Building";
    if (key == "playable") return "PlayableArea";
    if (value.is_object() && value.size() == 2 && value.contains("x") && value.contains("y")) return "Point";
    return "Record";
}

}  // namespace

// Recurses through the whole value. For an object, kind is the name it will show; for an array it
// is the key that the elements' own kinds are derived from.
py::object recordOf(const Json& value, const char* kind) {
    switch (value.type()) {
        case Json::value_t::null: return py::none();
        case Json::value_t::boolean: return py::bool_(value.get<bool>());
        case Json::value_t::number_integer: return py::int_(value.get<int64_t>());
        case Json::value_t::number_unsigned: return py::int_(value.get<uint64_t>());
        case Json::value_t::number_float: return py::float_(value.get<double>());
        case Json::value_t::string: return py::str(value.get_ref<const std::string&>());
        case Json::value_t::array: {
            py::list list(value.size());
            size_t i = 0;
            for (const Json& element : value) {
                // Objects in an array are named by the array's key: those under "resources" become
                // Resource, and two {x, y} objects under "ends" become Points. Inner arrays pass
                // the key on, so [[3, 4]] becomes a list holding a list of two ints.
                const char* elementKind = element.is_object() ? memberKind(kind, element) : kind;
                list[i++] = recordOf(element, elementKind);
            }
            return std::move(list);
        }
        case Json::value_t::object: {
            Record record;
            // Copied into a std::string, so the pointer, often into a key of the loop below, need
            // only last for this call.
            record.kind = kind;
            for (const auto& [key, member] : value.items())
                record.fields[py::str(key)] = recordOf(member, member.is_object() ? memberKind(key, member) : key.c_str());
            return py::cast(std::move(record));
        }
        default: return py::none();  // binary values: never in a report
    }
}

namespace {

/// A value as the report's plain Python: Records as dicts, lists copied.
py::object plain(py::handle value) {
    // Builds new dicts and lists at every depth, so changing the result of to_dict does not alter
    // the Record.
    if (py::isinstance<Record>(value)) {
        py::dict dict;
        for (auto [key, member] : value.cast<const Record&>().fields) dict[key] = plain(member);
        return std::move(dict);
    }
    if (py::isinstance<py::list>(value)) {
        py::list list;
        for (py::handle element : value) list.append(plain(element));
        return std::move(list);
    }
    // Whatever is neither a Record nor a list is returned as the same object, with a reference of
    // its own.
    return py::reinterpret_borrow<py::object>(value);
}

std::string shortRepr(py::handle value) {
    // Keeps reprs short: six items are printed in full, seven give "[7 items]".
    if (py::isinstance<py::list>(value) && py::len(value) > 6) return "[" + std::to_string(py::len(value)) + " items]";
    return py::repr(value).cast<std::string>();
}

}  // namespace

// A value that is not an array gives an empty list. Unlike an array passed to recordOf, kind here
// names the elements directly and is not looked up as a key.
py::list recordsOf(const Json& array, const char* kind) {
    py::list list;
    if (!array.is_array()) return list;
    for (const Json& element : array) list.append(recordOf(element, kind));
    return list;
}

void bindRecord(py::module_& module) {
    py::class_<Record>(module, "Record",
                       "One object of the JSON report (a start location, base, region, choke, ramp, wall, point, ...):\n"
                       "its fields, under the report's names, as attributes; to_dict() gives the report's dict.\n"
                       "Its repr names what it is (Region(...), Choke(...), Point(...)).")
        .def("__getattr__",
             [](const Record& r, const std::string& name) -> py::object {
                 // Python calls __getattr__ only after the normal lookup has failed, so to_dict
                 // and the other methods take precedence over a field of the same name.
                 if (r.fields.contains(name)) return r.fields[py::str(name)];
                 // It has to be an AttributeError, because hasattr and getattr with a default rely
                 // on that type.
                 throw py::attribute_error(r.kind + " has no field '" + name + "'");
             })
        .def("__dir__",
             [](const Record& r) {
                 py::list names;
                 for (auto item : r.fields) names.append(item.first);
                 names.append("to_dict");
                 return names;
             })
        .def("to_dict", [](const Record& r) { return plain(py::cast(r)); },
             "The record as the JSON report's object: a dict of plain values (nested objects as dicts).")
        .def("__eq__",
             [](const Record& a, py::object b) {
                 // The argument is taken as any object, so that comparing with something else
                 // gives False and not a TypeError.
                 if (!py::isinstance<Record>(b)) return false;
                 const Record& other = b.cast<const Record&>();
                 // The dicts are compared by value whatever their order, and nested Records come
                 // back through this same method.
                 return a.kind == other.kind && a.fields.equal(other.fields);
             })
        .def("__repr__", [](const Record& r) {
            // Gives text such as Point(x=1.5, y=2.0); nested Records are written by their own
            // repr.
            std::string text = r.kind + "(";
            bool first = true;
            for (auto [key, value] : r.fields) {
                text += (first ? "" : ", ") + key.cast<std::string>() + "=" + shortRepr(value);
                first = false;
            }
            return text + ")";
        });
}
