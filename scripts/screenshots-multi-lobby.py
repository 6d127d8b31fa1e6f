#!/usr/bin/env python3
# Screenshots of the multiplayer screen: the lobby's main menu, connecting, a
# lobby of three players seen by the host and by a client, the countdown, and
# the match settings (mode, levels, the unlock dialog). Three game processes
# meet on loopback (127.0.0.2-4, free ports, beacons to 127.255.255.255).
# Usage: scripts/screenshots-multi-lobby.py BUILD/app/kalova OUT en|id
import subprocess, sys, os, tempfile, socket, time
BIN = sys.argv[1]
OUT = sys.argv[2]
LANG = sys.argv[3] if len(sys.argv) > 3 else "en"
def free_port():
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); p = s.getsockname()[1]; s.close(); return p
port, disc = free_port(), free_port()
class Game:
    def __init__(self, address, name, coins=0):
        self.dir = tempfile.mkdtemp()
        self.p = subprocess.Popen([BIN, "--driver", "--headless", "--live", "--prefs", os.path.join(self.dir, "p.db"),
            "--seed", "4", "--now", "2026-12-23 10:00:00", "--address", address, "--port", str(port),
            "--discovery-port", str(disc), "--discovery-address", "127.255.255.255"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.do("set-pref-string userName " + name)
        self.do("set-pref-string Language " + LANG)
        if coins: self.do("set-pref-int userCoin %d" % coins)
        self.do("tap buttonMulti"); self.do("until scene MultiScene 5")
    def do(self, line):
        self.p.stdin.write(line + "\n"); self.p.stdin.flush()
        answer = self.p.stdout.readline().strip()
        if not answer.startswith("ok"): print(line, "->", answer, file=sys.stderr)
        return answer
    def shot(self, name): self.do("screenshot " + os.path.join(OUT, name.replace(".png", "-" + LANG + ".png")))
    def quit(self): self.do("quit"); self.p.wait(5)

host = Game("127.0.0.2", "Ann", coins=150)
host.shot("multi-lobby-menu.png")
host.do("tap buttonCreateHost"); host.do("until text statusInfo Host 5"); host.do("until visible buttonChange 5")
host.do("tap buttonChange"); host.do("until visible panelMode 2"); host.shot("multi-settings-mode.png")
host.do("tap buttonModeInput"); host.do("until visible 3 2"); host.shot("multi-settings-levels.png")
host.do("tap 2/buttonLocked"); host.do("until visible panelLocked 2"); host.shot("multi-settings-locked.png")
host.do("tap buttonCloseLocked"); host.do("tap 4"); host.do("until hidden panelLevels 2")
host.do("type inputMaxScore 15")
a = Game("127.0.0.3", "Ben")
a.do("tap buttonFind"); a.do("until text ipInput 127.0.0.2 10"); a.do("tap buttonJoinHost")
a.shot("multi-lobby-connecting.png")
a.do("until text statusInfo Client 10")
host.do("until text playerRow1/nameInput Ben 10")
b = Game("127.0.0.4", "Ben")
b.do("type ipInput 127.0.0.2"); b.do("tap buttonJoinHost"); b.do("until text statusInfo Client 10")
for g in (host, a, b): g.do("until text playerRow2/nameInput Ben1 10")
a.do("tap playerRow1/readyButton"); host.do("until text playerRow1/readyButton READY 5"); b.do("until text playerRow1/readyButton READY 5")
host.shot("multi-lobby-host.png")
b.shot("multi-lobby-client.png")
host.do("tap playerRow0/readyButton"); b.do("tap playerRow2/readyButton")
b.do("until text UIText \"Match Starting in 3\" 4"); b.shot("multi-lobby-countdown.png")
for g in (host, a, b): g.quit()
