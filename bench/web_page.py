"""How fast the page whist.html is in headless Chromium, what it costs
while it waits, and how Lighthouse scores the site:

    /usr/bin/python3 bench/web_page.py build-web/whist.html [loads] [--lighthouse RUNS]

- its size (goal: at most 150 KB);
- from navigation to the K prompt on the page (the prompt's text in the
  grid, and the frame after it), median and slowest of the loads (5 unless
  given); and the same with the processor slowed down four times
  (Emulation.setCPUThrottlingRate; goal: every load within 300 ms);
- from the second Enter (its key event) to the table pass on the page
  (the run ended, and the frame after it), median of as many runs;
- the main thread's busy time while the page waits at the K prompt for
  five seconds (the DevTools metric TaskDuration);
- Lighthouse (bench/lighthouse/package.json: 12.2.3, installed into
  build-web/npm-bench by npm), in its mobile setting, on the site of
  build-web/site served on 127.0.0.1: performance, accessibility, best
  practices and SEO (goal: 100 each), the five metrics of performance, and
  each audit that falls short, for each of RUNS runs (3 unless given; 0
  leaves Lighthouse out).

Each load is a fresh navigation in one browser; the figures are this
machine's and vary from run to run.
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(TOP, "tests", "web"))

import browser as web  # noqa: E402
import npm_tree  # noqa: E402
import site_server  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

# Times on the page's own clock (milliseconds since navigation), kept by
# observers that stand outside the page's script.
OBSERVERS = """
(() => {
  const times = window.whistTimes = {};
  const frameAfter = (name) => requestAnimationFrame(() => { times[name + "Frame"] = performance.now(); });
  addEventListener("keydown", (e) => { if (e.key === "Enter") times.enter = e.timeStamp; }, true);
  new MutationObserver(() => {
    const screen = document.getElementById("screen");
    if (!("prompt" in times) && screen && screen.firstChild && screen.firstChild.textContent.includes("?")) {
      times.prompt = performance.now();
      frameAfter("prompt");
    }
    if (!("ended" in times) && document.body && document.body.dataset.state === "ended") {
      times.ended = performance.now();
      frameAfter("ended");
    }
  }).observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
})();
"""


def times_of(b):
    return b.script("return window.whistTimes")


def load_times(b, url, loads):
    prompt, frame = [], []
    for _ in range(loads):
        b.driver.get(url)
        t = b.wait_for(lambda: (times_of(b) or {}).get("promptFrame") and times_of(b), "the K prompt")
        prompt.append(t["prompt"])
        frame.append(t["promptFrame"])
    return prompt, frame


def throttled_load_times(b, url, loads, rate=4):
    b.driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": rate})
    try:
        return load_times(b, url, loads)
    finally:
        b.driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 1})


def table_pass_times(b, url, runs):
    ended, frame = [], []
    b.driver.get(url)
    b.wait_state("waiting")
    for run in range(runs):
        if run:
            b.click("run-again")
        b.type(["0", Keys.ENTER, "1"])
        b.wait_for(lambda: b.state() == "waiting" and b.script(
            "return document.getElementById('screen').children[1].textContent").rstrip().endswith(") 1"),
            "the S entry")
        b.script("delete window.whistTimes.ended; delete window.whistTimes.endedFrame")
        b.type([Keys.ENTER])
        t = b.wait_for(lambda: (times_of(b) or {}).get("endedFrame") and times_of(b), "the table pass")
        ended.append(t["ended"] - t["enter"])
        frame.append(t["endedFrame"] - t["enter"])
    return ended, frame


def idle_busy_time(b, url, seconds=5.0):
    b.driver.get(url)
    b.wait_state("waiting")
    b.driver.execute_cdp_cmd("Performance.enable", {})

    def metric(name):
        metrics = b.driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
        return [m["value"] for m in metrics if m["name"] == name][0]

    time.sleep(1.0)  # the load's own work settles
    before = {n: metric(n) for n in ("TaskDuration", "ScriptDuration", "LayoutDuration")}
    start = time.monotonic()
    time.sleep(seconds)
    elapsed = time.monotonic() - start
    after = {n: metric(n) for n in before}
    return elapsed, {n: after[n] - before[n] for n in before}


CATEGORIES = ("performance", "accessibility", "best-practices", "seo")
METRICS = (("first contentful paint", "first-contentful-paint"), ("largest contentful paint", "largest-contentful-paint"),
           ("total blocking time", "total-blocking-time"), ("layout shift", "cumulative-layout-shift"),
           ("speed index", "speed-index"))


def lighthouse(site):
    """The scores of the site served on 127.0.0.1, and the audits below
    full marks (score, title, what it found)."""
    modules = npm_tree.install(os.path.join(TOP, "bench", "lighthouse"),
                               os.path.join(os.path.dirname(site), "npm-bench"))
    scratch = tempfile.mkdtemp(prefix="whist-lighthouse-")
    flags = web.QUIET_FLAGS + ["--user-data-dir=" + os.path.join(scratch, "profile")]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")
    report = os.path.join(scratch, "report.json")
    try:
        with site_server.SiteServer(site) as server:
            subprocess.run(["node", os.path.join(modules, "lighthouse", "cli", "index.js"), server.url,
                            "--output=json", "--output-path=" + report, "--quiet",
                            "--only-categories=" + ",".join(CATEGORIES),
                            "--chrome-flags=" + " ".join(flags)],
                           check=True, timeout=300, stdin=subprocess.DEVNULL,
                           env=dict(os.environ, CHROME_PATH=web.find_program("WHIST_CHROMIUM", ["chromium", "chromium-browser"])))
        with open(report, encoding="utf-8") as f:
            result = json.load(f)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    scores = {c: round(100 * result["categories"][c]["score"]) for c in CATEGORIES}
    scores["metrics"] = ", ".join("%s %s" % (name, result["audits"][audit].get("displayValue", "?"))
                                  for name, audit in METRICS)
    short = []
    for c in CATEGORIES:
        for ref in result["categories"][c]["auditRefs"]:
            audit = result["audits"][ref["id"]]
            if audit.get("score") is not None and audit["score"] < 1 and ref["weight"] > 0:
                short.append((c, audit["id"], audit["score"], audit.get("displayValue") or audit.get("explanation", "")))
    return scores, short


def goal(met):
    return "goal met" if met else "GOAL MISSED"


def ms(values):
    return "median %.1f ms, slowest %.1f ms (%s)" % (
        statistics.median(values), max(values), ", ".join("%.1f" % v for v in values))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("page")
    parser.add_argument("loads", nargs="?", type=int, default=5)
    parser.add_argument("--lighthouse", type=int, default=3, metavar="RUNS")
    args = parser.parse_args()
    page = os.path.abspath(args.page)
    loads = args.loads
    url = "file://" + page
    b = web.Browser()
    try:
        b.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": OBSERVERS})
        b.driver.get(url)  # the first load of a new browser warms its caches
        b.wait_state("waiting")
        size = os.path.getsize(page)
        print("page size: %d bytes (%.1f KB): %s" % (size, size / 1024, goal(size <= 150 * 1024)))
        prompt, frame = load_times(b, url, loads)
        print("navigation to the K prompt in the grid: " + ms(prompt))
        print("navigation to the frame after it:      " + ms(frame))
        prompt, frame = throttled_load_times(b, url, loads)
        print("the same, processor slowed down 4x:     %s: %s" % (ms(prompt), goal(max(prompt) <= 300)))
        print("and to the frame after it:              " + ms(frame))
        ended, frame = table_pass_times(b, url, loads)
        print("second Enter to the table pass:        " + ms(ended))
        print("second Enter to the frame after it:    " + ms(frame))
        elapsed, busy = idle_busy_time(b, url)
        print("waiting at the K prompt for %.1f s: main thread busy %.4f s (script %.4f s, layout %.4f s)"
              % (elapsed, busy["TaskDuration"], busy["ScriptDuration"], busy["LayoutDuration"]))
    finally:
        b.quit()
    for run in range(args.lighthouse):
        scores, short = lighthouse(os.path.join(os.path.dirname(page), "site"))
        print("Lighthouse 12.2.3, mobile, the site on 127.0.0.1, run %d: %s: %s" % (
            run + 1, ", ".join("%s %d" % (c, scores[c]) for c in CATEGORIES),
            goal(min(scores[c] for c in CATEGORIES) == 100)))
        print("  " + scores["metrics"])
        for category, audit, score, found in short:
            print("  %s: %s %.2f %s" % (category, audit, score, found))


if __name__ == "__main__":
    main()
