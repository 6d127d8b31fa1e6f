#!/usr/bin/env bash
# Runs every benchmark and prints its figures. Usage: bench/run.sh BUILD_DIR
set -euo pipefail
build="${1:?build folder}"
b="$build/bench"
echo "== main menu start-up, memory and idle CPU against bare SDL2 + SDL2_ttf (virtual display) =="
echo "   method: game and floor runs interleaved, fresh profile each game run; start = fork to the first"
echo "   non-black pixels of the window seen by an X client (black root: -br); memory = VmHWM after 2 s + idle;"
echo "   CPU = all threads' scheduler nanoseconds over the idle time, nothing looking at the game;"
echo "   then the last pair's resident kB by file (/proc/PID/smaps): what each library adds."
echo "   Pinned to two cores the figures are steadier: KALOVA_BENCH_CORES=13,14 bench/run.sh BUILD_DIR"
cores=(); [ -n "${KALOVA_BENCH_CORES:-}" ] && cores=(taskset -c "$KALOVA_BENCH_CORES")
"${cores[@]}" xvfb-run -a -s "-br -screen 0 1080x1920x24" "$b/startup_bench" "$build/app/kalova" "$b/menu_floor" 9 10
echo "== CPU left alone: the main menu and the drain screen drawn every step, against bare SDL2 floors =="
echo "   method: game (menu: the player's program; drain: through --driver --live, one wait, and the player's"
echo "   program reached with Tab and Return pressed in its window by xdotool, seen draining from its pixels) and floor runs"
echo "   (menu_floor idling in SDL_WaitEventTimeout; drawing a number 50 times a second between the same waits, and"
echo "   17 times a second, as often as the menu's props move)"
echo "   interleaved, the order turning each round, fresh profile each game run; each observed from outside at a"
echo "   random 1-20 s after its screen is up: all threads' scheduler nanoseconds and voluntary switches over 10 s"
"${cores[@]}" xvfb-run -a -s "-screen 0 720x1280x24" "$b/idle_cpu_bench" "$build/app/kalova" "$b/menu_floor" 5 10
echo "== the drain screen in the player's program against the floor drawing as often, measured at the same moment =="
echo "   method: bench/paired-drain.sh: both at once, each on a virtual display of its own and pinned to one of two cores"
echo "   (swapped every round), the game reached with keys in its window; all threads' scheduler nanoseconds over 8 s"
"$(dirname "$0")/paired-drain.sh" "$b/menu_floor" "$build/app/kalova" 8 8
echo "== CPU of screens in a real window: menu, draining play screen, still screens =="
xvfb-run -a -s "-screen 0 720x1280x24" "$b/screen_cpu_bench" "$build/app/kalova" 3 10
echo "== right answer to its announcement drawn on six real windows (10 matches), unpinned, no load =="
echo "   method: six game processes, each a real window under --driver --live on one virtual display; a client taps"
echo "   the right option at a random 0-50 ms moment; a device's time is taken when its answer to"
echo "   'until drawn textMessage \"NAME Correct!\"' reaches the bench; the winning point, whose frame also opens the"
echo "   finish dialog over the whole window, is given apart"
xvfb-run -a -s "-screen 0 720x1280x24" "$b/match_soak" "$build/app/kalova" 10 3 --windows
two=${KALOVA_BENCH_CORES:-0,1}
echo "== the same on two cores ($two) under load: the soak, its display and stress-ng --cpu 2 all pinned there =="
if command -v stress-ng >/dev/null; then
  taskset -c "$two" stress-ng --cpu 2 --timeout 3600 --quiet &
  load=$!
  taskset -c "$two" xvfb-run -a -s "-screen 0 720x1280x24" "$b/match_soak" "$build/app/kalova" 5 3 --windows || true
  kill "$load"
  wait "$load" || true
else
  echo "stress-ng is not installed (scripts/setup.sh installs it): skipped"
fi
echo "== the same two cores without the load =="
taskset -c "$two" xvfb-run -a -s "-screen 0 720x1280x24" "$b/match_soak" "$build/app/kalova" 5 3 --windows || true
echo "== classroom on a real network: 21 devices in network namespaces, the bridge dropping 5% each way =="
echo "   method: as the soak above, headless devices, each in a namespace of its own with a veth link to one bridge"
if [ "$(id -u)" = 0 ]; then
  "$b/match_soak" "$build/app/kalova" 5 3 21 --netns 5 || true
else
  echo "network namespaces need root: skipped"
fi
echo "== frames (the last line: the menu left alone as the loop runs it, loop thread CPU per second of game time) =="
xvfb-run -a -s "-screen 0 720x1280x24" "$b/menu_frames" 3000
echo "== decorations =="
xvfb-run -a -s "-screen 0 720x1280x24" "$b/decor_bench" 10
echo "== answer log and progress screen (200,000 answers) =="
xvfb-run -a -s "-screen 0 720x1280x24" "$b/progress_bench" 600
echo "== preference store and answers =="
"$b/prefs_write"
echo "== the profile across processes: kill and concurrency soaks, another copy's changes =="
"$(dirname "$0")/profile-soak.sh" "$build" 300 100
echo "== questions =="
"$b/question_rate"
echo "== questions read aloud =="
"$b/speech_bench" 300
if [ -x "$b/net_round_trip" ]; then
  echo "== network =="
  "$b/net_round_trip"
fi
echo "== browsers: 30 pages of the system chromium and 5 game devices in one match =="
node "$(dirname "$0")/browser/classroom.mjs" "$build/app/kalova" 2 10 || echo "(skipped: chromium or playwright-core missing)"
echo "== lobby traffic and capacity (game processes on loopback) =="
"$b/lobby_bench" "$build/app/kalova" 10
echo "== multiplayer soak (100 matches of six bots; about 20 minutes) =="
"$b/match_soak" "$build/app/kalova" 100 3
