#!/usr/bin/env python3
# Takes the single-player screenshots headless through the driver:
#   scripts/screenshots-single.py [path/to/kalova]
# A small profile is stored first so the screens show real figures.
import os, subprocess, sys, tempfile

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
here = os.path.join(root, "docs", "screenshots")
binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build", "app", "kalova")
prefs = os.path.join(tempfile.mkdtemp(), "shots.db")
game = subprocess.Popen([binary, "--driver", "--headless", "--prefs", prefs, "--seed", "1"],
                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

def do(line):
    game.stdin.write(line + "\n")
    game.stdin.flush()
    answer = game.stdout.readline().strip()
    if not answer.startswith("ok"):
        sys.exit(f"{line}: {answer}")
    return answer[3:]

def shot(name):
    do("screenshot " + os.path.join(here, f"single-{name}.png"))

def answer_right(mode):
    typed, option = do("answer").split()
    if mode in (1, 4):
        for digit in typed:
            do("key " + digit)
        do("key Return")
    else:
        buttons = {2: ["buttonTrue", "buttonFalse"], 3: ["buttonBigger", "buttonEqual", "buttonSmaller"]}
        do("tap " + buttons.get(mode, ["buttonA", "buttonB", "buttonC", "buttonD"])[int(option)])

for key, value in [("scoreChoice_0", 97000), ("scoreChoice_1", 95400), ("scoreChoice_2", 91200),
                   ("scoreInput_0", 88000), ("scoreTrueFalse_0", 99100), ("userCoin", 250)]:
    do(f"set-pref-int {key} {value}")
do("set-pref-string userName Ann")

modes = ["choice", "input", "truefalse", "bigger", "memorize"]
buttons = ["buttonModeChoice", "buttonModeInput", "buttonModeTrueFalse", "buttonModeBiggerSmaller",
           "buttonModeMemorize"]
do("tap buttonSingle")
shot("mode")
do("tap buttonRankInfo"); shot("rank"); do("tap buttonCloseRankInfo")
do("tap buttonPlayerInfo"); shot("name"); do("tap buttonClosePlayerInfo")
for mode, name in enumerate(modes):
    do("tap " + buttons[mode])
    shot("level-" + name)
    do("tap 3")
    if mode == 0:
        do("advance 0.5"); shot("countdown")
    do("advance 4")
    if mode == 1:
        do("key 1"); do("key 2")
    shot("play-" + name)
    do("key Escape")
    if mode == 4:
        shot("paused")
    do("tap buttonPausedYes")
    do("key Escape")

# A completed run, then one that runs out of time.
do("tap buttonModeChoice"); do("tap 2"); do("advance 3")
for _ in range(10):
    do("advance 2.2")
    answer_right(0)
shot("finish")
do("tap buttonCloseFinish")
do("set-pref-int userCoin 40")
do("tap 2"); do("advance 1004")
shot("gameover")
do("tap buttonGameOverExtend1")
shot("warning")
do("quit")
game.wait()
