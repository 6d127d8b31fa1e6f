#!/usr/bin/env bash
# Sets up and builds the game if needed, then runs every test, and gives the
# network readers' fuzz targets a short, bounded run.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh" "$here/build"
(cd "$here/build" && ctest --output-on-failure -j "$(nproc)" --timeout 300)
"$here/fuzz/run.sh" "${KALOVA_FUZZ_SECONDS:-20}" "$here/build/fuzz"
