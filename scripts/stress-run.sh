#!/usr/bin/env bash
# The end-to-end and window tests, ROUNDS times over (10 unless told), while
# stress-ng keeps four cores busy, as on a loaded classroom machine: a test
# that waits on a fixed time instead of a condition shows up here. Says how
# many rounds passed and which tests failed in the others; each round's log
# is kept. Builds what it runs first, as scripts/test.sh does.
#
#   scripts/stress-run.sh [ROUNDS] [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rounds="${1:-10}"
build="${2:-$here/build}"
command -v stress-ng > /dev/null || { echo "stress-ng is missing (scripts/setup.sh installs it)"; exit 2; }

KALOVA_TARGETS="kalova kalova_tests_e2e kalova_tests_window" \
  "$here/scripts/setup.sh" "$build" -DKALOVA_WARNINGS_AS_ERRORS=ON -DKALOVA_TESTS=ON

logs="$(mktemp -d -t kalova-stress-XXXXXX)"
stress-ng --cpu 4 --timeout 0 --quiet &
load=$!
trap 'kill "$load" 2> /dev/null || true; wait "$load" 2> /dev/null || true' EXIT

passed=0
for round in $(seq "$rounds"); do
  log="$logs/round-$round.log"
  if (cd "$build" && ctest -j 4 --timeout 300 --output-on-failure -L '^(e2e|window)$' > "$log" 2>&1); then
    passed=$((passed + 1))
    echo "round $round: passed"
  else
    echo "round $round: failed"
    grep -E '\*\*\*(Failed|Timeout|Exception)' "$log" | sed 's/^ */  /' || true
  fi
done
echo "$passed of $rounds rounds passed under stress-ng --cpu 4; logs in $logs"
[ "$passed" -eq "$rounds" ]
