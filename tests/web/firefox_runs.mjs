// Runs of the page in Firefox, driven over WebDriver BiDi by puppeteer-core
// (from the build tree's node_modules, named by NODE_MODULES). Reads the
// runs as JSON on standard input:
//   {"page": URL, "firefox": PATH, "stage": the source of stage_tables.js,
//    "runs": [{"name", "tables", "leaveOut", "keys"}]}
// with keys a list of characters and "Enter", and writes for each run its
// final screen's text, its grid as text and its exit status, as JSON on
// standard output. Each run has a fresh page with nothing kept.
import { createRequire } from "node:module";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

const require = createRequire(join(process.env.NODE_MODULES, "/"));
const puppeteer = require("puppeteer-core");

const plan = JSON.parse(readFileSync(0, "utf8"));
const profile = mkdtempSync(join(tmpdir(), "whist-firefox-"));
const TIMEOUT = 20000;

async function freshPage(page) {
  await page.goto(plan.page);
  await page.evaluate(() => (localStorage.clear(), sessionStorage.clear()));
  await page.goto(plan.page);
  await page.waitForFunction(() => document.body.dataset.state === "waiting", { timeout: TIMEOUT });
}

async function run(page, { tables, leaveOut, keys }) {
  await freshPage(page);
  await page.evaluate("(" + plan.stage + ")(" + JSON.stringify(tables) + ", " + JSON.stringify(leaveOut) + ")");
  for (const key of keys) await page.keyboard.press(key);
  await page.waitForFunction(() => document.body.dataset.state === "ended", { timeout: TIMEOUT });
  return page.evaluate(() => ({
    final: document.getElementById("final-screen").textContent,
    grid: [...document.getElementById("screen").children].map((r) => r.textContent.replace(/ +$/, "") + "\n").join(""),
    status: Number(document.getElementById("end-words").dataset.status),
  }));
}

const browser = await puppeteer.launch({
  browser: "firefox",
  protocol: "webDriverBiDi",
  executablePath: plan.firefox,
  headless: true,
  userDataDir: profile,
});
const results = {};
try {
  const page = await browser.newPage();
  for (const r of plan.runs) {
    try {
      results[r.name] = await run(page, r);
    } catch (error) {
      results[r.name] = { error: String(error) };
    }
  }
} finally {
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
}
process.stdout.write(JSON.stringify(results));
