// What became of a map, judged from what its worker process left behind.
#include "batch/worker_outcome.h"

#include <sstream>

namespace {

// Errors "a" then "b" give "b", even after a warning; with warnings alone, the first is kept. Only
// a prefix at the very start of a line counts.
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

// The record counts only after exit status 0: one left by a worker that then crashed is not read.
MapOutcome workerOutcome(const std::string& map, const std::string& recordText, const WorkerEnd& end,
                         const std::string& messages) {
    const std::string detail = telltaleLine(messages);
    MapOutcome outcome;
    if (end.started && end.exited && end.code == 0 && readOutcome(recordText, outcome)) {
        // A reason that is the worker's own message already needs it once.
        if (!outcome.ok && !detail.empty() && detail != outcome.reason) outcome.reason += " (" + detail + ")";
        return outcome;
    }
    std::string reason;
    // Tested first: a default WorkerEnd also has `exited` false and would otherwise read as
    // stopped by signal 0.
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
    // Set only on this path, it makes runBatch return 2; a failure the worker recorded itself
    // leaves it to return 1.
    broken.workerBroke = true;
    return broken;
}
