#!/usr/bin/env bash
# Installs the Debian packages Tessary needs, only when some are missing.
set -euo pipefail
pkgs=(libstorm-dev libpugixml-dev libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libdeflate-dev fonts-freefont-ttf
      googletest libgtest-dev libbenchmark-dev libcli11-dev nlohmann-json3-dev chromium xvfb xauth libx11-dev zenity cmake
      pkg-config g++ clang
      libclang-rt-14-dev libyaml-cpp-dev)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q "${missing[@]}"
