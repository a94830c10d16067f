// Publishing the maps of a batch run, in map order, once every worker is
// done: each map gets its final file name (unique in the run), its staged
// files move into the output folder, and the JSON report and HTML page are
// written; then the run's maps.csv and index.html.
#pragma once
#include <string>
#include <vector>

#include "report/map_outcome.h"

struct PublishSettings {
    std::string outputDir;
    bool json = false;
    bool html = false;
};

/// The stem of a map's output files: the worker's name made harmless for a
/// file name (no separators, no control bytes, no leading dot, at most
/// kMaxStemBytes bytes) and then numbered when the run has used it already.
constexpr size_t kMaxStemBytes = 120;
std::string finalStem(const std::string& workerName);

/// Publishes one map whose worker succeeded. False (the outcome then failed,
/// with the reason) when one of its files could not be put in place.
bool publishMap(MapOutcome& outcome, const std::string& stagingFolder, const PublishSettings& settings);

/// The map's row of maps.csv: the summary and status, reason and balance flags.
std::vector<std::string> mapsRow(const MapOutcome& outcome);
