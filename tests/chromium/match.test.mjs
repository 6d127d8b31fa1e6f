// One browser plays a whole match of every mode against a real host, in a
// real chromium, and finishes it: each right answer shows "NAME Correct!",
// a wrong one "Incorrect!" and locks the pad, the points and the ranking
// follow the host's, and the finish names the winner. English and
// Indonesian take turns. A closed tab comes back with its points.
import { readdirSync, readFileSync, existsSync } from "node:fs";
import { join } from "node:path";
import { claimNetwork, Game, check, skipWithoutBrowser, launchChromium, run } from "./harness.mjs";

// The host's match report (CSV) once it is written, or "".
async function reportCsv(host) {
  const folder = join(host.folder, "reports");
  for (let i = 0; i < 100; ++i) {
    const csv = existsSync(folder) ? readdirSync(folder).find((f) => f.endsWith(".csv")) : undefined;
    if (csv) return readFileSync(join(folder, csv), "utf8");
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return "";
}

const executable = await skipWithoutBrowser();
const shots = process.env.KALOVA_SCREENSHOTS;
const PHONE = { width: 390, height: 844 };
const LAPTOP = { width: 1366, height: 768 };
const MODES = ["buttonModeChoice", "buttonModeInput", "buttonModeTrueFalse", "buttonModeBiggerSmaller",
  "buttonModeMemorize"];
const WORDS = {
  en: { correct: "Correct!", incorrect: "Incorrect!", win: "Win", start: "START" },
  id: { correct: "Benar!", incorrect: "Salah!", win: "Menang", start: "MULAI" },
};

async function withMatch(mode, lang, winScore, body) {
  const network = await claimNetwork();
  const host = new Game(network, 0);
  const browser = await launchChromium(executable);
  try {
    const url = await host.host("Ana");
    await host.ok(`type inputMaxScore ${winScore}`);
    await host.ok("tap buttonChange");
    await host.ok(`tap ${MODES[mode]}`);
    await host.ok("tap 0");
    const context = await browser.newContext({ locale: lang === "id" ? "id-ID" : "en-GB", viewport: PHONE });
    const page = await context.newPage();
    const problems = [];
    page.on("pageerror", (e) => problems.push(String(e)));
    await page.goto(url);
    await page.fill("#nameInput", "Budi");
    await page.click("#joinButton");
    await page.locator("#lobbyPlayers .player.you").waitFor({ timeout: 10000 });
    await page.click("#startButton");
    await page.locator("#startButton[aria-pressed=true]").waitFor({ timeout: 10000 });
    await host.ok("tap playerRow0/readyButton");
    await host.ok("until scene MultiPlayScene 20");
    await body({ host, page, context, url });
    check(problems.length === 0, `no errors in the page: ${problems.join("; ")}`);
  } finally {
    await browser.close();
    await host.quit();
    network.release();
  }
}

// Waits until the page may answer question `number`, then the host's answer to it.
async function openQuestion(host, page, number) {
  await page.locator(`#viewMatch[data-question="${number}"][data-open="true"]`).waitFor({ timeout: 20000 });
  const [text, index] = (await host.value("host-answer")).split(" ");
  return { text, index: Number(index) };
}

async function give(page, mode, answer, right) {
  if (mode === 1 || mode === 4) {
    // Typed on the keyboard: the digits, then Return.
    let digits = right ? answer.text : String(Number(answer.text) + 1);
    if (mode === 4 && !right) digits = answer.text.slice(0, -1) + ((Number(answer.text.slice(-1)) + 1) % 10);
    await page.keyboard.type(digits);
    await page.keyboard.press("Enter");
  } else {
    const options = mode === 0 ? 4 : mode === 2 ? 2 : 3;
    const index = right ? answer.index : (answer.index + 1) % options;
    // Choices are tapped; true/false and bigger/equal/smaller are keyed by their numbers.
    if (mode === 0) await page.click(`#padOptions .option${index}`);
    else await page.keyboard.press(String(index + 1));
  }
}

// "NAME Correct!" for question `number`, on the match or, for the winning answer, above the finish.
async function verdict(page, text, number) {
  await page.locator(`#verdict[data-question="${number}"]:visible, #finishVerdict[data-question="${number}"]:visible`,
    { hasText: text }).first().waitFor({ timeout: 10000 });
}

await run([
  ...[[0, "en"], [1, "id"], [2, "en"], [3, "id"], [4, "en"]].map(([mode, lang]) => [
    `mode ${mode} in ${lang}: a browser plays to the finish`,
    () => withMatch(mode, lang, 2, async ({ host, page }) => {
      const words = WORDS[lang];
      // A wrong answer first: "Incorrect!", and the pad takes nothing more for this question.
      let answer = await openQuestion(host, page, 1);
      // An upright phone shows the whole question and pad without scrolling sideways.
      check(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), "no sideways scroll");
      if (mode === 4) check((await page.textContent("#questionText")) === answer.text, "the number to remember is shown");
      await give(page, mode, answer, false);
      await page.locator("#verdict.incorrect", { hasText: words.incorrect }).waitFor({ timeout: 10000 });
      await page.locator('#viewMatch[data-open="false"]').waitFor({ timeout: 10000 });
      // The host's own player takes question 1 so the match goes on.
      const hostButton = `button${"ABCD"[answer.index]}`;
      if (mode === 0) await host.ok(`tap ${hostButton}`);
      else if (mode === 2) await host.ok(`tap ${answer.index === 0 ? "buttonTrue" : "buttonFalse"}`);
      else if (mode === 3) await host.ok(`tap ${["buttonBigger", "buttonEqual", "buttonSmaller"][answer.index]}`);
      else {
        for (const d of answer.text) await host.ok(`tap key${d}`);
        await host.ok("tap keySubmit");
      }
      await verdict(page, `Ana ${words.correct}`, 1);
      await page.locator("#ranking .player", { hasText: "Ana  1" }).waitFor({ timeout: 10000 });
      for (let number = 2; number <= 3; ++number) {
        answer = await openQuestion(host, page, number);
        if (shots && number === 2 && lang === "en" && mode === 0) await page.screenshot({ path: `${shots}/browser-question-phone-en.png` });
        await give(page, mode, answer, true);
        await verdict(page, `Budi ${words.correct}`, number);
      }
      await page.locator("#viewFinish").waitFor({ timeout: 10000 });
      check((await page.textContent("#finishTitle")) === `Budi ${words.win}`, "the finish names the winner");
      const first = await page.textContent("#finishRanking .player:first-child");
      check(first.includes("1) Budi") && first.includes("2"), `Budi leads with 2 points: ${first}`);
      // The teacher's report counts the browser player like any device.
      if (mode === 0) {
        const csv = await reportCsv(host);
        check(csv.split("\n").filter((line) => line.includes("Budi")).length >= 3, `Budi's answers are in the report:\n${csv}`);
      }
    }),
  ]),
  ["a closed tab comes back with its points", () => withMatch(0, "en", 3, async ({ host, page, context }) => {
    let answer = await openQuestion(host, page, 1);
    await give(page, 0, answer, true);
    await verdict(page, `Budi ${WORDS.en.correct}`, 1);
    await page.close();
    // The host keeps Budi's place, away, for the two-minute window.
    await host.ok(`until text rankRow0 "1) Budi [1] (away)" 15`);
    const again = await context.newPage();
    await again.goto(page.url());
    await again.locator("#viewMatch").waitFor({ timeout: 15000 });
    check((await again.textContent("#ownScore")).includes("1 / 3"), "the points came back with the tab");
    await host.ok('until text rankRow0 "1) Budi [1]" 15');
    answer = await openQuestion(host, again, 2);
    await give(again, 0, answer, true);
    await verdict(again, `Budi ${WORDS.en.correct}`, 2);
    await again.locator("#ownScore", { hasText: "2 / 3" }).waitFor({ timeout: 10000 });
  })],
]);
