// Running worker processes with posix_spawn, or by fork for a function of
// this program. The parent blocks SIGCHLD,
// SIGINT and SIGTERM and waits for them with sigtimedwait, so that it wakes
// as soon as a worker ends, ticks the progress display in between, and can
// stop its workers on an interrupt; the workers get the default signal
// handling and an empty signal mask back.
#include "batch/worker_pool.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <initializer_list>
#include <iostream>

extern char** environ;

namespace {

/// The set of the given signals.
sigset_t signalSet(std::initializer_list<int> signals) {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : signals) sigaddset(&set, signal);
    return set;
}

struct Running {
    pid_t pid;
    size_t job;
};

bool spawnJob(const WorkerJob& job, pid_t& pid) {
    std::vector<char*> argv;
    for (const std::string& argument : job.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, job.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, job.errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    const sigset_t none = signalSet({}), defaults = signalSet({SIGINT, SIGTERM, SIGCHLD});
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    const int error = posix_spawn(&pid, argv[0], &files, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    return error == 0;
}

/// `descriptor` opened on `path`, or false.
bool openAs(int descriptor, const char* path, int flags) {
    const int opened = open(path, flags, 0644);
    if (opened < 0) return false;
    if (opened == descriptor) return true;
    const bool moved = dup2(opened, descriptor) == descriptor;
    close(opened);
    return moved;
}

/// The job's function in a forked child, set up as posix_spawn sets up a
/// program: its own standard files, default signal handling, nothing blocked.
bool forkJob(const WorkerJob& job, pid_t& pid) {
    // Output still buffered in this process would be written by both.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    pid = fork();
    if (pid < 0) return false;
    if (pid > 0) return true;
    if (!openAs(0, "/dev/null", O_RDONLY) || !openAs(1, job.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC) ||
        !openAs(2, job.errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC))
        _exit(127);
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    signal(SIGCHLD, SIG_DFL);
    const sigset_t none = signalSet({});
    sigprocmask(SIG_SETMASK, &none, nullptr);
    const int code = job.run();
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    // No exit handlers or static destructors: they belong to the parent.
    _exit(code);
}

WorkerEnd endOf(int status) {
    WorkerEnd end;
    end.started = true;
    end.exited = WIFEXITED(status);
    end.code = end.exited ? WEXITSTATUS(status) : (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    return end;
}

}  // namespace

int runWorkerJobs(const std::vector<WorkerJob>& jobs, int parallel, const WorkerEvents& events) {
    const sigset_t waited = signalSet({SIGCHLD, SIGINT, SIGTERM});
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &waited, &previous);

    std::vector<Running> running;
    size_t next = 0;
    bool interrupted = false;
    while (true) {
        while (!interrupted && next < jobs.size() && (int)running.size() < parallel) {
            const size_t job = next++;
            pid_t pid = 0;
            if (events.started) events.started(job);
            if (jobs[job].run ? forkJob(jobs[job], pid) : spawnJob(jobs[job], pid)) {
                running.push_back({pid, job});
            } else if (events.finished) {
                events.finished(job, WorkerEnd{});
            }
        }
        if (running.empty()) break;

        const timespec quarterSecond = {0, 250000000};
        const int signal = sigtimedwait(&waited, nullptr, &quarterSecond);
        if ((signal == SIGINT || signal == SIGTERM) && !interrupted) {
            interrupted = true;
            for (const Running& r : running) kill(r.pid, SIGTERM);
        }
        // One SIGCHLD may stand for several ended workers: look at each.
        for (size_t i = 0; i < running.size();) {
            int status = 0;
            const pid_t reaped = waitpid(running[i].pid, &status, interrupted ? 0 : WNOHANG);
            if (reaped == running[i].pid || reaped < 0) {
                const size_t job = running[i].job;
                running.erase(running.begin() + (long)i);
                // A worker that cannot be waited for (reaped < 0) counts as stopped by an unknown signal.
                if (events.finished) events.finished(job, reaped < 0 ? WorkerEnd{true, false, 0} : endOf(status));
            } else {
                ++i;
            }
        }
        if (events.tick) events.tick();
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return interrupted ? -1 : 0;
}

HeldSignals::HeldSignals() {
    const sigset_t held = signalSet({SIGINT, SIGTERM});
    pthread_sigmask(SIG_BLOCK, &held, &previous);
}

HeldSignals::~HeldSignals() { pthread_sigmask(SIG_SETMASK, &previous, nullptr); }
