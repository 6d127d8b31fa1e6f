// A classroom on loopback: a host and four game devices (real game processes
// under the driver) with 30 browsers (pages of one chromium, each in its own
// context) in one match. Each right answer is timed from just before it is
// given, after a random 0-50 ms wait, to the first animation frame after
// which the page shows "NAME Correct!" for that question: observers are armed
// in every page before the answer. A game device is timed beside them, from
// the same moment to the driver's report that its window presented the text.
// The test asserts that every page draws every right answer; the benchmark
// keeps the figures.
import { readFileSync } from "node:fs";
import { claimNetwork, Game, launchChromium, check } from "./harness.mjs";

// Seconds of CPU a process has used (user and system), from /proc.
function cpuSeconds(pid) {
  const fields = readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1].split(" ");
  return (Number(fields[11]) + Number(fields[12])) / 100;
}

export async function classroom({ executable, browsers = 30, devices = 5, winScore = 3, onQuestion }) {
  const network = await claimNetwork();
  const games = [];
  const chromium = await launchChromium(executable);
  const pages = [];
  let url = "", pageBytes = 0;
  try {
    for (let i = 0; i < devices; ++i) games.push(new Game(network, i));
    const host = games[0];
    url = await host.host("Host");
    await host.ok(`type inputMaxPlayers ${devices + browsers}`);
    await host.ok(`type inputMaxScore ${winScore}`);
    for (let i = 1; i < devices; ++i) {
      await games[i].openLobby(`Dev${i}`);
      await games[i].ok(`type ipInput ${network.address(0)}`);
      await games[i].ok("tap buttonJoinHost");
      await games[i].ok(`until visible playerRow${i} 10`);
    }
    const loads = [];
    for (let b = 0; b < browsers; ++b) {
      const context = await chromium.newContext({ viewport: { width: 390, height: 844 } });
      const page = await context.newPage();
      const started = Date.now();
      await page.goto(url);
      loads.push(Date.now() - started);
      const name = `B${String(b + 1).padStart(2, "0")}`;
      await page.fill("#nameInput", name);
      await page.click("#joinButton");
      await page.locator("#lobbyPlayers .player.you").waitFor({ timeout: 20000 });
      pages.push({ page, name });
      if (b === 0) {
        // What the first page received in all: the document and every file it loaded, headers included.
        pageBytes = await page.evaluate(() => performance.getEntriesByType("navigation")
          .concat(performance.getEntriesByType("resource")).reduce((sum, e) => sum + e.transferSize, 0));
      }
    }
    for (const { page } of pages) {
      await page.locator("#lobbyPlayers .player").nth(devices + browsers - 1).waitFor({ timeout: 20000 });
      await page.click("#startButton");
    }
    for (let i = devices - 1; i >= 0; --i) await games[i].ok(`tap playerRow${i}/readyButton`);
    for (const game of games) await game.ok("until scene MultiPlayScene 30");

    // Odd questions are B01's (a device's without browsers), even ones the first game device's.
    const samples = { browsers: [], device: [], afterBrowser: [], afterDevice: [] };
    const cpuAtStart = cpuSeconds(host.process.pid), wallAtStart = Date.now();
    const questions = pages.length ? 2 * winScore - 1 : winScore;
    for (let number = 1; number <= questions; ++number) {
      // The question open on the host, on the answering device and in every page.
      for (const game of games.slice(0, 2)) await game.ok(`until text textQuestionNo "Question: ${number}" 30`);
      for (const { page } of pages)
        await page.locator(`#viewMatch[data-question="${number}"]`).waitFor({ timeout: 30000 });
      const [, index] = (await host.value("host-answer")).split(" ");
      const byBrowser = number % 2 === 1 && pages.length > 0;
      const name = byBrowser ? pages[0].name : "Dev1";
      const text = `${name} Correct!`;
      await Promise.all(pages.map(({ page }) => page.evaluate(armObserver, { text, number })));
      await new Promise((resolve) => setTimeout(resolve, Math.random() * 50));
      let t0 = Date.now();
      if (byBrowser) {
        // From the moment the page takes the tap, as the child sees it.
        const tapped = pages[0].page.evaluate(() => new Promise((resolve) => document.addEventListener("click",
          () => resolve(performance.timeOrigin + performance.now()), { capture: true, once: true })));
        await pages[0].page.click(`#padOptions .option${index}`);
        t0 = await tapped;
      } else {
        await games[1].ok(`tap button${"ABCD"[Number(index)]}`);
      }
      const device = games[2].value(`until drawn textMessage "${text}" 10`).then(() => Date.now() - t0, () => null);
      const drawn = await Promise.all(pages.map(({ page }) => page.evaluate(() => window.__drawnPromise)));
      const late = drawn.filter((t) => t === null).length;
      check(late === 0, `question ${number}: ${late} of ${pages.length} pages never drew "${text}"`);
      samples.browsers.push(...drawn.map((t) => t - t0));
      (byBrowser ? samples.afterBrowser : samples.afterDevice).push(...drawn.map((t) => t - t0));
      const deviceMs = await device;
      if (deviceMs !== null) samples.device.push(deviceMs);
      if (onQuestion) onQuestion(number);
    }
    for (const { page } of pages) await page.locator("#viewFinish").waitFor({ timeout: 20000 });
    await host.ok("until visible panelFinish 20");
    const hostCpu = (cpuSeconds(host.process.pid) - cpuAtStart) / ((Date.now() - wallAtStart) / 1000);
    return { samples, loads, hostCpu, pageBytes };
  } finally {
    await chromium.close();
    for (const game of games) await game.quit();
    network.release();
  }
}

// Runs in a page: window.__drawnPromise resolves with the epoch time of the first
// frame that shows `text` for question `number`, or null after 10 s.
function armObserver({ text, number }) {
  const shown = () => [...document.querySelectorAll("#verdict, #finishVerdict")].some((el) =>
    el.offsetParent !== null && el.textContent === text && el.dataset.question === String(number));
  window.__drawnPromise = new Promise((resolve) => {
    const observer = new MutationObserver(() => {
      if (!shown()) return;
      observer.disconnect();
      requestAnimationFrame(() => resolve(performance.timeOrigin + performance.now()));
    });
    observer.observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });
    setTimeout(() => { observer.disconnect(); resolve(null); }, 10000);
  });
  return true;
}
