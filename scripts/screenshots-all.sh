#!/usr/bin/env bash
# Takes a headless screenshot of every screen of the game, and of the dialogs
# on them, in English and in Bahasa Indonesia, by driving the program:
#
#   scripts/screenshots-all.sh [path/to/kalova]
#
# Writes docs/screenshots/<screen>-en.png and <screen>-id.png. Each language
# is one run of the program on a fresh profile with a few stored figures, a
# fixed seed and a fixed clock, so the pictures change only when the game does.
# The multiplayer screens are taken when the program has them.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
binary=${1:-$root/build/app/kalova}
out=$root/docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# shellcheck source=driver-say.sh
source "$root/scripts/driver-say.sh"

shot() { say "screenshot $out/$1-$lang.png"; }

# Props drift in from the edges; give a screen a few seconds so some are on it.
settle() { say "advance ${1:-20}"; }

# The buttons of each question mode's answers, by option number.
options_of() {
    case $1 in
        0) echo "buttonA buttonB buttonC buttonD" ;;
        2) echo "buttonTrue buttonFalse" ;;
        3) echo "buttonBigger buttonEqual buttonSmaller" ;;
    esac
}

# Answers the open question right, or wrong when $3 is "wrong", on one half
# of the screen ($2: "" or "_2"); typed modes use the keypad.
answer() {
    local mode=$1 half=$2 how=${3:-right}
    say answer
    local typed=${value% *} option=${value#* }
    if [[ $mode == 1 || $mode == 4 ]]; then
        [[ $how == wrong ]] && typed=$((typed + 1))
        local i
        for ((i = 0; i < ${#typed}; i++)); do
            local d=${typed:i:1}
            [[ $d == - ]] && continue
            say "tap key$d$half"
        done
        say "tap keySubmit$half"
    else
        local -a buttons
        read -r -a buttons <<<"$(options_of "$mode")"
        [[ $how == wrong ]] && option=$(((option + 1) % ${#buttons[@]}))
        say "tap ${buttons[option]}$half"
    fi
}

modes=(choice input truefalse bigger memorize)
mode_buttons=(buttonModeChoice buttonModeInput buttonModeTrueFalse buttonModeBiggerSmaller buttonModeMemorize)

menu_screens() {
    settle 20
    shot menu
    say "tap dropdownLanguage"
    shot menu-language
    say 'tap "dropdownLanguage List"'
    say "tap buttonChestCommon"
    shot menu-chest
    say "tap buttonOpenChest"
    shot menu-chest-open
    say "tap buttonCloseChestOpen"
    say "advance 0.1"
    say "tap buttonChestCommon"
    shot menu-chest-wait
    say "tap buttonCloseInfo"
    say "tap buttonChestGolden"
    say "tap buttonOpenVideo"
    settle 2
    shot menu-video
    settle 4
    say "tap buttonCloseChestOpen"
    say "tap buttonPlayerInfo"
    shot menu-name
    say "tap buttonClosePlayerInfo"
    say "tap buttonLinks"
    shot menu-links
    say "tap buttonCloseLinks"
    say "tap buttonLeaderboard"
    shot menu-leaderboard
    say "tap buttonCloseLeaderboard"
    say "key Escape"
    shot menu-quit
    say "tap buttonQuitNo"
}

single_screens() {
    say "tap buttonSingle"
    settle
    shot single-mode
    say "tap buttonRankInfo"
    shot single-rank
    say "tap buttonCloseRankInfo"
    say "tap buttonPlayerInfo"
    shot single-name
    say "tap buttonClosePlayerInfo"
    local mode
    for mode in 0 1 2 3 4; do
        say "tap ${mode_buttons[mode]}"
        settle
        shot "single-level-${modes[mode]}"
        say "tap 3"
        if ((mode == 0)); then
            say "advance 0.5"
            shot single-countdown
        fi
        say "advance 4"
        if ((mode == 1)); then
            say "key 1"
            say "key 2"
        fi
        shot "single-play-${modes[mode]}"
        if ((mode == 0)); then
            answer 0 "" wrong
            shot single-wrong
            say "advance 1"
            answer 0 ""
            shot single-right
        fi
        say "key Escape"
        ((mode == 4)) && shot single-paused
        say "tap buttonPausedYes"
        say "key Escape"
    done

    # A completed run, then one that runs out of time with too few coins to go on.
    say "tap buttonModeChoice"
    say "tap 2"
    say "advance 3"
    local i
    for i in 1 2 3 4 5 6 7 8 9 10; do
        say "advance 2.2"
        answer 0 ""
    done
    shot single-finish
    say "tap buttonCloseFinish"
    say "set-pref-int userCoin 40"
    say "tap 2"
    say "advance 1004"
    shot single-gameover
    say "tap buttonGameOverExtend1"
    shot single-warning
    say "tap buttonCloseInfo"
    say "tap buttonGameOverQuit"
    say "set-pref-int userCoin 250"
    say "key Escape"
    say "key Escape"
}

duel_screens() {
    say "tap buttonDuel"
    settle
    shot duel-setup
    say "tap buttonChange"
    shot duel-names
    say "tap buttonCloseChangeName"
    say "tap buttonHistory"
    settle
    shot duel-history
    say "tap buttonBack"
    local mode
    for mode in 0 1 2 3 4; do
        say "tap ${mode_buttons[mode]}"
        if ((mode == 0)); then
            settle
            shot duel-level
            say "tap 3/buttonLocked"
            shot duel-locked
            say "tap buttonCloseLocked"
        fi
        say "tap 0"
        if ((mode == 0)); then
            say "advance 0.5"
            shot duel-countdown
        fi
        say "advance 3.1"
        shot "duel-play-${modes[mode]}"
        if ((mode == 0)); then
            answer 0 ""
            answer 0 _2 wrong
            shot duel-feedback
            local i
            for i in 2 3 4 5 6 7 8 9 10; do answer 0 ""; done
            shot duel-finish
            say "tap buttonFinishQuit"
        else
            say "key Escape"
            ((mode == 1)) && shot duel-paused
            say "tap buttonPausedYes"
        fi
    done
    say "tap buttonBack"
}

multi_screens() {
    say "tap buttonMulti"
    say scene
    if [[ $value == MultiScene ]]; then
        settle
        shot multi-lobby
        say "key Escape"
    fi
    say scene
    [[ $value == MenuScene ]] || { echo "the multiplayer screen did not lead back to the menu" >&2; exit 1; }
}

howto_screens() {
    say "tap buttonHowToPlay"
    settle
    shot howto-play
    say "tap buttonTopicModes"
    shot howto-modes
    say "tap buttonTopicScore"
    shot howto-score
    say "tap buttonTopicKeys"
    shot howto-keys
    say "key Escape"
}

# Names as players type them, on the duel's setup screen (its header shows the
# profile's name, its card the two players'): markup shown as typed, right-to-left
# names in their own order, emoji in colour and Chinese letters from a fallback face.
names_screens() {
    local kind user one two
    for kind in markup rtl emoji; do
        case $kind in
            markup) user='<size=+50>Bob<br>x' one='<u>Maya</u>' two='a<sprite=1>b' ;;
            rtl) user='محمد علي' one='שרה כהן' two='Rafi رافي 7' ;;
            emoji) user='Mia 😀🎉' one='李小龙 🐉' two='🐱 Kit' ;;
        esac
        say "set-pref-string userName \"$user\""
        say "set-pref-string player_1 \"$one\""
        say "set-pref-string player_2 \"$two\""
        say "tap buttonDuel"
        settle
        shot "names-$kind"
        say "key Escape"
    done
    say "set-pref-string userName Ann"
    say "set-pref-string player_1 Maya"
    say "set-pref-string player_2 Rafi"
}

for lang in en id; do
    coproc GAME { "$binary" --driver --headless --prefs "$work/$lang.db" --seed 3 --now "2026-12-23 10:00:00" 2>/dev/null; }
    say "set-pref-string userName Ann"
    say "set-pref-int userCoin 250"
    for entry in scoreChoice_0=97000 scoreChoice_1=95400 scoreChoice_2=91200 scoreInput_0=88000 scoreTrueFalse_0=99100; do
        say "set-pref-int ${entry%=*} ${entry#*=}"
    done
    say "set-pref-string player_1 Maya"
    say "set-pref-string player_2 Rafi"
    say 'set-pref-string duelHistory_0 "[23/12/2026 09:05]<br>Maya vs Rafi (2 : 1)"'
    say 'set-pref-string duelHistory_1 "[22/12/2026 08:40]<br>Maya vs Rafi (0 : 1)"'
    say 'set-pref-string duelHistory_2 "[21/12/2026 02:15]<br>Maya vs Rafi (1 : 0)"'
    # The stored profile shows once the menu is built again.
    say "tap buttonSingle"
    say "key Escape"
    [[ $lang == id ]] && say "select dropdownLanguage 1"
    menu_screens
    single_screens
    duel_screens
    multi_screens
    howto_screens
    names_screens
    say quit
    wait "$GAME_PID" 2>/dev/null || true
done
echo "screenshots written to $out"
