#!/usr/bin/env bash
# The include-direction check on small made-up trees: each case is one file
# with one include, and whether the check must refuse it.
set -uo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/tools/check_layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
n=0
# file | included header | expected exit status of the check
while IFS='|' read -r file header expected; do
  tree="$work/case$((++n))"
  mkdir -p "$tree/$(dirname "$file")"
  printf '#include "%s"\n' "$header" > "$tree/$file"
  bash "$check" "$tree" > "$tree.out" 2>&1
  status=$?
  if [ "$status" -ne "$expected" ]; then
    echo "FAIL: $file including $header: exit $status, expected $expected"; cat "$tree.out"
    failures=$((failures + 1))
  fi
done <<'CASES'
report/html.cpp|app/application.h|1
report/images.h|batch/worker.h|1
batch/run.cpp|app/open_map.h|1
app/startup.cpp|batch/options.h|1
analysis/regions.cpp|report/map_json.h|1
grid/ramps.cpp|pipeline/analyze_map.h|1
pipeline/analyze_map.cpp|app/application.h|1
app/startup.cpp|report/png_file.h|0
batch/worker.cpp|pipeline/analyze_map.h|0
report/map_json.cpp|analysis/analysis_steps.h|0
tools/truth/comparison.cpp|pipeline/analyze_map.h|0
analysis/openness.cpp|analysis/structure/regions.h|1
analysis/structure/regions.cpp|analysis/walls/wall_grid.h|1
analysis/walls/walls.cpp|analysis/structure/structure_steps.h|0
analysis/walls/walls.cpp|render/map_view.h|1
render/wall_layer.cpp|analysis/walls/wall_grid.h|0
python/module.cpp|batch/options.h|1
python/module.cpp|pipeline/analyze_map.h|0
CASES
[ "$failures" -eq 0 ] && echo "check_layers: every case as expected"
exit "$failures"
