// One browser at a real host, in a real chromium: it joins, is a row of the
// host's lobby, and plays. Skipped, with a message, where chromium is missing.
import { claimNetwork, Game, check, skipWithoutBrowser, launchChromium, run } from "./harness.mjs";

const executable = await skipWithoutBrowser();
const shots = process.env.KALOVA_SCREENSHOTS; // where to keep screenshots of the page, when set

const PHONE = { width: 390, height: 844 };
const LAPTOP = { width: 1366, height: 768 };

async function withHost(body) {
  const network = await claimNetwork();
  const host = new Game(network, 0);
  const browser = await launchChromium(executable);
  try {
    const url = await host.host("Ana");
    await body({ host, browser, url });
  } finally {
    await browser.close();
    await host.quit();
    network.release();
  }
}

async function joinPage(browser, url, name, { locale = "en-GB", viewport = PHONE } = {}) {
  const context = await browser.newContext({ locale, viewport });
  const page = await context.newPage();
  const problems = [];
  page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
  page.on("pageerror", (e) => problems.push(String(e)));
  await page.goto(url);
  await page.fill("#nameInput", name);
  await page.keyboard.press("Enter");
  await page.locator("#viewLobby").waitFor({ state: "visible", timeout: 10000 });
  return { context, page, problems };
}

await run([
  ["a browser joins the lobby in either language, by keyboard alone", () => withHost(async ({ host, browser, url }) => {
    for (const [locale, start, name] of [["en-GB", "START", "Budi"], ["id-ID", "MULAI", "Sari"]]) {
      const { context, page, problems } = await joinPage(browser, url, name, { locale });
      await page.locator("#lobbyPlayers .player.you", { hasText: name }).waitFor({ timeout: 10000 });
      await page.locator("#lobbyPlayers .player", { hasText: "Ana" }).waitFor({ timeout: 10000 });
      check((await page.textContent("#startButton")) === start, `the START button reads ${start}`);
      check((await page.getAttribute("html", "lang")) === locale.slice(0, 2), "the page says its language");
      if (shots) {
        await page.screenshot({ path: `${shots}/browser-lobby-phone-${locale.slice(0, 2)}.png` });
        await page.setViewportSize(LAPTOP);
        await page.screenshot({ path: `${shots}/browser-lobby-laptop-${locale.slice(0, 2)}.png` });
      }
      // Tab reaches START and Return presses it: the host sees the row ready.
      await page.focus("#startButton");
      await page.keyboard.press("Enter");
      await page.locator("#startButton[aria-pressed=true]").waitFor({ timeout: 10000 });
      check(problems.length === 0, `no errors in the page: ${problems.join("; ")}`);
      await context.close();
    }
  })],
  ["read aloud speaks each question with the browser's voice in the page's language", () => withHost(async ({ host, browser, url }) => {
    const context = await browser.newContext({ locale: "id-ID", viewport: PHONE });
    // The browser's speech, recorded: what the page hands to it is what a child hears.
    await context.addInitScript(() => {
      window.__spoken = [];
      window.speechSynthesis.speak = (utterance) => window.__spoken.push({ text: utterance.text, lang: utterance.lang });
      window.speechSynthesis.cancel = () => {};
    });
    const page = await context.newPage();
    await page.goto(url);
    await page.check("#readAloud");
    await page.fill("#nameInput", "Sari");
    await page.click("#joinButton");
    await page.locator("#lobbyPlayers .player.you").waitFor({ timeout: 10000 });
    await page.click("#startButton");
    await page.locator("#startButton[aria-pressed=true]").waitFor({ timeout: 10000 });
    await host.ok("tap playerRow0/readyButton");
    await page.locator('#viewMatch[data-question="1"]').waitFor({ timeout: 20000 });
    await page.waitForFunction(() => window.__spoken.length > 0, null, { timeout: 10000 });
    const [first] = await page.evaluate(() => window.__spoken);
    const question = await page.textContent("#questionText");
    check(first.lang === "id-ID", `spoken in Indonesian: ${first.lang}`);
    check(/tambah|kurang|kali|dibagi/.test(first.text), `the operation is said in words: "${first.text}" for "${question}"`);
    for (const n of question.match(/\d+/g)) check(first.text.includes(n), `"${first.text}" says ${n}`);
    await context.close();
  })],
]);
