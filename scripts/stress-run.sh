#!/usr/bin/env bash
# The end-to-end and window tests, ROUNDS times over (10 unless told), on a
# few cores that stress-ng keeps busy at the same time, as on a loaded
# classroom machine: a test that waits on a fixed time instead of a
# condition, or a race in the game, shows up here. The tests (every process
# they start included) and the load share the same cores, one stress-ng
# worker and one ctest job for each core.
#
#   scripts/stress-run.sh [--cores LIST] [--logs DIR] [--only REGEX] [ROUNDS] [BUILD_DIR]
#
#   --cores LIST  the cores, as taskset takes them (default 0-3)
#   --logs DIR    where each round's log, its games' debug logs and the summary go
#                 (default a new folder in /tmp)
#   --only REGEX  only the tests whose names match, to run a suspect test many times
#
# Builds what it runs first, as scripts/test.sh does, on the cores it was
# started on (not pinned: start it under taskset to keep the build elsewhere).
# Ends with how many rounds passed, how long each took, and which tests failed
# in which rounds (also in DIR/summary.txt); exits 0 only if every round passed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cores=0-3
logs=""
only=()
while [ $# -gt 0 ]; do
  case "$1" in
    --cores) cores="$2"; shift 2 ;;
    --logs) logs="$2"; shift 2 ;;
    --only) only=(-R "$2"); shift 2 ;;
    -h|--help) sed -n '2,19p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "unknown option $1 (see --help)" >&2; exit 2 ;;
    *) break ;;
  esac
done
rounds="${1:-10}"
build="${2:-$here/build}"
command -v stress-ng > /dev/null || { echo "stress-ng is missing (scripts/setup.sh installs it)" >&2; exit 2; }
count="$(taskset -c "$cores" nproc)" || { echo "no such cores: $cores" >&2; exit 2; }

KALOVA_BUILD_PROGRESS=1 KALOVA_TARGETS="kalova kalova_tests_e2e kalova_tests_window" \
  "$here/scripts/setup.sh" "$build" -DKALOVA_WARNINGS_AS_ERRORS=ON -DKALOVA_TESTS=ON
"$here/scripts/browser-test-modules.sh"

[ -n "$logs" ] || logs="$(mktemp -d -t kalova-stress-XXXXXX)"
mkdir -p "$logs"
taskset -c "$cores" stress-ng --cpu "$count" --timeout 0 --quiet &
load=$!
trap 'kill "$load" 2> /dev/null || true; wait "$load" 2> /dev/null || true' EXIT

load_line="stress-ng --cpu $count and ctest -j $count on cores $cores"
summary="$logs/summary.txt"
echo "$(git -C "$here" rev-parse --short HEAD 2> /dev/null || echo '?'), $load_line, $(date -u '+%F %T') UTC" > "$summary"
declare -A failed_in=()
passed=0
for round in $(seq "$rounds"); do
  log="$logs/round-$round.log"
  start=$(date +%s)
  status=passed
  # Every game a test starts writes its debug log there (see tests/e2e/GameProcess.cpp); a failed
  # browser test's output holds chromium's own lines.
  mkdir -p "$logs/round-$round"
  (cd "$build" && DEBUG=pw:browser KALOVA_E2E_LOGS="$logs/round-$round" \
     taskset -c "$cores" ctest -j "$count" --timeout 300 --output-on-failure -L '^(e2e|window)$' "${only[@]}" \
     > "$log" 2>&1) || status=failed
  seconds=$(( $(date +%s) - start ))
  # ctest ends its log with "The following tests FAILED:" and one "N - name (Why)" line each.
  failures="$(sed -n '/^The following tests FAILED:/,$p' "$log" | sed -n 's/^[[:space:]]*[0-9]* - \(.*\)$/\1/p')"
  if [ "$status" = passed ]; then
    passed=$((passed + 1))
  else
    [ -n "$failures" ] || failures="(none named: see $log)"
    while IFS= read -r test; do failed_in["${test% (*}"]+=" $round"; done <<< "$failures"
  fi
  line="round $round: $status in $seconds s"
  [ "$status" = passed ] || line+=": $(echo "$failures" | paste -sd ',' | sed 's/,/, /g')"
  echo "$line" | tee -a "$summary"
done
{
  echo "$passed of $rounds rounds passed ($load_line)"
  for test in "${!failed_in[@]}"; do echo "failed: $test in round(s)${failed_in[$test]}"; done | sort
  echo "logs in $logs"
} | tee -a "$summary"
[ "$passed" -eq "$rounds" ]
