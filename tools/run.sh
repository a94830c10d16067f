#!/usr/bin/env bash
# Builds Tessary, makes the sample map when it is missing, and starts the window
# in the caller's folder (with the map given as the first argument, if any).
set -euo pipefail
here=$(pwd)
cd "$(dirname "$0")/.."
root=$(pwd)
bash tools/build.sh build
if [ ! -f samples/sample.SC2Map ] && [ -x build/tools/make-sample-map ]; then
  mkdir -p samples
  build/tools/make-sample-map samples/sample.SC2Map
fi
cd "$here"
exec "$root/build/tessary" "$@"
