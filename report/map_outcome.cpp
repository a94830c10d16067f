// The outcome record of one map and its JSON text.
#include "report/map_outcome.h"

#include <sstream>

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
    outcome.report = report == record.end() ? Json() : *report;
    outcome.ok = ok->get<bool>();
    return true;
}

namespace {

std::string telltaleLine(const std::string& messages) {
    std::string firstWarning, lastError;
    std::istringstream lines(messages);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Error: ", 0) == 0) lastError = line.substr(7);
        if (line.rfind("Warning: ", 0) == 0 && firstWarning.empty()) firstWarning = line.substr(9);
    }
    return lastError.empty() ? firstWarning : lastError;
}

}  // namespace

MapOutcome workerOutcome(const std::string& map, const std::string& recordText, const WorkerEnd& end,
                         const std::string& messages) {
    const std::string detail = telltaleLine(messages);
    MapOutcome outcome;
    if (end.started && end.exited && end.code == 0 && readOutcome(recordText, outcome)) {
        if (!outcome.ok && !detail.empty()) outcome.reason += " (" + detail + ")";
        return outcome;
    }
    std::string reason;
    if (!end.started)
        reason = "its worker process could not be started";
    else if (!end.exited)
        reason = "the analysis was stopped by signal " + std::to_string(end.code);
    else if (end.code != 0)
        reason = "the analysis ended with exit status " + std::to_string(end.code);
    else
        reason = "the analysis left no result";
    if (!detail.empty()) reason += " (" + detail + ")";
    MapOutcome broken = failedOutcome(map, reason);
    broken.workerBroke = true;
    return broken;
}
