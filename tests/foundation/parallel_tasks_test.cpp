// Tasks spread over threads: each runs once, whatever the thread count, and
// a task's exception comes back to the caller after every thread has ended.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <thread>
#include <vector>

#include "grid/parallel_tasks.h"

namespace {

struct ThreadsGuard {
    explicit ThreadsGuard(int threads) { setTaskThreads(threads); }
    ~ThreadsGuard() { setTaskThreads(0); }
};

TEST(ParallelTasks, EveryTaskRunsExactlyOnceForAnyThreadCount) {
    const struct {
        int threads;
        size_t count;
    } cases[] = {{1, 0}, {1, 5}, {2, 1}, {2, 7}, {4, 3}, {8, 1000}, {64, 17}};
    for (const auto& c : cases) {
        ThreadsGuard guard(c.threads);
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
                                  --running;
                                  if (i == 4) throw std::bad_alloc();
                              }),
                     std::bad_alloc);
        EXPECT_EQ(running.load(), 0) << threads << " threads";
        // On its own thread the failure ends the tasks at once.
        if (threads == 1) {
            EXPECT_EQ(ran.load(), 5);
        }
    }
}

TEST(ParallelTasks, ThreadsDefaultToTheUsableCores) {
    setTaskThreads(3);
    EXPECT_EQ(taskThreads(), 3);
    setTaskThreads(0);
    EXPECT_EQ(taskThreads(), usableCores());
    EXPECT_GE(usableCores(), 1);
}

}  // namespace
