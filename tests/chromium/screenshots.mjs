// Screenshots of the page browsers play on, in English and Indonesian, on a
// phone held upright and on a laptop-sized screen, and of the host's lobby
// with the page's address and its QR code: a match against a real host.
//
//   node tests/chromium/screenshots.mjs path/to/kalova docs/screenshots
import { claimNetwork, Game, skipWithoutBrowser, launchChromium } from "./harness.mjs";

process.env.KALOVA_BINARY = process.argv[2];
const out = process.argv[3];
const executable = await skipWithoutBrowser();
const VIEWPORTS = { phone: { width: 390, height: 844 }, laptop: { width: 1366, height: 768 } };

for (const lang of ["en", "id"]) {
  const network = await claimNetwork();
  const host = new Game(network, 0);
  const browser = await launchChromium(executable);
  try {
    // The menu's language list: English first, Indonesian second.
    if (lang === "id") await host.ok("select dropdownLanguage 1");
    const url = await host.host("Ana");
    await host.ok("type inputMaxScore 2");
    await host.ok("tap buttonBrowserPage");
    await host.ok(`screenshot ${out}/browser-host-qr-${lang}.png`);
    await host.ok("tap buttonCloseBrowserPage");
    const pages = {};
    for (const [kind, viewport] of Object.entries(VIEWPORTS)) {
      const context = await browser.newContext({ locale: lang === "id" ? "id-ID" : "en-GB", viewport });
      const page = await context.newPage();
      await page.goto(url);
      await page.fill("#nameInput", kind === "phone" ? "Budi" : "Sari");
      await page.screenshot({ path: `${out}/browser-join-${kind}-${lang}.png` });
      await page.click("#joinButton");
      await page.locator("#lobbyPlayers .player.you").waitFor({ timeout: 10000 });
      pages[kind] = page;
    }
    await pages.laptop.locator("#lobbyPlayers .player").nth(2).waitFor({ timeout: 10000 });
    await pages.phone.locator("#lobbyPlayers .player").nth(2).waitFor({ timeout: 10000 });
    await pages.phone.click("#startButton");
    for (const [kind, page] of Object.entries(pages)) await page.screenshot({ path: `${out}/browser-lobby-${kind}-${lang}.png` });
    await pages.laptop.click("#startButton");
    await host.ok("tap playerRow0/readyButton");
    await host.ok("until scene MultiPlayScene 20");
    for (let number = 1; number <= 2; ++number) {
      for (const page of Object.values(pages))
        await page.locator(`#viewMatch[data-question="${number}"][data-open="true"]`).waitFor({ timeout: 20000 });
      const [, index] = (await host.value("host-answer")).split(" ");
      await pages.phone.click(`#padOptions .option${index}`);
      if (number === 1) {
        for (const page of Object.values(pages)) await page.locator(`#verdict[data-question="1"]`).waitFor({ timeout: 10000 });
        for (const [kind, page] of Object.entries(pages)) await page.screenshot({ path: `${out}/browser-match-${kind}-${lang}.png` });
      }
    }
    for (const [kind, page] of Object.entries(pages)) {
      await page.locator("#viewFinish").waitFor({ timeout: 10000 });
      await page.screenshot({ path: `${out}/browser-finish-${kind}-${lang}.png` });
    }
  } finally {
    await browser.close();
    await host.quit();
    network.release();
  }
}
