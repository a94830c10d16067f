#!/usr/bin/env bash
# Checks that includes between the source folders point one way:
#   the core folders (log, config, mapfiles, grid, paths, analysis)
#   < analysis/structure/ (regions, chokes, ramps: on top of the base analysis)
#   < analysis/walls/ (the wall-offs, on top of the structure)
#   < render/ and ui/ (drawing)
#   < pipeline/ (the analysis driver both programs call)
#   < report/   (the writers of every output file)
#   < app/ (the window), batch/ (the batch tool) and python/ (the module),
#     which never include each other
#   < tools/
# A file may include from its own rank and below, never from above.
# Usage: tools/check_layers.sh [source root]   (exit 1 and the offending lines on a violation)
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"

# The layer a path (of a file, or of an include) belongs to.
layer() {
  case "$1" in
    analysis/structure/*) echo analysis/structure ;;
    analysis/walls/*) echo analysis/walls ;;
    *) echo "${1%%/*}" ;;
  esac
}

rank() {
  case "$1" in
    log|config|mapfiles|grid|paths|analysis) echo 0 ;;
    analysis/structure) echo 1 ;;
    analysis/walls) echo 2 ;;
    render|ui) echo 3 ;;
    pipeline) echo 4 ;;
    report) echo 5 ;;
    app|batch|python) echo 6 ;;
    tools) echo 7 ;;
    *) echo -1 ;;
  esac
}

bad=0
for folder in log config mapfiles grid paths analysis render ui pipeline report app batch python tools; do
  [ -d "$folder" ] || continue
  # Every project include: "folder/..." in a source file of this folder.
  while IFS= read -r hit; do
    [ -n "$hit" ] || continue
    file=${hit%%:*}
    ours=$(layer "$file")
    target=$(layer "$(printf '%s\n' "$hit" | sed -E 's/^[^:]*:[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/')")
    own=$(rank "$ours")
    theirs=$(rank "$target")
    if [ "$theirs" -gt "$own" ] || { [ "$own" -eq 6 ] && [ "$theirs" -eq 6 ] && [ "$target" != "$ours" ]; }; then
      echo "$hit"
      bad=1
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' "$folder" --include='*.cpp' --include='*.h' || true)
done
if [ "$bad" -ne 0 ]; then
  echo "check_layers: the includes above point from a lower folder to a higher one, or between app/, batch/ and python/"
  exit 1
fi
echo "check_layers: includes point one way"
