#!/usr/bin/env bash
# Configures and builds Tessary into build/ (or the folder given as $1).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
dir=${1:-build}
shift || true
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" > /dev/null
cmake --build "$dir" -j "$(nproc)"
