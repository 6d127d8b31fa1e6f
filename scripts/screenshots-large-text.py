#!/usr/bin/env python3
"""Screenshots of the largest text size (1.5x), in English and Bahasa Indonesia:
a match's ranking of six (six headless game processes on loopback, one of
each lobby colour; also at 1x), how to play, the progress screen of a month
of sample answers (its page at the top and scrolled to its foot, and the forms
tab) and the multiplayer screen (at the top and scrolled down to the lobby).
   Usage: scripts/screenshots-large-text.py BUILD_DIR [OUT_DIR]"""
import os
import shlex
import shutil
import socket
import subprocess
import sys
import tempfile

NOW = "2026-12-24 19:00:00"


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Device:
    def __init__(self, game, name, profile, extra=()):
        self.name = name
        self.proc = subprocess.Popen(
            [game, "--driver", "--headless", "--prefs", profile, "--seed", "3", "--now", NOW, *extra],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def ask(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline().strip()
        if not answer.startswith("ok"):
            raise RuntimeError(f"{self.name}: {line} -> {answer}")
        return answer[3:]

    def start(self, lang, size):
        """The language and the text size, picked on the menu as a player would; screens built after use them."""
        if lang == "id":
            self.ask("select dropdownLanguage 1")
        self.ask(f"set-pref-int TextSize {size}")

    def quit(self):
        try:
            self.ask("quit")
        except Exception:
            pass
        self.proc.wait(timeout=5)


def ranking(game, out, folder, lang, size, suffix):
    port, discovery = free_port(), free_port()
    names = ["Ann", "Budi", "Citra", "Dewi", "Eko", "Fajar"]
    devices = []
    try:
        for i, name in enumerate(names):
            d = Device(game, name, os.path.join(folder, f"{name}-{lang}-{size}.db"),
                       ["--live", "--address", f"127.0.0.{i + 2}", "--port", str(port), "--discovery-port",
                        str(discovery), "--discovery-address", "127.255.255.255"])
            devices.append(d)
            d.start(lang, size)
            d.ask("tap buttonPlayerInfo")
            d.ask(f"type inputUserName {name}")
            d.ask("tap buttonMulti")
            d.ask("until scene MultiScene 5")
            if i == 0:
                d.ask("tap buttonCreateHost")
            else:
                d.ask("type ipInput 127.0.0.2")
                d.ask("tap buttonJoinHost")
            d.ask(f"until visible playerRow{i} 10")  # its own row, on its own page of the list
        for i, d in enumerate(devices):
            d.ask(f"tap playerRow{i}/readyButton")
        for d in devices:
            d.ask("until scene MultiPlayScene 20")
        host = devices[0]
        host.ask("until visible rankRow0 10")
        host.ask("wait 3")
        host.ask(f"screenshot {out}/access-ranking-six{suffix}-{lang}.png")
    finally:
        for d in devices:
            d.quit()


def main():
    build = sys.argv[1]
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "docs", "screenshots"))
    game = os.path.join(build, "app", "kalova")
    with tempfile.TemporaryDirectory() as folder:
        sample = os.path.join(folder, "sample.db")
        subprocess.run([os.path.join(build, "tools", "sample_profile"), sample, "--now", "2026-12-24 18:00:00"],
                       check=True, stdout=subprocess.DEVNULL)
        for lang in ("en", "id"):
            ranking(game, out, folder, lang, 2, "-largest")
            ranking(game, out, folder, lang, 0, "")

            d = Device(game, "howto", os.path.join(folder, f"howto-{lang}.db"))
            try:
                d.start(lang, 2)
                d.ask("tap buttonHowToPlay")
                d.ask("advance 0.5")
                d.ask(f"screenshot {out}/access-text-largest-howto-{lang}.png")
                d.ask("tap buttonTopicModes")
                d.ask(f"screenshot {out}/access-text-largest-howto-modes-{lang}.png")
            finally:
                d.quit()

            profile = os.path.join(folder, f"progress-{lang}.db")
            shutil.copy(sample, profile)
            d = Device(game, "progress", profile)
            try:
                d.start(lang, 2)
                d.ask("tap buttonProgress")
                d.ask("advance 10")
                d.ask(f"screenshot {out}/access-text-largest-progress-{lang}.png")
                d.ask("key End")
                d.ask(f"screenshot {out}/access-text-largest-progress-foot-{lang}.png")
                d.ask("tap buttonTabForms")
                d.ask(f"screenshot {out}/access-text-largest-progress-forms-{lang}.png")
            finally:
                d.quit()

            d = Device(game, "multi", os.path.join(folder, f"multi-{lang}.db"))
            try:
                d.start(lang, 2)
                d.ask("tap buttonMulti")
                d.ask("advance 0.5")
                d.ask(f"screenshot {out}/access-text-largest-multi-{lang}.png")
                d.ask("key End")
                d.ask(f"screenshot {out}/access-text-largest-multi-lobby-{lang}.png")
            finally:
                d.quit()
    print("screenshots written to", out)


if __name__ == "__main__":
    main()
