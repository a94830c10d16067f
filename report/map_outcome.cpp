// The outcome record of one map and its JSON text.
#include "report/map_outcome.h"

// Carries the outcome of one map as text: outcomeText writes the record on a single line, and
// readOutcome parses it back and checks the type of the fields it requires. failedOutcome makes
// the record of a map that failed, relying on the default of `ok`, which is false. workerBroke is
// not written, so it does not survive the trip through text.
MapOutcome failedOutcome(const std::string& file, const std::string& reason) {
    MapOutcome outcome;
    outcome.file = file;
    outcome.reason = reason;
    return outcome;
}

std::string outcomeText(const MapOutcome& outcome) {
    Json record;
    record["file"] = outcome.file;
    record["ok"] = outcome.ok;
    record["reason"] = outcome.reason;
    record["mapName"] = outcome.mapName;
    record["fileSafeName"] = outcome.fileSafeName;
    record["summary"] = outcome.summary;
    record["files"] = outcome.files;
    record["report"] = outcome.report;
    // Invalid UTF-8 in a map name is replaced rather than refused.
    return record.dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace {

bool readString(const Json& record, const char* key, std::string& out) {
    const auto it = record.find(key);
    if (it == record.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

// The list is emptied first and filled item by item, so a wrong item leaves the earlier ones in
// `out`; only the return value tells whether it is complete.
bool readStrings(const Json& record, const char* key, std::vector<std::string>& out) {
    const auto it = record.find(key);
    if (it == record.end() || !it->is_array()) return false;
    out.clear();
    for (const Json& item : *it) {
        if (!item.is_string()) return false;
        out.push_back(item.get<std::string>());
    }
    return true;
}

}  // namespace

bool readOutcome(const std::string& text, MapOutcome& outcome) {
    // `ok` is cleared first and taken from the record only after every required field was read, so
    // a half-read outcome stays failed.
    outcome.ok = false;
    const Json record = Json::parse(text, nullptr, false);  // no exceptions: a discarded value on bad text
    if (record.is_discarded() || !record.is_object()) return false;
    const auto ok = record.find("ok");
    if (ok == record.end() || !ok->is_boolean()) return false;
    if (!readString(record, "file", outcome.file) || !readString(record, "reason", outcome.reason) ||
        !readString(record, "mapName", outcome.mapName) || !readString(record, "fileSafeName", outcome.fileSafeName) ||
        !readStrings(record, "summary", outcome.summary) || !readStrings(record, "files", outcome.files))
        return false;
    const auto report = record.find("report");
    // Unlike the other fields the report may be missing; it then becomes null.
    outcome.report = report == record.end() ? Json() : *report;
    outcome.ok = ok->get<bool>();
    return true;
}
