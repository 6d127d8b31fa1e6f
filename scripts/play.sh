#!/usr/bin/env bash
# Sets up and builds the game if needed (the program, its art and its sounds:
# no tests or benchmarks, and only the packages these need), then starts it
# in a window. The build folder and its configuration are the ones
# scripts/install.sh uses, so going from one to the other builds nothing again.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
KALOVA_PACKAGES=play KALOVA_BUILD_PROGRESS=1 KALOVA_TARGETS=kalova "$here/scripts/setup.sh" "$here/build"
exec "$here/build/app/kalova" "$@"
