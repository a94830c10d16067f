#!/usr/bin/env bash
# Short fuzzing of the map-file readers and the configuration readers: builds
# every fuzz target with clang, AddressSanitizer and UBSan into build-fuzz,
# seeds the map-file corpora, runs each target for a while and fails on the
# first crash. Usage: tools/fuzz.sh [seconds per target, default 20]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
build=build-fuzz

mkdir -p "$build"
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link" \
  -DCMAKE_C_FLAGS="-fsanitize=address,undefined -fsanitize=fuzzer-no-link" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" > "$build/configure.log"

targets=$(cd fuzz && ls fuzz_*.cpp | sed 's/\.cpp$//')
cmake --build "$build" -j2 --target tessary_fuzz_seeds $targets

corpus="$build/corpus"
mkdir -p "$corpus"
"$build/fuzz/tessary_fuzz_seeds" "$corpus"

export ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
status=0
for target in $targets; do
  mkdir -p "$corpus/$target" "$build/artifacts/$target"
  echo "== $target (${seconds}s)"
  # The readers warn on standard error for most inputs: keep the fuzzer's own
  # report only (a crash still ends the run with a non-zero status and an artifact).
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -close_fd_mask=3 -max_len=8192 -rss_limit_mb=2048 \
       -artifact_prefix="$build/artifacts/$target/" "$corpus/$target" > "$build/$target.log" 2>&1; then
    echo "FAILED: $target (see $build/$target.log and $build/artifacts/$target/)"
    tail -n 40 "$build/$target.log"
    status=1
  fi
done
exit $status
