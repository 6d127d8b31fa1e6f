#!/usr/bin/env bash
# Sets up and builds the game if needed, then runs every test, and gives the
# network readers' fuzz targets a short, bounded run.
#
# Two builds, each of only what its tests need, both with warnings as errors:
# build/ runs the end-to-end and window tests against the real program, and
# the install tests (the Debian package built from a copy of the sources,
# installed and removed: it needs root, and skips itself without it);
# build-sanitize/ runs the unit and screen tests under the address and
# undefined-behaviour sanitizers.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"

KALOVA_TARGETS="kalova kalova_tests_e2e kalova_tests_window" \
  "$here/scripts/setup.sh" "$here/build" -DKALOVA_WARNINGS_AS_ERRORS=ON -DKALOVA_TESTS=ON

"$here/scripts/browser-test-modules.sh"

# The window tests draw on a virtual display of this run's own: Xvfb picks a
# free display number and writes it back, so two runs never share a screen.
display_number="$(mktemp)"
Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp 3>"$display_number" 2>/dev/null &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -f "$display_number"' EXIT
for _ in $(seq 100); do [ -s "$display_number" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$display_number")"
(cd "$here/build" && ctest --output-on-failure -j "$jobs" --timeout 300 -L '^(e2e|window|install)$')

# -O1 keeps the sanitizers' build and run quick.
KALOVA_TARGETS="kalova_tests_unit kalova_tests_screen" \
  "$here/scripts/setup.sh" "$here/build-sanitize" -DKALOVA_TESTS=ON -DKALOVA_SANITIZE=ON -DKALOVA_WARNINGS_AS_ERRORS=ON \
  -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1"
(cd "$here/build-sanitize" && ctest --output-on-failure -j "$jobs" --timeout 300 -L '^(unit|screen)$')

"$here/fuzz/run.sh" "${KALOVA_FUZZ_SECONDS:-20}" "$here/build/fuzz"
