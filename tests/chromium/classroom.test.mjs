// 30 browsers and 5 game devices in one match on loopback: every browser
// draws "NAME Correct!" for every right answer, a browser's and a device's.
// The timing figures are the benchmark's (bench/browser/classroom.mjs).
import { skipWithoutBrowser, run } from "./harness.mjs";
import { classroom } from "./classroom.mjs";

const executable = await skipWithoutBrowser();
await run([["30 browsers and 5 game devices: every page draws every right answer", async () => {
  await classroom({ executable, browsers: 30, devices: 5, winScore: 3 });
}]]);
