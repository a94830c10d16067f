// Independent tasks of one analysis spread over the machine's cores.
#pragma once
#include <cstddef>
#include <functional>

/// The cores this process may run on (a container or taskset may allow
/// fewer than the machine has), at least 1.
int usableCores();
/// How many threads `runTasks` uses at most: the number of cores unless set
/// (a batch that analyses several maps at once gives each fewer).
int taskThreads();
/// Sets it; 0 or less means the number of cores again.
void setTaskThreads(int threads);

/// Runs task(0) ... task(count - 1), each once, on up to `taskThreads()`
/// threads, and returns when all are done. The tasks must not write what
/// another reads or writes (each fills its own slot of a result), so the
/// result is the same whatever runs where. An exception a task throws (out of
/// memory) is thrown again here, after every thread has ended; tasks not
/// begun by then are not run. The tasks' messages are written after them all,
/// in the tasks' order, as if they had run one after the other.
void runTasks(size_t count, const std::function<void(size_t)>& task);
