#!/usr/bin/env bash
# Screenshots of the progress screen and the report, in English and in
# Bahasa Indonesia, from a profile with a month of varied answers made by
# tools/sample_profile (fixed seed and clock, so the pictures change only
# when the game does):
#
#   scripts/screenshots-progress.sh [build-dir]
#
# Writes docs/screenshots/progress-*-<lang>.png, players-*-<lang>.png (the menu
# with three players among them),
# menu-goal*-<lang>.png, and report-<lang>.png when
# Debian's chromium is installed.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
binary=$build/app/kalova
out=$root/docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
now="2026-12-24 19:00:00"

say() {
    local reply
    printf '%s\n' "$1" >&"${GAME[1]}"
    IFS= read -r reply <&"${GAME[0]}" || { echo "the game ended at: $1" >&2; exit 1; }
    case $reply in
        ok | "ok "*) ;;
        *) echo "$1: $reply" >&2; exit 1 ;;
    esac
}
shot() { say "screenshot $out/$1-$lang.png"; }

"$build/tools/sample_profile" "$work/profile.db" --now "2026-12-24 18:00:00" >/dev/null

for lang in en id; do
    cp "$work/profile.db" "$work/$lang.db"
    coproc GAME { "$binary" --driver --headless --prefs "$work/$lang.db" --seed 3 --now "$now" 2>/dev/null; }
    [[ $lang == id ]] && say "select dropdownLanguage 1"
    # Who is playing, with two more children on the device, and the daily goal.
    say "add-player Budi"
    say "add-player Citra"
    say "advance 1"
    shot menu-goal-line
    shot players-menu
    say "tap buttonPlayers"
    shot players-chooser
    say "tap buttonNewPlayer"
    say "type inputNewPlayer Dewi"
    say "advance 0.5"
    shot players-new
    say "tap buttonPlayers"
    say "tap buttonPlayer0"
    say "advance 0.5"
    say "tap buttonGoal"
    shot menu-goal
    say "tap buttonCloseGoal"
    say "tap buttonProgress"
    say "advance 10"
    shot progress-overview
    say "tap buttonTabForms"
    shot progress-forms
    say "tap formCell9"
    shot progress-form
    say "tap buttonCloseFormInfo"
    say "tap buttonTabOverview"
    say "tap buttonPracticeWeak"
    shot progress-practice-mode
    say "tap buttonPracticeInput"
    say "advance 3.1"
    shot progress-practice-play
    say quit
    wait "$GAME_PID" 2>/dev/null || true

    if command -v chromium >/dev/null; then
        "$binary" --prefs "$work/$lang.db" --now "$now" --export-report "$work/report-$lang.html" --lang "$lang"
        sandbox=()
        [[ $(id -u) == 0 ]] && sandbox=(--no-sandbox)
        chromium --headless --disable-gpu --no-first-run --disable-background-networking \
            --disable-component-update --disable-sync --user-data-dir="$work/chromium-$lang" "${sandbox[@]}" \
            --hide-scrollbars --window-size=900,1500 --screenshot="$out/report-$lang.png" \
            "file://$work/report-$lang.html" >/dev/null 2>&1
    fi
done
echo "screenshots written to $out"
