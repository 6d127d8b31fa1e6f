#!/usr/bin/env bash
# What a start prints on the terminal it was started from, with the menu in a
# real window: nothing when nothing is wrong; a machine whose sound cannot
# open gets one plain sentence and none of ALSA's own lines; --verbose gives
# the whole debug log back. And the window's class is the one the desktop
# entry names, so the desktop gives the window the game's name and icon.
#   quiet_start_test.sh KALOVA DESKTOP_ENTRY
set -euo pipefail
kalova="$1"
entry="$2"
work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n 1 "$work/display")"
fi
# An ALSA whose configuration names no device fails the same way on every
# machine, sound card or not.
: > "$work/no-devices.conf"
network=(--address 127.0.0.1 --discovery-address 127.255.255.255)

fail() { echo "$1"; echo "--- standard error:"; cat "$2"; exit 1; }

# A sound device that opens: the menu drawn in a window, then quit through the
# driver once the first frame (after which the sound opens) is on screen.
nothing_wrong() {
  local err="$work/nothing.err"
  coproc GAME { SDL_AUDIODRIVER=dummy exec "$kalova" --driver --live --prefs "$work/nothing.db" "${network[@]}" 2>"$err"; }
  local answer="" drawn=0
  for _ in $(seq 300); do
    echo frames >&"${GAME[1]}"
    read -r -t 30 answer <&"${GAME[0]}" || break
    [ "$answer" = "ok 0" ] || { drawn=1; break; }
    sleep 0.1
  done
  local window class wanted
  window="$(xwininfo -root -tree | awk '/"Kalova"/ { print $1; exit }')"
  class="$(xprop -id "$window" WM_CLASS 2>/dev/null || true)"
  echo quit >&"${GAME[1]}"
  wait "$GAME_PID" || true
  [ "$drawn" = 1 ] || fail "the menu was never drawn (last answer: $answer)" "$err"
  [ ! -s "$err" ] || fail "a start with nothing wrong printed something" "$err"
  wanted="$(sed -n 's/^StartupWMClass=//p' "$entry")"
  [ -n "$wanted" ] || fail "the desktop entry names no StartupWMClass" "$err"
  [ "$class" = "WM_CLASS(STRING) = \"$wanted\", \"$wanted\"" ] || fail "the window's class is: $class" "$err"
}

# As a player starts it (no driver): waits until the sentence about the sound
# is out, the last thing a start prints, then ends the game.
silent_machine() {
  local err="$1"
  shift
  SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH="$work/no-devices.conf" "$kalova" "$@" --prefs "$work/silent.db" \
    "${network[@]}" 2>"$err" &
  local pid=$!
  for _ in $(seq 600); do
    grep -q "^kalova: " "$err" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

nothing_wrong

silent_machine "$work/quiet.err"
[ "$(wc -l < "$work/quiet.err")" = 1 ] || fail "a machine without sound should get one line" "$work/quiet.err"
grep -qx "kalova: No sound device could be opened, so the game plays without sound." "$work/quiet.err" ||
  fail "the one line is not the sentence about the sound" "$work/quiet.err"

silent_machine "$work/verbose.err" --verbose
for line in "^Renderer: " "^Rewarded video: loading for ad unit " "^No sound device (SDL's alsa driver lists no output device)" \
            "^kalova: No sound device could be opened"; do
  grep -q "$line" "$work/verbose.err" || fail "--verbose left out a line like: $line" "$work/verbose.err"
done
echo "quiet on the menu; one sentence without sound; --verbose gives the debug log"
