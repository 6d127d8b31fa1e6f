#!/usr/bin/env bash
# Screenshots of the page browsers join a host's room on (phone and laptop,
# English and Indonesian) and of the host's QR code, against a real host and
# the system chromium: writes docs/screenshots/browser-*.png.
#
#   scripts/screenshots-browser.sh [path/to/kalova]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ -d "$root/tests/chromium/node_modules/playwright-core" ] || (cd "$root/tests/chromium" && npm ci --no-audit --no-fund --silent)
node "$root/tests/chromium/screenshots.mjs" "${1:-$root/build/app/kalova}" "$root/docs/screenshots"
