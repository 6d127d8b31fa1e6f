#!/usr/bin/env bash
# Sets up and builds the game if needed (the program, its art and its sounds:
# no tests or benchmarks), then starts it in a window.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
KALOVA_TARGETS=kalova "$here/scripts/setup.sh" "$here/build"
exec "$here/build/app/kalova" "$@"
