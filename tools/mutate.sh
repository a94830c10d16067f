#!/usr/bin/env bash
# Damaged copies of the real maps (../shared/maps and ../shared/truth) through
# the sanitizer build of tessary-batch, each in a process of its own with a
# time limit. Failing mutants are kept in build-sanitize/mutants/failures with
# a note of what was done to them; replay one with
#   build-sanitize/tessary-batch build-sanitize/mutants/failures/<name>.SC2Map
# Usage: tools/mutate.sh [number of mutants, default 300] [seed, default fresh]
set -euo pipefail
cd "$(dirname "$0")/.."
count="${1:-300}"
build=build-sanitize
bash tools/setup.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARY_SANITIZE=ON > /dev/null
cmake --build "$build" -j "$(nproc)" --target tessary-batch mutate-maps runtime > "$build/mutate-build.log"
seed=()
[ $# -ge 2 ] && seed=(--seed "$2")
# The tool itself is instrumented as well; its own leaks are not the subject.
ASAN_OPTIONS=detect_leaks=0 "$build/tools/mutate-maps" --batch "$build/tessary-batch" --config "$build/runtime" \
  --out "$build/mutants" --count "$count" --jobs "$(nproc)" "${seed[@]}" ../shared/maps ../shared/truth
