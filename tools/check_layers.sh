#!/usr/bin/env bash
# Checks that includes between the source folders point one way:
#   the core folders (log, config, mapfiles, grid, paths, analysis, render, ui)
#   < pipeline/ (the analysis driver both programs call)
#   < report/   (the writers of every output file)
#   < app/ (the window) and batch/ (the batch tool), which never include each other
#   < tools/
# A file may include from its own rank and below, never from above.
# Usage: tools/check_layers.sh [source root]   (exit 1 and the offending lines on a violation)
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"

rank() {
  case "$1" in
    log|config|mapfiles|grid|paths|analysis|render|ui) echo 0 ;;
    pipeline) echo 1 ;;
    report) echo 2 ;;
    app|batch) echo 3 ;;
    tools) echo 4 ;;
    *) echo -1 ;;
  esac
}

bad=0
for folder in log config mapfiles grid paths analysis render ui pipeline report app batch tools; do
  [ -d "$folder" ] || continue
  own=$(rank "$folder")
  # Every project include: "folder/..." in a source file of this folder.
  while IFS= read -r hit; do
    [ -n "$hit" ] || continue
    target=$(printf '%s\n' "$hit" | sed -E 's/^[^:]*:[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*"([a-z_]+)\/.*/\1/')
    theirs=$(rank "$target")
    if [ "$theirs" -gt "$own" ] || { [ "$own" -eq 3 ] && [ "$theirs" -eq 3 ] && [ "$target" != "$folder" ]; }; then
      echo "$hit"
      bad=1
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' "$folder" --include='*.cpp' --include='*.h' || true)
done
if [ "$bad" -ne 0 ]; then
  echo "check_layers: the includes above point from a lower folder to a higher one, or between app/ and batch/"
  exit 1
fi
echo "check_layers: includes point one way"
