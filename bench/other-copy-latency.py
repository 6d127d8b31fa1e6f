#!/usr/bin/env python3
"""How soon a second copy of the game draws what the first changed.

Two copies play live on one fresh profile, headless (their loops run in real
time, as a player's do). The second copy is first asked to report when its
menu draws the new coins (the driver checks after every frame it draws, and
the question itself reaches the loop before the change, so the looking does
not wake the loop at the moment that matters); then, at a random moment 0.3
to 1.8 s later (the idle loop anywhere in its sleep), the first copy stores
new coins. The time is taken from outside, from the moment that write
returned to the moment the second copy answers.

    bench/other-copy-latency.py build/app/kalova [TRIALS=40]
"""
import random
import subprocess
import sys
import tempfile
import time


def start(game, prefs, seed):
    return subprocess.Popen([game, "--driver", "--live", "--headless", "--prefs", prefs, "--seed", seed],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)


def send(copy, line):
    copy.stdin.write(line + "\n")
    copy.stdin.flush()
    return copy.stdout.readline().strip()


def main():
    game = sys.argv[1]
    trials = int(sys.argv[2]) if len(sys.argv) > 2 else 40
    with tempfile.TemporaryDirectory() as folder:
        prefs = folder + "/prefs.db"
        first, second = start(game, prefs, "3"), start(game, prefs, "4")
        send(second, "until drawn textUserCoin 0 5")
        seconds = []
        for n in range(1, trials + 1):
            coins = n * 7
            second.stdin.write("until drawn textUserCoin %d 10\n" % coins)
            second.stdin.flush()
            time.sleep(random.uniform(0.3, 1.8))
            if send(first, "set-pref-int userCoin %d" % coins) != "ok":
                sys.exit("the first copy refused a write")
            t0 = time.monotonic()
            answer = second.stdout.readline().strip()
            seconds.append(time.monotonic() - t0)
            if answer != "ok":
                sys.exit("the second copy never drew it: " + answer)
        for copy in (first, second):
            send(copy, "quit")
            copy.wait()
    seconds.sort()
    pick = lambda q: seconds[min(len(seconds) - 1, int(q * len(seconds)))] * 1000
    print("another copy's change drawn after: p50 %.0f ms, p90 %.0f ms, max %.0f ms (%d trials)"
          % (pick(0.5), pick(0.9), seconds[-1] * 1000, len(seconds)))


main()
