#!/usr/bin/env bash
# The installed game: every file in its place under the prefix, the desktop
# files valid, and `kalova` found on PATH (its prefix moved elsewhere after
# installing) drawing with the assets beside itself, not the build tree's.
# Then the uninstall: the profile made under the same prefix (as ~/.local
# holds both) stays, and nothing else of the install is left.
#   installed_game_test.sh SOURCE_DIR BUILD_DIR BUILT_KALOVA
set -euo pipefail
source_dir="$1"
build="$2"
built="$3"
work="$(mktemp -d)"
# The build's record of its last install goes back as it was.
for record in install_manifest.txt install-prefix.txt; do
  [ ! -f "$build/$record" ] || cp "$build/$record" "$work/$record"
done
restore() {
  for record in install_manifest.txt install-prefix.txt; do
    [ ! -f "$work/$record" ] || cp "$work/$record" "$build/$record"
  done
  rm -rf "$work"
}
trap restore EXIT
fail() { echo "$1"; exit 1; }

# A build folder where nothing was built yet installs nothing and says what is missing.
cmake -S "$source_dir" -B "$work/unbuilt" -G Ninja -DKALOVA_TESTS=OFF >/dev/null
if cmake --install "$work/unbuilt" --prefix "$work/early" >"$work/early.log" 2>&1; then
  fail "an install from an unbuilt folder went through"
fi
grep -q "Nothing was installed: these are not built yet" "$work/early.log" || { cat "$work/early.log"; fail "no word of what is missing"; }
grep -q "com.example.Kalova.png" "$work/early.log" || fail "the missing icons are not named"
[ -z "$(find "$work/early" -mindepth 1 2>/dev/null)" ] || fail "an install that failed left files: $(find "$work/early")"

cmake --install "$build" --prefix "$work/prefix" >/dev/null
id=com.example.Kalova
for file in bin/kalova share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
            share/icons/hicolor/scalable/apps/$id.svg \
            share/icons/hicolor/{32x32,48x48,64x64,128x128,256x256}/apps/$id.png \
            share/games/kalova/Images/ChestClose2.svg share/games/kalova/Pages/privacy.html \
            share/games/kalova/Sounds/SoundBell.wav share/games/kalova/Music/Background.wav \
            share/man/man6/kalova.6; do
  [ -s "$work/prefix/$file" ] || fail "not installed: $file"
done
desktop-file-validate "$work/prefix/share/applications/$id.desktop"
# The menu works before the prefix's bin/ is on PATH.
grep -qx "Exec=$work/prefix/bin/kalova" "$work/prefix/share/applications/$id.desktop" ||
  fail "the menu entry does not start the installed program: $(grep '^Exec=' "$work/prefix/share/applications/$id.desktop")"
appstreamcli validate --pedantic --no-net "$work/prefix/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" ||
  { cat "$work/appstream.log"; fail "the AppStream metadata does not validate"; }
man --warnings -l "$work/prefix/share/man/man6/kalova.6" 2>"$work/man.log" >/dev/null
[ ! -s "$work/man.log" ] || { cat "$work/man.log"; fail "the manual page has faults"; }
for option in $("$built" --help | grep -o '^  --[a-z-]*'); do
  grep -q "^\.BI\? \"${option//-/\\\\-}" "$work/prefix/share/man/man6/kalova.6" ||
    fail "the manual page leaves out $option"
done

mv "$work/prefix" "$work/moved"
# The menu as the program given (a path, or a name looked up on PATH) draws it,
# once its daily-goal line is drawn: a thread reads the answers behind that
# line, so it may come after the first frame, and the two pictures must match.
menu() {
  printf 'scene\nuntil drawn textGoal "Today: 0 / 20 answers" 30\nscreenshot %s\nquit\n' "$2" |
    env PATH="$work/moved/bin:$PATH" "$1" --driver --headless --prefs "$work/$(basename "$2").db" \
      --seed 1 --now "2026-12-23 10:00:00" 2>/dev/null
}
version="$(env PATH="$work/moved/bin:$PATH" kalova --version)"
[ "$version" = "$("$built" --version)" ] || fail "the installed kalova says: $version"
answers="$(menu kalova "$work/installed.png")"
[ "$answers" = $'ok MenuScene\nok\nok\nok' ] || fail "the installed kalova answered: $answers"
menu "$built" "$work/built.png" >/dev/null
cmp -s "$work/installed.png" "$work/built.png" || fail "the installed game draws its menu otherwise"

# A chest picture changed under the prefix shows on the installed game's menu.
printf '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><rect width="64" height="64" fill="#FF0000"/></svg>' \
  > "$work/moved/share/games/kalova/Images/ChestClose2.svg"
menu kalova "$work/changed.png" >/dev/null
if cmp -s "$work/changed.png" "$work/built.png"; then
  fail "the installed kalova draws the build tree's pictures, not its own"
fi

# Install into a home of its own whose data folder is under the prefix, as
# ~/.local/share is under ~/.local; play once there so the default profile
# exists, then uninstall through the build's target.
home="$work/home"
mkdir -p "$home"
cmake --install "$build" --prefix "$home/.local" >/dev/null
printf 'scene\nquit\n' |
  env HOME="$home" XDG_DATA_HOME="$home/.local/share" "$home/.local/bin/kalova" --driver --headless >/dev/null 2>&1
profile="$home/.local/share/kalova/prefs.db"
[ -s "$profile" ] || fail "the installed game kept no profile in $profile"
sum="$(sha256sum < "$profile")"
cmake --build "$build" --target uninstall >/dev/null
[ "$(sha256sum < "$profile")" = "$sum" ] || fail "the uninstall changed the profile"
left="$(cd "$home" && find . -mindepth 1 | grep -v '^\./\.local/share/kalova' | grep -vx '\./\.local/share\|\./\.local' || true)"
[ -z "$left" ] || fail "the uninstall left: $left"
echo "installed, moved and run from PATH with its own assets; uninstalled to nothing but the profile"
