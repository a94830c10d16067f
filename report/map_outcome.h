// What became of one map of a batch run: the record a worker process hands
// back to the batch tool (as "result.json" in its folder) and the tool then
// publishes.
#pragma once
#include <string>
#include <vector>

#include "report/map_json.h"

struct MapOutcome {
    std::string file;                  ///< the map path as given
    bool ok = false;
    std::string reason;                ///< why the map failed (empty when ok)
    bool workerBroke = false;          ///< the worker ended without its record: crashed, killed, a broken contract
    std::string mapName;               ///< empty when the archive did not open
    std::string fileSafeName;          ///< the worker's name for the map; final once published
    std::vector<std::string> summary;  ///< the map's maps.csv fields (ok maps)
    std::vector<std::string> files;    ///< endings of the files written for it ("-starts.csv", ...)
    Json report;                       ///< the JSON report (ok maps)
};

/// A failed outcome with its reason.
MapOutcome failedOutcome(const std::string& file, const std::string& reason);

/// The record as JSON text, and back. Reading gives false (and leaves
/// `outcome` failed) for text that is not such a record.
std::string outcomeText(const MapOutcome& outcome);
bool readOutcome(const std::string& text, MapOutcome& outcome);
