#!/usr/bin/env bash
# Builds Tessary and runs every benchmark (bench/, Google Benchmark) once, in a
# virtual X server (the window benchmarks draw into a real window).
#   tools/bench.sh [build-folder]          the figures (each benchmark runs for its usual time)
#   tools/bench.sh --smoke [build-folder]  a few iterations each: checks that they still run (CI)
# then bench/python_bench.py: the Python module's figures beside the C++ ones.
set -euo pipefail
cd "$(dirname "$0")/.."
flags=()
if [ "${1:-}" = "--smoke" ]; then
  flags=(--benchmark_min_time=0.01)
  shift
fi
dir=${1:-build}
bash tools/build.sh "$dir" > /dev/null
status=0
for bench in "$dir"/bench/bench_*; do
  [ -x "$bench" ] || continue
  echo "== $(basename "$bench")"
  # A benchmark that cannot run reports "ERROR OCCURRED" and still exits 0.
  if ! xvfb-run -a -s "-screen 0 1280x1024x24" "$bench" "${flags[@]}" 2>&1 | tee "$dir/$(basename "$bench").log"; then
    status=1
  fi
  if grep -q "ERROR OCCURRED" "$dir/$(basename "$bench").log"; then status=1; fi
done
# The Python module's figures, set against the C++ ones logged above, with
# the interpreter it was built for.
python=$(sed -n 's/^Python3_EXECUTABLE:[A-Z]*=//p' "$dir/CMakeCache.txt")
echo "== python_bench.py"
smoke=()
[ ${#flags[@]} -eq 0 ] || smoke=(--smoke)
if ! "${python:-python3}" bench/python_bench.py "${smoke[@]}" "$dir" 2>&1 | tee "$dir/python_bench.log"; then status=1; fi
if grep -q "ERROR OCCURRED" "$dir/python_bench.log"; then status=1; fi
exit $status
