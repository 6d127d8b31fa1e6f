#!/usr/bin/env bash
# The single-player drain screen of two programs measured at the same moment, so the machine's load
# weighs on both alike: each in the player's own program (no driver), on a virtual display of its own,
# pinned to one of two cores (swapped every round), reached with Tab and Return pressed in its window
# by xdotool; CPU is all threads' scheduler nanoseconds over the same SECONDS. A program named
# menu_floor is the floor instead, drawing a number 50 times a second.
# Usage: bench/paired-drain.sh A B [ROUNDS=8] [SECONDS=8]   (cores from KALOVA_BENCH_CORES, else 0,1)
set -euo pipefail
a="$1" b="$2" rounds="${3:-8}" seconds="${4:-8}"
cores="${KALOVA_BENCH_CORES:-0,1}"
# Addresses and ports of this run's own, away from the e2e tests' blocks, though a menu and a single-player run
# send nothing: 127.254.N.x and ports from the run's process number.
net="127.254.$(( $$ % 250 ))" port=$(( 20000 + $$ % 20000 ))
net_options=(--discovery-address 127.255.255.255 --port "$port" --discovery-port $((port + 1)))
first="${cores%%,*}" second="${cores##*,}"
work="$(mktemp -d)"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT

# The Tabs to each control on the way to the drain screen, counted by a headless driver run of `game`.
tabs_for() {
  local game="$1" control n line tabs=""
  coproc drive { "$game" --driver --headless --prefs "$work/count.db" "${net_options[@]}" --address "$net.2" 2>/dev/null; }
  ask() { echo "$1" >&"${drive[1]}"; read -r line <&"${drive[0]}"; }
  ask "advance 1"
  for control in buttonSingle buttonModeChoice 0; do
    n=0
    while ask focus && [ "$line" != "ok $control" ] && [ $n -lt 80 ]; do ask "key Tab"; n=$((n + 1)); done
    ask "key Return"; ask "advance 0.5"
    tabs="$tabs $n"
  done
  ask quit || true
  wait "$drive_PID" 2>/dev/null || true
  rm -f "$work/count.db"*
  echo "$tabs"
}

cpu_ns() { local total=0 ns; for f in /proc/"$1"/task/*/schedstat; do read -r ns _ < "$f" && total=$((total + ns)); done; echo "$total"; }

display_of=()
for i in 0 1; do
  file="$work/display$i"
  Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp 3>"$file" 2>/dev/null &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$file" ] && break; sleep 0.1; done
  display_of[$i]=":$(head -n 1 "$file")"
done

program=("$a" "$b")
route=()
for i in 0 1; do
  [ "$(basename "${program[$i]}")" = menu_floor ] && route[$i]="" || route[$i]="$(tabs_for "${program[$i]}")"
done

start() { # index core: starts program i on its display, pinned, and brings it to the drain screen
  local i="$1" core="$2" pid window n
  if [ -z "${route[$i]}" ]; then
    DISPLAY="${display_of[$i]}" taskset -c "$core" "${program[$i]}" --stay $((seconds + 60)) --count 50 >/dev/null 2>&1 &
    echo $!; return
  fi
  rm -f "$work/p$i.db"*
  DISPLAY="${display_of[$i]}" taskset -c "$core" "${program[$i]}" --prefs "$work/p$i.db" "${net_options[@]}" \
    --address "$net.$((3 + i))" >/dev/null 2>&1 &
  pid=$!
  window="$(DISPLAY="${display_of[$i]}" timeout 20 xdotool search --sync --pid "$pid" 2>/dev/null | head -n 1)"
  sleep 1 # its first frames come before it takes keys; a second between screens too
  for n in ${route[$i]}; do
    DISPLAY="${display_of[$i]}" xdotool windowfocus --sync "$window" key --delay 20 $(printf 'Tab %.0s' $(seq "$n")) Return \
      2>/dev/null || true
    sleep 1
  done
  echo "$pid"
}

echo "A = $a, B = $b: $rounds rounds of $seconds s, each pinned to one of cores $cores (swapped every round)"
for round in $(seq "$rounds"); do
  if [ $((round % 2)) = 1 ]; then ca="$first" cb="$second"; else ca="$second" cb="$first"; fi
  pa="$(start 0 "$ca")"; pb="$(start 1 "$cb")"
  pids+=("$pa" "$pb")
  sleep $((4 + RANDOM % 6)) # the countdown, and a moment the programs cannot foresee
  a0="$(cpu_ns "$pa")" b0="$(cpu_ns "$pb")" t0="$(date +%s%N)"
  sleep "$seconds"
  a1="$(cpu_ns "$pa")" b1="$(cpu_ns "$pb")" t1="$(date +%s%N)"
  echo "round $round: A $(echo "scale=3; 100 * ($a1 - $a0) / ($t1 - $t0)" | bc)% B $(echo "scale=3; 100 * ($b1 - $b0) / ($t1 - $t0)" | bc)% of a core"
  kill "$pa" "$pb" 2>/dev/null || true
  for _ in $(seq 100); do [ -e /proc/"$pa" ] || [ -e /proc/"$pb" ] || break; sleep 0.1; done
done
