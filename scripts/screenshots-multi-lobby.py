#!/usr/bin/env python3
"""Screenshots of the multiplayer screen: the lobby's main menu, connecting, a
lobby of three players seen by the host and by a client, the countdown, and
the match settings (mode, levels, the unlock dialog). Three game processes
meet on loopback (127.0.0.2-4, free ports, beacons to 127.255.255.255).
   Usage: scripts/screenshots-multi-lobby.py BUILD/app/kalova OUT en|id"""
import os
import sys
import tempfile

from kalova_driver import Device, free_port, loopback


def main():
    game, out = sys.argv[1], sys.argv[2]
    lang = sys.argv[3] if len(sys.argv) > 3 else "en"
    port, discovery = free_port(), free_port()
    with tempfile.TemporaryDirectory() as folder:
        def device(address, name, coins=0):
            d = Device(game, name, os.path.join(folder, address + ".db"), loopback(address, port, discovery), seed=4)
            d.ask("set-pref-string userName " + name)
            d.ask("set-pref-string Language " + lang)
            if coins:
                d.ask("set-pref-int userCoin %d" % coins)
            d.ask("tap buttonMulti")
            d.ask("until scene MultiScene 5")
            return d

        def shot(d, name):
            d.shot(os.path.join(out, f"{name}-{lang}.png"))

        devices = []
        try:
            host = device("127.0.0.2", "Ann", coins=150)
            devices.append(host)
            shot(host, "multi-lobby-menu")
            host.ask("tap buttonCreateHost")
            host.ask("until visible buttonChange 5")
            host.ask("tap buttonChange")
            host.ask("until visible panelMode 2")
            shot(host, "multi-settings-mode")
            host.ask("tap buttonModeInput")
            host.ask("until visible 3 2")
            shot(host, "multi-settings-levels")
            host.ask("tap 2/buttonLocked")
            host.ask("until visible panelLocked 2")
            shot(host, "multi-settings-locked")
            host.ask("tap buttonCloseLocked")
            host.ask("tap 4")
            host.ask("until hidden panelLevels 2")
            host.ask("type inputMaxScore 15")

            a = device("127.0.0.3", "Ben")
            devices.append(a)
            # Find lists the rooms heard (it no longer fills in the first host's address); the player picks one.
            a.ask("tap buttonFind")
            a.ask("until visible roomRow0 10")
            a.ask("tap roomRow0")
            shot(a, "multi-lobby-connecting")
            a.ask("until visible lobbyPanel 10")
            host.ask("until text playerRow1/nameInput Ben 10")
            b = device("127.0.0.4", "Ben")
            devices.append(b)
            b.ask("type ipInput 127.0.0.2")
            b.ask("tap buttonJoinHost")
            b.ask("until visible lobbyPanel 10")
            for d in devices:
                d.ask("until text playerRow2/nameInput Ben1 10")
            ready = "READY" if lang == "en" else "SIAP"
            a.ask("tap playerRow1/readyButton")
            host.ask(f"until text playerRow1/readyButton {ready} 5")
            b.ask(f"until text playerRow1/readyButton {ready} 5")
            shot(host, "multi-lobby-host")
            shot(b, "multi-lobby-client")
            host.ask("tap playerRow0/readyButton")
            b.ask("tap playerRow2/readyButton")
            b.ask("until visible countdownPanel 4")
            b.ask("wait 1")  # a number counted down, not the first frame
            shot(b, "multi-lobby-countdown")
        finally:
            for d in devices:
                d.quit()


if __name__ == "__main__":
    main()
