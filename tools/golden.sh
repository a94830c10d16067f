#!/usr/bin/env bash
# Golden outputs: every table, grid export, JSON report (which holds every
# base-to-base distance) and rendered image (its pixels) that tessary-batch writes for the
# shared real maps (../shared/maps and the maps of ../shared/truth), as
# SHA-256 sums. Speed work must leave them unchanged.
#   tools/golden.sh record [build]   writes tests/golden/outputs.sha256
#   tools/golden.sh check [build]    compares against it (exit 1 and the list on a difference)
# Exit 77 (skipped) when the shared maps are absent.
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-check}"
build="${2:-build}"
work="$build/golden"
rm -rf "$work"
mkdir -p "$work/out" "$work/maps/shared" "$work/maps/truth"
# The maps are linked into the work folder and named relative to it, so that
# the tables (which name each map by the path given) are the same everywhere.
maps=()
for m in ../shared/maps/*.SC2Map; do
  [ -f "$m" ] && ln -s "$(realpath "$m")" "$work/maps/shared/" && maps+=("maps/shared/$(basename "$m")")
done
for m in ../shared/truth/*/*.SC2Map; do
  [ -f "$m" ] && ln -s "$(realpath "$m")" "$work/maps/truth/" && maps+=("maps/truth/$(basename "$m")")
done
if [ ${#maps[@]} -eq 0 ]; then
  echo "golden: no shared maps beside the project (../shared); skipped"
  exit 77
fi
cp "$build"/runtime/*.txt "$work/"
cat > "$work/output.txt" <<OPTIONS
path = $(realpath "$work")/out
renderTerrain
renderPathing
renderBases
renderOpenness
renderShortest
renderInfluence
renderInfluenceHeatMap
renderSummary
renderRegions
renderWalls
writeCSVpermap
writeCSVaggr
writeGrids
OPTIONS
batch="$(realpath "$build/tessary-batch")"
# maps.csv names each map by the path given: use the same relative names every time.
(cd "$work" && SDL_VIDEODRIVER=dummy "$batch" --json "${maps[@]}" > batch.log 2>&1) || { cat "$work/batch.log"; exit 1; }
# Images count by their decoded pixels (the picture, not how it was compressed);
# every other file by its bytes.
pixels="$(realpath "$build/tools/png-pixels")"
(cd "$work/out" && find . -type f -print0 | LC_ALL=C sort -z | while IFS= read -r -d '' f; do
  case "$f" in
    *.png) echo "$("$pixels" "$f" | sha256sum | cut -d' ' -f1)  $f" ;;
    *) sha256sum "$f" ;;
  esac
done) > "$work/current.sha256"
case "$mode" in
  record)
    mkdir -p tests/golden
    cp "$work/current.sha256" tests/golden/outputs.sha256
    echo "golden: recorded $(wc -l < tests/golden/outputs.sha256) files"
    ;;
  check)
    if diff -u tests/golden/outputs.sha256 "$work/current.sha256" > "$work/diff.txt"; then
      echo "golden: all $(wc -l < "$work/current.sha256") files as recorded"
    else
      echo "golden: outputs differ from the recorded ones:"
      grep '^[-+][0-9a-f]' "$work/diff.txt" | head -50
      exit 1
    fi
    ;;
  *) echo "usage: tools/golden.sh record|check [build folder]"; exit 2 ;;
esac
