// Figures of browsers in a classroom match, printed with their method:
// "NAME Correct!" drawn in 30 browsers against a game device of the same run,
// the page's size and load time, and the host's CPU per browser.
// Usage: node bench/browser/classroom.mjs KALOVA_BINARY [PAIRS=2] [WIN_SCORE=10]
import { classroom } from "../../tests/chromium/classroom.mjs";
import { skipWithoutBrowser } from "../../tests/chromium/harness.mjs";

process.env.KALOVA_BINARY = process.argv[2] || process.env.KALOVA_BINARY;
const pairs = Number(process.argv[3] || 2), winScore = Number(process.argv[4] || 10);
const executable = await skipWithoutBrowser();

const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};
const summary = (values) =>
  `p50 ${quantile(values, 0.5).toFixed(1)} ms, p90 ${quantile(values, 0.9).toFixed(1)} ms, ` +
  `p99 ${quantile(values, 0.99).toFixed(1)} ms, max ${Math.max(...values).toFixed(1)} ms (n=${values.length})`;

// Interleaved: a run with 30 browsers, then one with none, fresh processes and profiles each time.
const browsers = [], device = [], loads = [], withCpu = [], withoutCpu = [], afterBrowser = [], afterDevice = [];
let pageBytes = 0;
for (let pair = 0; pair < pairs; ++pair) {
  const full = await classroom({ executable, browsers: 30, devices: 5, winScore, onQuestion: async () => {} });
  browsers.push(...full.samples.browsers);
  afterBrowser.push(...full.samples.afterBrowser);
  afterDevice.push(...full.samples.afterDevice);
  device.push(...full.samples.device);
  loads.push(...full.loads);
  pageBytes = full.pageBytes;
  withCpu.push(full.hostCpu);
  const bare = await classroom({ executable, browsers: 0, devices: 5, winScore });
  device.push(...bare.samples.device);
  withoutCpu.push(bare.hostCpu);
}
console.log(`"NAME Correct!" drawn, 30 browsers: ${summary(browsers)}`);
console.log(`  of which a browser's answer: ${summary(afterBrowser)}`);
console.log(`  of which a game device's answer: ${summary(afterDevice)}`);
console.log(`"NAME Correct!" drawn, a game device in the same runs: ${summary(device)}`);
console.log(`page load (goto to the load event), 30 pages a run: ${summary(loads)}`);
console.log(`page size as received by the first page (document, files, headers): ${(pageBytes / 1024).toFixed(1)} KiB`);
const mean = (v) => v.reduce((a, b) => a + b, 0) / v.length;
console.log(`host CPU over the match: ${(100 * mean(withCpu)).toFixed(1)}% of a core with 30 browsers and 5 devices, ` +
  `${(100 * mean(withoutCpu)).toFixed(1)}% with the 5 devices alone: ` +
  `${((100 * (mean(withCpu) - mean(withoutCpu))) / 30).toFixed(2)}% a browser`);
