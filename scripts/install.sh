#!/usr/bin/env bash
# Builds the game as scripts/play.sh does (the same build/ folder and
# configuration, so neither builds again after the other) and installs it.
# Usage: scripts/install.sh [PREFIX]   (default: ~/.local; as root /usr/local)
# scripts/uninstall.sh removes exactly what this put in place; profiles stay.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ $# -gt 0 ]; then
  prefix="$1"
elif [ "$(id -u)" -eq 0 ]; then
  prefix=/usr/local
else
  prefix="$HOME/.local"
fi
KALOVA_PACKAGES=play KALOVA_BUILD_PROGRESS=1 KALOVA_TARGETS=installable "$here/scripts/setup.sh" "$here/build"
cmake --install "$here/build" --prefix "$prefix" --strip >/dev/null
echo "Kalova is installed in $prefix: the desktop's menu lists it, and $prefix/bin/kalova starts it."
case ":$PATH:" in
  *":$prefix/bin:"*) ;;
  *)
    if [ "$prefix" = "$HOME/.local" ]; then
      echo "$prefix/bin joins PATH at your next login (Debian's ~/.profile adds it once it exists)."
    else
      echo "$prefix/bin is not on PATH: start $prefix/bin/kalova, or add that folder to PATH."
    fi ;;
esac
