#!/usr/bin/env bash
# Writes app/start-order.txt: the program's functions that run from its start
# until the menu has been up a while, as a player's start runs them (a real
# window on a virtual display, a fresh profile), on a machine with a sound
# device (SDL's disk driver) and on one without. The build places them side by side at the front of the program's
# code (app/CMakeLists.txt), so a start reads and keeps fewer pages of it.
# Functions added since the list was made are placed with the rest of the
# code, so an old list costs pages, never correctness: run this again after
# changes to the start or the menu, on a build configured with
# -DKALOVA_START_ORDER=OFF (valgrind names no function of a placed start).
# Needs valgrind and Xvfb.
#   scripts/start-order.sh [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
kalova="$build/app/kalova"
if readelf -SW "$kalova" | grep -q '\.text\.kalova_start'; then
  echo "$kalova places its start already: build it with -DKALOVA_START_ORDER=OFF" >&2
  exit 2
fi
work="$(mktemp -d)"
game=""
cleanup() {
  [ -z "$game" ] || kill "$game" 2>/dev/null || true
  [ -z "${xvfb:-}" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")"
: > "$work/no-devices.conf" # an ALSA that knows no device

# Records a start to the menu with the environment given (NAME=VALUE...) into $work/calls.N.
runs=0
record() {
  runs=$((runs + 1))
  env "$@" valgrind --tool=callgrind --demangle=no --callgrind-out-file="$work/calls.$runs" \
    "$kalova" --prefs "$work/profile-$runs.db" --address 127.0.0.1 --discovery-address 127.255.255.255 \
    >/dev/null 2>"$work/valgrind.log" &
  game=$!
  # The sound device opens (and with it the mixer, or the sentence that there is none) after the
  # menu's first whole frame; then the menu is left alone for a while (valgrind runs it tens of
  # times slower) and the game is asked to end. Bounded: ten minutes at most.
  for _ in $(seq 6000); do
    grep -q libSDL2_mixer "/proc/$game/maps" 2>/dev/null && break
    grep -q "^kalova: No sound device" "$work/valgrind.log" && break
    kill -0 "$game" 2>/dev/null || { cat "$work/valgrind.log"; exit 1; }
    sleep 0.1
  done
  sleep 30
  kill -TERM "$game"
  wait "$game" || true
  game=""
}
record SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null # a machine with sound
record SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH="$work/no-devices.conf" # and one without

# Every function that ran in the program itself (not in its libraries) in either start, once, in
# name order.
# Callgrind names an object or a function in full once, at its first mention, then by number;
# what it could not name (an address, "(below main)") is left out.
awk -v program="$(realpath "$kalova")" '
  function number(line) { sub(/^c?(ob|fn)=/, "", line); sub(/ .*/, "", line); return line }
  function named(line) { return match(line, /^c?(ob|fn)=\([0-9]+\) /) ? substr(line, RLENGTH + 1) : "" }
  /^c?ob=/ { n = number($0); if (named($0) != "") object[n] = named($0)
             if ($0 ~ /^ob=/) ours = (object[n] == program); next }
  /^c?fn=/ { n = number($0); if (named($0) != "") function_[n] = named($0)
             if ($0 ~ /^fn=/ && ours) ran[function_[n]] = 1 }
  END { for (f in ran) if (f ~ /^[A-Za-z_][A-Za-z0-9_.]*$/) print f }' "$work"/calls.* > "$work/ran"
# A function known by several names (a constructor's complete and base object forms) sits in a
# section named after one of them: every name at the address of one that ran is listed.
nm --defined-only "$kalova" | awk 'NR == FNR { ran[$1] = 1; next }
  $2 ~ /^[tTwW]$/ { names[$1] = names[$1] " " $3; if ($3 in ran) wanted[$1] = 1 }
  END { for (a in wanted) { n = split(names[a], list, " "); for (i = 1; i <= n; ++i) print list[i] } }' \
  "$work/ran" - | sort -u > "$here/app/start-order.txt"
echo "$(wc -l < "$here/app/start-order.txt") functions written to app/start-order.txt"
