#!/usr/bin/env bash
# The real-browser tests drive the system chromium with playwright-core from
# npm: installs it into tests/chromium (npm too, as root, if it is missing).
# Without npm those tests skip themselves, and this only says so.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
command -v npm > /dev/null || { [ "$(id -u)" -eq 0 ] && apt-get install -y -qq npm > /dev/null; } || true
if command -v npm > /dev/null; then
  (cd "$here/tests/chromium" && npm ci --no-audit --no-fund --silent)
else
  echo "npm is missing: the real-browser tests will be skipped"
fi
