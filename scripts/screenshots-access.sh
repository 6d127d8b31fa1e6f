#!/usr/bin/env bash
# Screenshots of the ways to play that open the game to more children, in
# English and Bahasa Indonesia: the options dialog, a calm run's finish and
# level list, the two larger text sizes, the shapes beside the colours, the
# keyboard's focus ring, and the answer screens as players with each of the
# three common colour-vision deficiencies see them.
#
#   scripts/screenshots-access.sh [path/to/kalova] [path/to/kalova_colour_vision_sim]
#
# Writes docs/screenshots/access-*.png. Fixed seed and clock, a fresh profile a language.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
binary=${1:-$root/build/app/kalova}
vision=${2:-$root/build/tools/kalova_colour_vision_sim}
out=$root/docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# shellcheck source=driver-say.sh
source "$root/scripts/driver-say.sh"

shot() { say "screenshot $out/access-$1-$lang.png"; }

# Answers the open multiple-choice question right ($1 "right") or wrong.
choose() {
    say answer
    local option=${value#* }
    [[ ${1:-right} == wrong ]] && option=$(((option + 1) % 4))
    local buttons=(buttonA buttonB buttonC buttonD)
    say "tap ${buttons[option]}"
}

# Back to the main menu from any screen: leaves a run through its pause dialog.
to_menu() {
    local i
    for i in 1 2 3 4 5 6; do
        say scene
        [[ $value == MenuScene ]] && return
        say "key Escape"
        say "count panelPaused"
        [[ $value == 1 ]] && say "tap buttonPausedYes"
    done
    echo "never got back to the menu" >&2
    exit 1
}

for lang in en id; do
    coproc GAME { "$binary" --driver --headless --prefs "$work/$lang.db" --seed 5 --now "2026-12-24 09:00:00" 2>/dev/null; }
    say "set-pref-string Language $lang"
    say "set-pref-string userName Ana"
    say "scene" # the menu, rebuilt in the language
    say 'select dropdownLanguage '"$([[ $lang == id ]] && echo 1 || echo 0)"

    # The options dialog, and the keyboard's ring on its first switch.
    say "tap buttonMoreOptions"
    shot options
    say "key Tab"
    say "key Tab"
    shot focus-ring
    say "key Escape"

    # Shapes: the answers, a right answer's tick and a wrong one's cross.
    say "tap buttonSingle"
    say "tap buttonModeChoice"
    say "tap 2"
    say "advance 3.2"
    shot shapes-play
    "$vision" "$out/access-shapes-play-$lang.png" "$out/access-vision-play-$lang"
    choose wrong
    shot shapes-wrong
    say "advance 0.6"
    choose
    shot shapes-right
    to_menu

    # The duel's players by shape as well as colour.
    say "tap buttonDuel"
    say "tap buttonModeChoice"
    say "tap 0"
    say "advance 3.2"
    shot shapes-duel
    "$vision" "$out/access-shapes-duel-$lang.png" "$out/access-vision-duel-$lang"
    to_menu

    # A calm run: a miss on the fourth question, then its finish and the level list.
    say "set-pref-int CalmMode 1"
    say "tap buttonSingle"
    say "tap buttonModeChoice"
    say "tap 2"
    say "advance 3.2"
    shot calm-play
    for q in 1 2 3 4 5 6 7 8 9 10; do
        ((q == 4)) && { choose wrong; say "advance 30"; }
        choose
        say "advance 0.6"
    done
    shot calm-finish
    say "tap buttonCloseFinish"
    shot calm-level
    to_menu
    say "set-pref-int CalmMode 0"

    # The larger text sizes.
    for size in 1 2; do
        name=$([[ $size == 1 ]] && echo large || echo largest)
        say "set-pref-int TextSize $size"
        say "tap buttonSingle"
        to_menu # a menu built at the new size
        shot "text-$name-menu"
        say "tap buttonSingle"
        say "tap buttonModeTrueFalse"
        say "tap 1"
        say "advance 3.2"
        shot "text-$name-play"
        to_menu
    done
    say quit
    wait "$GAME_PID" 2>/dev/null || true
done
echo "screenshots in $out"
