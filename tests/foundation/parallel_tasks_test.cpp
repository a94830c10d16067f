// Tasks spread over threads: each runs once, whatever the thread count, and
// a task's exception comes back to the caller after every thread has ended.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "grid/parallel_tasks.h"
#include "log/log.h"

namespace {

// Runs task batches under set thread counts and checks their number, order, exceptions and log
// output. The thread count is a process-wide setting, so this guard puts back the default, 0, when
// a test's scope ends, even if an assertion returns early. Tasks that may share a counter across
// threads use atomics, while the single-thread case can use a plain vector. Sleeps inside tasks
// provoke overlap and reversed finishing order.
struct ThreadsGuard {
    explicit ThreadsGuard(int threads) { setTaskThreads(threads); }
    ~ThreadsGuard() { setTaskThreads(0); }
};

TEST(ParallelTasks, EveryTaskRunsExactlyOnceForAnyThreadCount) {
    const struct {
        int threads;
        // Covers no tasks at all, fewer tasks than threads (17 on 64) and many more (1000 on 8).
        size_t count;
    } cases[] = {{1, 0}, {1, 5}, {2, 1}, {2, 7}, {4, 3}, {8, 1000}, {64, 17}};
    for (const auto& c : cases) {
        ThreadsGuard guard(c.threads);
        // Atomics can't be copied, so the vector is built at its final size and then zeroed in a
        // loop.
        std::vector<std::atomic<int>> runs(c.count);
        for (auto& r : runs) r = 0;
        runTasks(c.count, [&](size_t i) { ++runs[i]; });
        for (size_t i = 0; i < c.count; ++i)
            EXPECT_EQ(runs[i].load(), 1) << "task " << i << " of " << c.count << " on " << c.threads << " threads";
    }
}

TEST(ParallelTasks, OneThreadRunsTheTasksInOrderOnTheCaller) {
    ThreadsGuard guard(1);
    std::vector<size_t> order;
    runTasks(4, [&](size_t i) { order.push_back(i); });
    EXPECT_EQ(order, (std::vector<size_t>{0, 1, 2, 3}));
}

TEST(ParallelTasks, AnExceptionReachesTheCallerOnlyWhenNoTaskRunsAnyMore) {
    for (int threads : {1, 3}) {
        ThreadsGuard guard(threads);
        std::atomic<int> running{0}, ran{0};
        EXPECT_THROW(runTasks(200,
                              [&](size_t i) {
                                  ++running;
                                  ++ran;
                                  std::this_thread::sleep_for(std::chrono::microseconds(200));
                                  // Lowered before the throw, so a count above 0 after runTasks
                                  // returns means that a task was still running.
                                  --running;
                                  if (i == 4) throw std::bad_alloc();
                              }),
                     std::bad_alloc);
        EXPECT_EQ(running.load(), 0) << threads << " threads";
        // On its own thread the failure ends the tasks at once.
        if (threads == 1) {
            // Tasks 0 to 4 ran, the last of them throwing, and 5 to 199 were never started.
            EXPECT_EQ(ran.load(), 5);
        }
    }
}

TEST(ParallelTasks, MessagesComeOutInTheTasksOrderAsIfRunOneByOne) {
    ThreadsGuard guard(4);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    runTasks(8, [](size_t i) {
        // The later tasks finish first.
        std::this_thread::sleep_for(std::chrono::milliseconds(2 * (8 - (int)i)));
        logInfo("info %zu\n", i);
        logWarning("warning %zu\n", i);
        if (i == 5) {
            // A task's own tasks keep their place inside it.
            runTasks(3, [i](size_t k) {
                std::this_thread::sleep_for(std::chrono::milliseconds(3 - (int)k));
                logWarning("warning %zu.%zu\n", i, k);
            });
        }
    });
    const std::string out = testing::internal::GetCapturedStdout(), err = testing::internal::GetCapturedStderr();
    std::string wantOut, wantErr;
    for (size_t i = 0; i < 8; ++i) {
        wantOut += "info " + std::to_string(i) + "\n";
        wantErr += "Warning: warning " + std::to_string(i) + "\n";
        // The nested warnings belong right after task 5's own warning and before that of task 6.
        if (i == 5)
            for (int k = 0; k < 3; ++k) wantErr += "Warning: warning 5." + std::to_string(k) + "\n";
    }
    EXPECT_EQ(out, wantOut);
    EXPECT_EQ(err, wantErr);
}

TEST(ParallelTasks, ThreadsDefaultToTheUsableCores) {
    setTaskThreads(3);
    EXPECT_EQ(taskThreads(), 3);
    // Zero selects the default and also leaves the setting as later tests expect it.
    setTaskThreads(0);
    EXPECT_EQ(taskThreads(), usableCores());
    EXPECT_GE(usableCores(), 1);
}

}  // namespace
