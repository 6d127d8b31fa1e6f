#!/usr/bin/env bash
# The profile's soaks at length (CI runs them short): a playing copy killed
# at random moments KILLS times, then ROUNDS rounds of two copies opening
# chests and playing whole runs at once beside exports and a copy that
# starts and quits; each prints its tally. Then how soon another copy's
# change is drawn.
# Usage: bench/profile-soak.sh BUILD_DIR [KILLS=300] [ROUNDS=100]
set -euo pipefail
build="${1:?build folder}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export KALOVA_SOAK_KILLS="${2:-300}" KALOVA_SOAK_ROUNDS="${3:-100}"
"$build/tests/e2e/profile/profile_e2e" --gtest_filter='Soak.*' | grep -E "soak:|FAILED|PASSED"
python3 "$here/other-copy-latency.py" "$build/app/kalova" 40
