// What became of one map of a batch run, from its worker process: the record
// it left, or why there is none.
#pragma once
#include <string>

#include "batch/worker_pool.h"
#include "report/map_outcome.h"

/// What became of a map, from its worker: the record it left (`recordText`,
/// empty when none), the way it ended and its messages (standard error). A
/// failure's reason gets the most telling message appended: the worker's
/// last error, else its first warning ("Could not open map MPQ archive ...").
MapOutcome workerOutcome(const std::string& map, const std::string& recordText, const WorkerEnd& end,
                         const std::string& messages);
