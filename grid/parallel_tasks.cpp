// A thread per core at most, each taking the next task until none is left.
#include "grid/parallel_tasks.h"

#include "log/log.h"
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

std::atomic<int> chosenThreads{0};

}  // namespace

int usableCores() {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0) return CPU_COUNT(&allowed);
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    return cores > 0 ? (int)cores : 1;
}

int taskThreads() {
    const int chosen = chosenThreads.load();
    return chosen > 0 ? chosen : usableCores();
}

void setTaskThreads(int threads) { chosenThreads.store(std::max(0, threads)); }

void runTasks(size_t count, const std::function<void(size_t)>& task) {
    const size_t threads = std::min(count, (size_t)taskThreads());
    if (threads <= 1) {
        for (size_t i = 0; i < count; ++i) task(i);
        return;
    }
    std::atomic<size_t> next{0};
    std::mutex failure;
    std::exception_ptr first;
    // Each task's messages wait, to be written in the tasks' order.
    std::vector<HeldMessages> messages(count);
    auto work = [&]() {
        for (size_t i = next++; i < count; i = next++) {
            HeldMessages* before = holdMessages(&messages[i]);
            try {
                task(i);
                holdMessages(before);
            } catch (...) {
                holdMessages(before);
                const std::lock_guard<std::mutex> lock(failure);
                if (!first) first = std::current_exception();
                next = count;  // the others take no more
            }
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(threads - 1);
    try {
        for (size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // No more threads to be had: the ones started and this one do it all.
    }
    work();
    for (std::thread& helper : helpers) helper.join();
    for (HeldMessages& held : messages) writeHeld(held);
    if (first) std::rethrow_exception(first);
}
