#!/usr/bin/env bash
# The Debian package as a school's IT person meets it: built from a copy of
# the sources with dpkg-buildpackage, passed by lintian without errors,
# installed with apt (the menu entry, the manual page and `kalova` on PATH),
# played once, then removed and purged: the player's profile stays as it
# was, and no file of the package is left.
#   debian_package_test.sh SOURCE_DIR
# Exits 77 (skipped) where the tools are missing or a kalova package is
# installed already, which this test must not take away.
set -euo pipefail
source_dir="$1"
skip() { echo "skipped: $1"; exit 77; }
fail() { echo "$1"; exit 1; }

for tool in dpkg-buildpackage dh lintian apt-get; do
  command -v "$tool" >/dev/null || skip "$tool is missing (scripts/test.sh installs the package tools)"
done
[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
dpkg-checkbuilddeps "$source_dir/debian/control" 2>/dev/null || skip "the build dependencies of debian/control are missing"

work="$(mktemp -d)"
installed=""
cleanup() {
  if [ -n "$installed" ]; then
    dpkg --purge kalova >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# One run at a time installs on this machine.
exec 9>/tmp/kalova-debian-package-test.lock
flock -w 1800 9 || fail "another run kept the package lock for half an hour"
if dpkg-query -W -f='${Status}' kalova 2>/dev/null | grep -q "ok installed"; then
  skip "a kalova package is installed on this machine already"
fi

mkdir "$work/src"
(cd "$source_dir" && git ls-files -co --exclude-standard | grep -v '^debian/kalova/\|^obj-' | tar -cf - -T -) |
  tar -xf - -C "$work/src"
(cd "$work/src" && DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -us -uc -b) >"$work/build.log" 2>&1 ||
  { tail -n 40 "$work/build.log"; fail "dpkg-buildpackage failed"; }
deb="$(ls "$work"/kalova_*.deb)"

lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian finds errors"; }
grep '^E:' "$work/lintian.log" && fail "lintian finds errors"

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=300 "$deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt cannot install the package"; }
installed=1
dpkg-query -L kalova > "$work/files"

# What a user's desktop session finds: /usr/games is on Debian's PATH for users.
program="$(PATH=/usr/local/bin:/usr/bin:/bin:/usr/games command -v kalova)"
[ "$program" = /usr/games/kalova ] || fail "kalova on PATH is: $program"
[ "$("$program" --version)" = "kalova $(dpkg-query -W -f='${Version}' kalova)" ] ||
  fail "the installed program's version is not the package's"
[ "$(man -w 6 kalova)" = /usr/share/man/man6/kalova.6.gz ] || fail "no manual page: $(man -w 6 kalova 2>&1)"
desktop-file-validate /usr/share/applications/com.example.Kalova.desktop >/dev/null
grep -qx "Exec=/usr/games/kalova" /usr/share/applications/com.example.Kalova.desktop ||
  fail "the menu entry does not start /usr/games/kalova"
[ -f /usr/share/icons/hicolor/256x256/apps/com.example.Kalova.png ] || fail "no icon for the menu entry"

# A player's profile, made by the installed game in a home of its own.
home="$work/home"
mkdir -p "$home"
answers="$(printf 'scene\nquit\n' | env -i HOME="$home" PATH=/usr/bin:/bin:/usr/games kalova --driver --headless 2>&1)"
[ "$answers" = $'ok MenuScene\nok' ] || fail "the installed game answered: $answers"
profile="$home/.local/share/kalova/prefs.db"
[ -s "$profile" ] || fail "the installed game kept no profile"
sum="$(sha256sum < "$profile")"

DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq kalova >"$work/remove.log" 2>&1 ||
  { cat "$work/remove.log"; fail "apt cannot remove the package"; }
# Once removed, a package from a file is unknown to apt: dpkg purges what may remain.
dpkg --purge kalova >/dev/null 2>&1
installed=""
[ "$(sha256sum < "$profile")" = "$sum" ] || fail "removing the package changed the profile"
while IFS= read -r path; do
  [ -d "$path" ] && continue # folders such as /usr/share stay for other packages
  [ ! -e "$path" ] || fail "removing the package left $path"
done < "$work/files"
[ ! -d /usr/share/games/kalova ] || fail "removing the package left /usr/share/games/kalova"
echo "built, passed by lintian, installed with its menu entry and manual page, removed with the profile kept"
