#!/usr/bin/env bash
# Installs what the game needs on Debian 12 (only what is missing) and builds it.
# Usage: scripts/setup.sh [build-dir [cmake-option...]]
# KALOVA_TARGETS names the targets to build (default: everything).
# KALOVA_PACKAGES=play installs only what building and running the game needs
# (scripts/packages-play.txt); otherwise the test tools too (scripts/packages-test.txt).
# KALOVA_BUILD_PROGRESS=1 shows one line of progress instead of the build's
# own lines, which go to build.log in the build folder.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
shift $(( $# > 0 ? 1 : 0 ))

lists=("$here/scripts/packages-play.txt")
[ "${KALOVA_PACKAGES:-}" = play ] || lists+=("$here/scripts/packages-test.txt")
missing=()
for p in $(grep -hv '^#' "${lists[@]}"); do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
build_command=(cmake --build "$build" -j "$(nproc)")
for t in ${KALOVA_TARGETS:-}; do build_command+=(--target "$t"); done
if [ -z "${KALOVA_BUILD_PROGRESS:-}" ]; then
  exec "${build_command[@]}"
fi

# Ninja numbers its steps "[N/TOTAL]" ("[0/N]" is its own check of the
# sources' folders); nothing is shown when nothing is to be built.
log="$build/build.log"
shown=""
set +e
"${build_command[@]}" 2>&1 | tee "$log" | while IFS= read -r line; do
  if [[ $line =~ ^\[([1-9][0-9]*)/([0-9]+)\] ]]; then
    percent=$(( BASH_REMATCH[1] * 100 / BASH_REMATCH[2] ))
    [ "$percent" = "${last:-}" ] || printf '\rBuilding Kalova: %3d%%' "$percent" >&2
    last="$percent"
  fi
done
status=${PIPESTATUS[0]}
set -e
grep -q '^\[[1-9][0-9]*/[0-9]*\]' "$log" && shown=1
if [ "$status" -ne 0 ]; then
  [ -z "$shown" ] || echo >&2
  echo "The build failed; its last lines (all of them are in $log):" >&2
  tail -n 25 "$log" >&2
  exit "$status"
fi
[ -z "$shown" ] || printf '\rBuilding Kalova: done\n' >&2
