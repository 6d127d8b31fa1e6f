#!/usr/bin/env python3
"""Screenshots of the teacher's class page: three headless game processes on
loopback play the same three matches through the driver, the host opens its
reports dialog and the class page, and Debian's chromium draws the page, in
English or Bahasa Indonesia.
   Usage: scripts/screenshots-class.py BUILD_DIR [OUT_DIR] [en|id]
Writes classroom-class-button-LANG.png (the dialog), classroom-class-page-LANG.png
(the class page) and classroom-report-LANG.png (the last match's page) into
OUT_DIR (docs/screenshots)."""
import os
import subprocess
import sys
import tempfile

from kalova_driver import devices_on_loopback, open_lobby

here = os.path.dirname(os.path.abspath(__file__))


def draw(url, png, size, folder):
    """Debian's chromium draws the page at `url` into `png`."""
    subprocess.run(["chromium", "--headless", "--disable-gpu", "--no-first-run",
                    "--disable-background-networking", "--disable-component-update", "--disable-sync",
                    "--user-data-dir=" + os.path.join(folder, "chromium"), "--no-sandbox",
                    "--hide-scrollbars", "--window-size=" + size, "--screenshot=" + png, url],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)


def main():
    build = sys.argv[1]
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "docs", "screenshots")
    lang = sys.argv[3] if len(sys.argv) > 3 else "en"
    question = "Soal" if lang == "id" else "Question"
    game = os.path.join(build, "app", "kalova")
    with tempfile.TemporaryDirectory() as folder:
        devices = devices_on_loopback(game, ["Ann", "Budi", "Citra"], folder)
        host = devices[0]
        try:
            open_lobby(devices, lang)
            host.ask("type inputMaxScore 2")
            host.ask("tap buttonChange")
            host.ask("tap buttonModeChoice")
            host.ask("tap 3")

            def until_question(n):
                for d in devices:
                    d.ask(f'until text textQuestionNo "{question}: {n}" 10')

            # A child takes a moment to answer; the same moments every run.
            pauses = iter([1.4, 0.6, 2.2, 1.1, 3.0, 0.9, 1.8, 2.6, 0.7, 1.5, 2.1, 1.2, 0.8, 2.4, 1.6, 1.0] * 2)

            def think(device):
                device.ask(f"wait {next(pauses)}")

            # Each match a little different, so the history moves.
            for match in range(3):
                for i, d in enumerate(devices):
                    d.ask(f"tap playerRow{i}/readyButton")
                for d in devices:
                    d.ask("until scene MultiPlayScene 15")
                until_question(1)
                right = int(host.ask("answer").split()[-1])
                for i in [0, 2, 1]:
                    think(devices[i])
                    devices[i].ask("tap button" + "ABCD"[(right + 1) % 4])
                number = 2
                for taker in [1, 2 if match else 0, 1] if match < 2 else [0, 1, 2, 1]:
                    until_question(number)
                    right = int(host.ask("answer").split()[-1])
                    think(devices[taker])
                    devices[taker].ask("tap button" + "ABCD"[right])
                    number += 1
                host.ask("until visible panelFinish 10")
                host.ask("tap buttonCloseFinish")
                for d in devices:
                    d.ask("until scene MultiScene 10")
            host.ask("tap buttonReports")
            host.ask(f"screenshot {out}/classroom-class-button-{lang}.png")
            host.ask("tap buttonClassPage")
            draw(host.ask("url"), f"{out}/classroom-class-page-{lang}.png", "1000,1700", folder)
            host.ask("tap reportRow0")
            draw(host.ask("url"), f"{out}/classroom-report-{lang}.png", "1000,1100", folder)
        finally:
            for d in devices:
                d.quit()


if __name__ == "__main__":
    main()
