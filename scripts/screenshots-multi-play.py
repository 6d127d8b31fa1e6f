#!/usr/bin/env python3
"""Screenshots of the multiplayer match screen: three headless game processes
on loopback play a match through the driver, and one of them is
photographed at a question, at a ranking with players locked out, and at the
finish, in English or Bahasa Indonesia.
   Usage: scripts/screenshots-multi-play.py BUILD_DIR [OUT_DIR] [en|id]"""
import os
import sys
import tempfile

from kalova_driver import devices_on_loopback, open_lobby


def main():
    build = sys.argv[1]
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "docs", "screenshots")
    lang = sys.argv[3] if len(sys.argv) > 3 else "en"
    question = "Soal" if lang == "id" else "Question"
    game = os.path.join(build, "app", "kalova")
    with tempfile.TemporaryDirectory() as folder:
        devices = devices_on_loopback(game, ["Ann", "Budi", "Citra"], folder)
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

            # Only the host knows the right option; a player who answers is locked out of asking it too.
            budi.tap_option(host.right_option())
            for d in devices:
                d.ask(f'until text textQuestionNo "{question}: 2" 5')
            budi.ask('until text textMessage "" 3')
            wrong = host.right_option() + 1
            host.tap_option(wrong)
            devices[2].tap_option(wrong)
            budi.ask('until text rankRow2 "3) Citra [0] X" 3')
            budi.ask(f"screenshot {out}/multi-play-ranking-{lang}.png")

            budi.tap_option(wrong - 1)
            budi.ask(f'until text textQuestionNo "{question}: 3" 5')
            devices[2].tap_option(host.right_option())
            budi.ask(f'until text textQuestionNo "{question}: 4" 5')
            budi.tap_option(host.right_option())
            budi.ask("until visible panelFinish 5")
            budi.ask(f"screenshot {out}/multi-play-finish-{lang}.png")
        finally:
            for d in devices:
                d.quit()


if __name__ == "__main__":
    main()
