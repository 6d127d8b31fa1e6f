// What the real-browser tests share: a loopback block of their own (claimed
// the way tests/e2e/LoopbackNetwork.cpp claims one, so C++ and browser tests
// never meet), the game under its driver, and the system chromium driven by
// playwright-core. Every wait is bounded.
import { spawn, execFileSync } from "node:child_process";
import { createServer } from "node:net";
import { createSocket } from "node:dgram";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

// The game binary, from KALOVA_BINARY (read when a game starts, so a script may set it first).
const kalova = () => process.env.KALOVA_BINARY;

// The system chromium, or null: the tests are skipped without one.
export function findChromium() {
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim() || null;
    } catch {}
  }
  return null;
}

function blockAddress(block, host) {
  return `127.${100 + Math.floor(block / 100)}.${block % 100}.${host}`;
}

function listenTcp(address, port) {
  return new Promise((resolve) => {
    const server = createServer();
    server.once("error", () => resolve(null));
    server.listen(port, address, 1, () => resolve(server));
  });
}

function udpFree(address, port) {
  return new Promise((resolve) => {
    const socket = createSocket("udp4");
    socket.once("error", () => { socket.close(); resolve(false); });
    socket.bind(port, address, () => { socket.close(); resolve(true); });
  });
}

// A block of loopback addresses that is this run's alone while it lives.
export async function claimNetwork() {
  const start = Math.floor(Math.random() * 1000);
  for (let i = 0; i < 1000; ++i) {
    const block = (start + i) % 1000;
    const claim = await listenTcp(blockAddress(block, 1), 7776);
    if (!claim) continue;
    const discovery = 20000 + block;
    let game = 0;
    for (let p = 7777; p < 7777 + 64 && !game; ++p) if (await udpFree(blockAddress(block, 2), p)) game = p;
    if (game && (await udpFree("0.0.0.0", discovery))) {
      return {
        address: (device) => blockAddress(block, device + 2),
        gamePort: game,
        options: (device) => ["--address", blockAddress(block, device + 2), "--port", String(game),
          "--discovery-port", String(discovery), "--discovery-address", "127.255.255.255"],
        release: () => claim.close(),
      };
    }
    claim.close();
  }
  throw new Error("no free loopback block");
}

// The game under its driver: one command line in, one answer line out.
export class Game {
  constructor(network, device, extra = []) {
    this.folder = mkdtempSync(join(tmpdir(), "kalova-browser-"));
    const options = ["--driver", "--headless", "--live", "--prefs", join(this.folder, "prefs.db"), "--seed",
      String(5 + device), ...network.options(device), ...extra];
    this.process = spawn(kalova(), options, { stdio: ["pipe", "pipe", "pipe"] });
    this.process.stderr.on("data", (d) => { if (process.env.KALOVA_BROWSER_LOG) process.stderr.write(d); });
    this.buffer = "";
    this.waiting = [];
    this.process.stdout.on("data", (data) => {
      this.buffer += data.toString();
      let newline;
      while ((newline = this.buffer.indexOf("\n")) >= 0) {
        const line = this.buffer.slice(0, newline);
        this.buffer = this.buffer.slice(newline + 1);
        const next = this.waiting.shift();
        if (next) next(line);
      }
    });
    this.process.on("exit", () => { for (const w of this.waiting.splice(0)) w(""); });
  }

  send(line) {
    return new Promise((resolve) => {
      this.waiting.push(resolve);
      this.process.stdin.write(line + "\n");
    });
  }

  async ok(line) {
    const answer = await this.send(line);
    if (answer !== "ok") throw new Error(`${line}: ${answer}`);
  }

  async value(line) {
    const answer = await this.send(line);
    if (!answer.startsWith("ok")) throw new Error(`${line}: ${answer}`);
    let value = answer.slice(3);
    if (value.startsWith('"')) value = JSON.parse(value);
    return value;
  }

  async openLobby(name) {
    await this.ok(`set-pref-string userName ${name}`);
    await this.ok("tap buttonMulti");
    await this.ok("until scene MultiScene 5");
  }

  async host(name) {
    await this.openLobby(name);
    await this.ok("tap buttonCreateHost");
    await this.ok("until visible buttonBrowserPage 5");
    return await this.value("text textBrowserPage");
  }

  async quit() {
    if (this.process.exitCode === null) {
      const exited = new Promise((resolve) => this.process.once("exit", resolve));
      this.process.stdin.end("quit\n");
      const timer = setTimeout(() => this.process.kill("SIGKILL"), 5000);
      await exited;
      clearTimeout(timer);
    }
    rmSync(this.folder, { recursive: true, force: true });
  }
}

// The system chromium, headless; playwright gives each launch a new empty profile of its own.
export async function launchChromium(executablePath) {
  const { chromium } = await import("playwright-core");
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return await chromium.launch({ executablePath, headless: true, args });
}

// The system chromium's path; without it or without playwright-core the test file is skipped, saying why.
export async function skipWithoutBrowser() {
  const executable = findChromium();
  let why = "";
  if (!executable) why = "chromium is missing (scripts/test.sh installs it)";
  else {
    try {
      await import("playwright-core");
    } catch {
      why = "playwright-core is missing (run `npm ci` in tests/chromium, as scripts/test.sh does)";
    }
  }
  if (why) {
    console.log(`skipped: ${why}`);
    process.exit(77);
  }
  return executable;
}

// A tiny runner: each test in turn, a plain closing line, status 77 when skipped.
export async function run(tests) {
  let passed = 0, failed = 0;
  for (const [name, body] of tests) {
    const started = Date.now();
    try {
      await body();
      ++passed;
      console.log(`ok ${name} (${Date.now() - started} ms)`);
    } catch (error) {
      ++failed;
      console.log(`FAILED ${name}: ${error.stack || error}`);
    }
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

export function check(condition, message) {
  if (!condition) throw new Error(message);
}
