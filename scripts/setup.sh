#!/usr/bin/env bash
# Installs what the game needs on Debian 12 (only what is missing) and builds it.
# Usage: scripts/setup.sh [build-dir [cmake-option...]]
# KALOVA_TARGETS names the targets to build (default: everything).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
shift $(( $# > 0 ? 1 : 0 ))

packages=(build-essential cmake ninja-build pkg-config
          libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
          libenet-dev libsqlite3-dev libfontconfig1-dev fonts-dejavu-core
          libfribidi-dev libharfbuzz-dev fonts-noto-color-emoji fonts-wqy-microhei
          libgtest-dev libgmock-dev googletest libbenchmark-dev
          libespeak-ng-dev espeak-ng-data libpng-dev nettle-dev
          libboost-dev nlohmann-json3-dev libqrencode-dev
          clang libclang-rt-14-dev xvfb xauth
          chromium appstream desktop-file-utils
          iproute2 nftables)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
targets=()
for t in ${KALOVA_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build" -j "$(nproc)" "${targets[@]}"
