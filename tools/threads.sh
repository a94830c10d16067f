#!/usr/bin/env bash
# The steps that run side by side under ThreadSanitizer: builds the core and
# the two tests that run them (the task runner itself, and the whole analysis
# of every shared map on one thread and on six) into build-threads, and fails
# on any report of a race. Usage: tools/threads.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-threads
mkdir -p "$build"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS="-fsanitize=thread -O1" \
  -DCMAKE_C_FLAGS="-fsanitize=thread -O1" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" > "$build/configure.log"
cmake --build "$build" -j"$(nproc)" --target test_foundation test_threads
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
"$build/tests/foundation/test_foundation" --gtest_filter='ParallelTasks.*:Log*'
"$build/tests/pipeline/test_threads"
