// One map of a batch run, in a worker process of its own: so that maps run in
// parallel, and a map that ends its process (a broken internal contract)
// fails alone.
#pragma once
#include <string>

/// What the batch tool asks of a worker.
struct WorkerRequest {
    std::string map;     ///< the map path as given
    std::string folder;  ///< the worker's own folder, created by the batch tool
    bool json = false;   ///< the whole report (JSON or HTML asked for); else only its balance, for maps.csv
    bool html = false;   ///< also the renders and the thumbnail of the HTML report
    bool grids = false;  ///< the JSON report carries the cell grids
    bool configured = false;  ///< the configuration is in memory already (a forked copy of the batch tool)
};

struct BatchOptions;
/// What the options of a batch run ask of the worker for `map` in `folder`.
WorkerRequest workerRequest(const BatchOptions& options, const std::string& map, const std::string& folder);

/// Stem of the worker's files in its folder: "map-starts.csv", "map-renderSummary.png", ...
constexpr const char* kWorkerStem = "map";
/// The outcome record the worker leaves in its folder.
constexpr const char* kOutcomeFile = "result.json";

/// Reads the configuration (its warnings were shown by the batch tool
/// already), analyses the map, writes its files into the folder and then the
/// outcome record. Returns the process's exit status: 0 once the record is
/// written, failed map or not; 1 when even that was impossible.
int runBatchWorker(const WorkerRequest& request);
