#!/usr/bin/env bash
# The installed game: every file in its place under the prefix, the desktop
# files valid, and `kalova` found on PATH (its prefix moved elsewhere after
# installing) drawing with the assets beside itself, not the build tree's.
#   installed_game_test.sh BUILD_DIR BUILT_KALOVA
set -euo pipefail
build="$1"
built="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
id=com.example.Kalova
for file in bin/kalova share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
            share/icons/hicolor/scalable/apps/$id.svg \
            share/icons/hicolor/{32x32,48x48,64x64,128x128,256x256}/apps/$id.png \
            share/kalova/assets/Images/ChestClose2.svg share/kalova/assets/Pages/privacy.html \
            share/kalova/assets/Sounds/SoundBell.wav share/kalova/assets/Music/Background.wav; do
  [ -s "$work/prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
desktop-file-validate "$work/prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$work/prefix/share/metainfo/$id.metainfo.xml" >/dev/null

mv "$work/prefix" "$work/moved"
# The menu as the program given (a path, or a name looked up on PATH) draws it.
menu() {
  printf 'scene\nscreenshot %s\nquit\n' "$2" |
    env PATH="$work/moved/bin:$PATH" "$1" --driver --headless --prefs "$work/$(basename "$2").db" \
      --seed 1 --now "2026-12-23 10:00:00" 2>/dev/null
}
version="$(env PATH="$work/moved/bin:$PATH" kalova --version)"
[ "$version" = "$("$built" --version)" ] || { echo "the installed kalova says: $version"; exit 1; }
answers="$(menu kalova "$work/installed.png")"
[ "$answers" = $'ok MenuScene\nok\nok' ] || { echo "the installed kalova answered: $answers"; exit 1; }
menu "$built" "$work/built.png" >/dev/null
cmp -s "$work/installed.png" "$work/built.png" || { echo "the installed game draws its menu otherwise"; exit 1; }

# A chest picture changed under the prefix shows on the installed game's menu.
printf '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><rect width="64" height="64" fill="#FF0000"/></svg>' \
  > "$work/moved/share/kalova/assets/Images/ChestClose2.svg"
menu kalova "$work/changed.png" >/dev/null
if cmp -s "$work/changed.png" "$work/built.png"; then
  echo "the installed kalova draws the build tree's pictures, not its own"
  exit 1
fi
echo "installed, moved and run from PATH with its own assets"
