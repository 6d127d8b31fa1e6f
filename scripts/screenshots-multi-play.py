#!/usr/bin/env python3
"""Screenshots of the multiplayer match screen: three headless game processes
on loopback play a match through the driver, and one of them is
photographed at a question, at a ranking with players locked out, and at the
finish, in English or Bahasa Indonesia.
   Usage: scripts/screenshots-multi-play.py BUILD_DIR [OUT_DIR] [en|id]"""
import os
import shlex
import socket
import subprocess
import sys
import tempfile


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Device:
    def __init__(self, game, name, address, port, discovery, folder):
        self.name = name
        self.proc = subprocess.Popen(
            [game, "--driver", "--headless", "--live", "--prefs", os.path.join(folder, name + ".db"),
             "--seed", "3", "--now", "2026-12-23 10:00:00", "--address", address, "--port", str(port),
             "--discovery-port", str(discovery), "--discovery-address", "127.255.255.255"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def ask(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline().strip()
        if not answer.startswith("ok"):
            raise RuntimeError(f"{self.name}: {line} -> {answer}")
        return answer[3:]

    def value(self, line):
        words = shlex.split(self.ask(line))
        return words[0] if words else ""

    def tap_answer(self, right):
        index = int(self.ask("answer").split()[-1])
        self.ask("tap button" + "ABCD"[index if right else (index + 1) % 4])

    def quit(self):
        try:
            self.ask("quit")
        except Exception:
            pass
        self.proc.wait(timeout=5)


def open_lobby(devices, lang):
    """Each device names its player and opens the multiplayer screen; the first
    hosts on 127.0.0.2 and the others join it one by one."""
    for i, d in enumerate(devices):
        if lang == "id":
            d.ask("select dropdownLanguage 1")
        d.ask("tap buttonPlayerInfo")
        d.ask(f"type inputUserName {d.name}")
        d.ask("tap buttonMulti")
        d.ask("until scene MultiScene 5")
        if i == 0:
            d.ask("tap buttonCreateHost")
        else:
            d.ask("type ipInput 127.0.0.2")
            d.ask("tap buttonJoinHost")
        for e in devices[: i + 1]:
            e.ask(f"until visible playerRow{i} 10")


def main():
    build = sys.argv[1]
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "docs", "screenshots")
    lang = sys.argv[3] if len(sys.argv) > 3 else "en"
    question = "Soal" if lang == "id" else "Question"
    game = os.path.join(build, "app", "kalova")
    port, discovery = free_port(), free_port()
    with tempfile.TemporaryDirectory() as folder:
        names = ["Ann", "Budi", "Citra"]
        devices = [Device(game, n, f"127.0.0.{i + 2}", port, discovery, folder) for i, n in enumerate(names)]
        try:
            open_lobby(devices, lang)
            host = devices[0]
            host.ask("type inputMaxScore 3")
            host.ask("tap buttonChange")
            host.ask("tap buttonModeChoice")
            host.ask("tap 2")
            for i, d in enumerate(devices):
                d.ask(f"tap playerRow{i}/readyButton")
            for d in devices:
                d.ask("until scene MultiPlayScene 15")
                d.ask(f'until text textQuestionNo "{question}: 1" 10')
            budi = devices[1]
            budi.ask(f"screenshot {out}/multi-play-question-{lang}.png")

            budi.tap_answer(True)
            for d in devices:
                d.ask(f'until text textQuestionNo "{question}: 2" 5')
            budi.ask('until text textMessage "" 3')
            devices[0].tap_answer(False)
            devices[2].tap_answer(False)
            budi.ask('until text rankRow2 "3) Citra [0] X" 3')
            budi.ask(f"screenshot {out}/multi-play-ranking-{lang}.png")

            budi.tap_answer(True)
            budi.ask(f'until text textQuestionNo "{question}: 3" 5')
            devices[2].tap_answer(True)
            budi.ask(f'until text textQuestionNo "{question}: 4" 5')
            budi.tap_answer(True)
            budi.ask("until visible panelFinish 5")
            budi.ask(f"screenshot {out}/multi-play-finish-{lang}.png")
        finally:
            for d in devices:
                d.quit()


if __name__ == "__main__":
    main()
