// The batch tool's run: every map analysed by a worker process (at most
// --jobs at once), then published in map order, so that the files are the
// same whatever the number of jobs.
#pragma once
#include "batch/options.h"

/// Returns the exit status: 0 when every map was analysed and written; 1 when
/// a map failed (after a one-line summary naming the failed maps); 2 when a
/// worker ended without its result (crashed, killed, a broken internal
/// contract); 130 when interrupted.
int runBatch(const BatchOptions& options);
