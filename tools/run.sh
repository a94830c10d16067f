#!/usr/bin/env bash
# Builds Tessary, makes the sample map when it is missing, and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh build
if [ ! -f samples/sample.SC2Map ] && [ -x build/tools/make-sample-map ]; then
  mkdir -p samples
  build/tools/make-sample-map samples/sample.SC2Map
fi
cd build/runtime
exec ../tessary
