"""A game process for the screenshot scripts, driven through its driver
(docs/driver.md): headless, on a profile of its own, and on the network only
where a script puts it, at a loopback address with its beacons kept to
127.255.255.255."""
import os
import shlex
import socket
import subprocess

NOW = "2026-12-23 10:00:00"


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def loopback(address, port, discovery):
    """The options of a device that hosts or joins at `address` (127.0.0.N)."""
    return ["--live", "--address", address, "--port", str(port), "--discovery-port", str(discovery),
            "--discovery-address", "127.255.255.255"]


class Device:
    def __init__(self, game, name, profile, extra=(), seed=3, now=NOW):
        self.name = name
        self.proc = subprocess.Popen(
            [game, "--driver", "--headless", "--prefs", profile, "--seed", str(seed), "--now", now, *extra],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def ask(self, line):
        """The answer's value; a refusal or a timeout stops the script, saying where."""
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline().strip()
        if not answer.startswith("ok"):
            raise RuntimeError(f"{self.name}: {line} -> {answer}")
        return answer[3:]

    def value(self, line):
        words = shlex.split(self.ask(line))
        return words[0] if words else ""

    def start(self, lang, size=0):
        """The language and the text size, picked on the menu as a player would; screens built after use them."""
        if lang == "id":
            self.ask("select dropdownLanguage 1")
        if size:
            self.ask(f"set-pref-int TextSize {size}")

    def name_player(self):
        self.ask("tap buttonPlayerInfo")
        self.ask(f'type inputUserName "{self.name}"')

    def right_option(self):
        """The open question's right option (0-3). In a match only its host knows it."""
        return int(self.ask("answer").split()[-1])

    def tap_option(self, option):
        self.ask("tap button" + "ABCD"[option % 4])

    def shot(self, path):
        self.ask(f"screenshot {os.path.abspath(path)}")

    def quit(self):
        try:
            self.ask("quit")
        except Exception:
            pass
        self.proc.wait(timeout=5)


def devices_on_loopback(game, names, folder, **options):
    """One device a name, at 127.0.0.2 and on, its profile in `folder`; the first hosts."""
    port, discovery = free_port(), free_port()
    return [Device(game, n, os.path.join(folder, n + ".db"), loopback(f"127.0.0.{i + 2}", port, discovery), **options)
            for i, n in enumerate(names)]


def open_lobby(devices, lang, size=0):
    """Each device picks the language and text size, names its player and opens the multiplayer screen; the
    first hosts on 127.0.0.2 and the others join it one by one, each seen by all before the next."""
    for i, d in enumerate(devices):
        d.start(lang, size)
        d.name_player()
        d.ask("tap buttonMulti")
        d.ask("until scene MultiScene 5")
        if i == 0:
            d.ask("tap buttonCreateHost")
        else:
            d.ask("type ipInput 127.0.0.2")
            d.ask("tap buttonJoinHost")
        for e in devices[: i + 1]:
            # By its text, which a row on another page of the list has too.
            e.ask(f'until text playerRow{i}/nameInput "{d.name}" 10')
