#!/usr/bin/env bash
# Removes what scripts/install.sh (or `cmake --install build`) last put in
# place: exactly the files it listed, and the folders left empty. Profiles
# (~/.local/share/kalova) are left as they are.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cmake --build "$here/build" --target uninstall
