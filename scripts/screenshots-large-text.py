#!/usr/bin/env python3
"""Screenshots of the largest text size (1.5x), in English and Bahasa Indonesia:
a match's ranking of six (six headless game processes on loopback, one of
each lobby colour; also at 1x) and its host's lobby, the rooms a device
hears, how to play, the progress screen of a month
of sample answers (its page at the top and scrolled to its foot, and the forms
tab) and the multiplayer screen (at the top and scrolled down to the lobby).
   Usage: scripts/screenshots-large-text.py BUILD_DIR [OUT_DIR]"""
import os
import shutil
import subprocess
import sys
import tempfile

from kalova_driver import Device, devices_on_loopback, free_port, loopback, open_lobby

NOW = "2026-12-24 19:00:00"


def ranking(game, out, folder, lang, size, suffix):
    """A match of six, one of each lobby colour; at the largest size also the host's lobby before it starts."""
    devices = devices_on_loopback(game, ["Ann", "Budi", "Citra", "Dewi", "Eko", "Fajar"],
                                  tempfile.mkdtemp(dir=folder), now=NOW)
    try:
        open_lobby(devices, lang, size)
        host = devices[0]
        if size == 2:
            host.ask("key End")  # the page scrolled down to the rows
            host.shot(f"{out}/access-text-largest-lobby-{lang}.png")
        for i, d in enumerate(devices):
            d.ask(f"tap playerRow{i}/readyButton")
        for d in devices:
            d.ask("until scene MultiPlayScene 20")
        host.ask("until visible rankRow0 10")
        host.ask("wait 3")
        host.shot(f"{out}/access-ranking-six{suffix}-{lang}.png")
    finally:
        for d in devices:
            d.quit()


def rooms(game, out, folder, lang):
    """The two rooms a device at the largest size hears."""
    port, discovery = free_port(), free_port()
    names = ["Ann", "Budi", "Citra"]
    devices = [Device(game, n, os.path.join(folder, f"rooms-{n}-{lang}.db"),
                      loopback(f"127.0.0.{i + 2}", port, discovery), now=NOW) for i, n in enumerate(names)]
    try:
        for d in devices[:2]:
            d.start(lang)
            d.name_player()
            d.ask("tap buttonMulti")
            d.ask("until scene MultiScene 5")
            d.ask("tap buttonCreateHost")
        finder = devices[2]
        finder.start(lang, 2)
        finder.ask("tap buttonMulti")
        finder.ask("until scene MultiScene 5")
        finder.ask("tap buttonFind")
        finder.ask("until visible roomRow1 10")
        finder.ask("key End")
        finder.shot(f"{out}/access-text-largest-rooms-{lang}.png")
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
            rooms(game, out, folder, lang)

            d = Device(game, "howto", os.path.join(folder, f"howto-{lang}.db"), now=NOW)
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
            d = Device(game, "progress", profile, now=NOW)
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

            d = Device(game, "multi", os.path.join(folder, f"multi-{lang}.db"), now=NOW)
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
