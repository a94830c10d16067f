#!/usr/bin/env bash
# Builds Tessary and runs every test (GUI tests in a virtual X server).
# Usage: tools/test.sh [build-folder] [extra cmake options]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
bash tools/build.sh "$dir" "$@"
cd "$dir"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$(nproc)"
