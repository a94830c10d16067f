// Child processes for parallel work: each job is a program with its argument
// list, started directly (no shell reads the arguments), or a function of
// this program run in a copy of its process; either way its standard output
// and standard error go into files of its own.
#pragma once
#include <signal.h>

#include <functional>
#include <string>
#include <vector>

struct WorkerJob {
    std::vector<std::string> arguments;  ///< the program's path, then its arguments
    std::string outputFile;              ///< receives the job's standard output
    std::string errorFile;               ///< receives the job's standard error
    /// When set, the job is this function, run in a child forked from this
    /// process (nothing to load again: no new program, no libraries to link);
    /// its result is the exit status; `arguments` is then not used.
    std::function<int()> run;
};

/// How a job ended: `started` false when the process could not be made;
/// otherwise the exit status, or the signal that ended it.
struct WorkerEnd {
    bool started = false;
    bool exited = false;  ///< true: `code` is the exit status; false: `code` is the signal
    int code = 0;
};

struct WorkerEvents {
    std::function<void(size_t job)> started;
    std::function<void(size_t job, const WorkerEnd& end)> finished;
    std::function<void()> tick;  ///< about four times a second while jobs run
};

/// Runs the jobs, at most `parallel` at once, starting them in list order.
/// SIGINT and SIGTERM stop the running jobs (and nothing more starts); the
/// result is then -1, else 0. Every started job is waited for before returning.
int runWorkerJobs(const std::vector<WorkerJob>& jobs, int parallel, const WorkerEvents& events);

/// Holds SIGINT and SIGTERM back while it lives, so that a short step that
/// must not stop halfway (moving finished files into place, removing the
/// workers' folders) ends first; a signal that came meanwhile takes effect
/// as the holder goes.
struct HeldSignals {
    sigset_t previous;
    HeldSignals();
    ~HeldSignals();
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;
};
