"""The fixtures of tests/data in the page in the two other engines: every one
a page can have gives the pipe output byte for byte (the final screen's
text) and the same grid, as in Chromium (test_page.py).

    /usr/bin/python3 tests/web/test_engines.py firefox build-web/whist.html NODE_MODULES
    /usr/bin/python3 tests/web/test_engines.py webkit build-web/whist.html

- firefox: Debian's firefox-esr (or WHIST_FIREFOX), driven over WebDriver
  BiDi by puppeteer-core (tests/web/firefox_runs.mjs), since Debian has no
  geckodriver;
- webkit: WebKitGTK's MiniBrowser (or WHIST_WEBKIT_BROWSER) through Debian's
  WebKitWebDriver and Selenium, in an Xvfb display of its own: the engine of
  every browser on an iPhone.

An engine that is not installed is skipped, and says so.
"""

import glob
import json
import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "tools"))
sys.path.insert(0, HERE)

import browser as web  # noqa: E402
import e2e  # noqa: E402
import fixtures  # noqa: E402
import whist_model  # noqa: E402
from test_page import NOT_IN_A_PAGE  # noqa: E402

ENGINE = None
PAGE_URL = None
NODE_MODULES = None
RESULTS = None  # fixture -> what its run gave
RUN_TIMEOUT = 600  # seconds for all the fixtures in one engine

with open(os.path.join(HERE, "stage_tables.js"), encoding="utf-8") as f:
    STAGE = f.read()


def runs():
    """Each fixture a page can have: its own tables (those that are not the
    examples, a stream without end as its zeros), the tables it lacks, and
    its keys (a line end is one Enter)."""
    plan = []
    examples = fixtures.example_tables()
    for name in fixtures.fixture_names():
        if name in NOT_IN_A_PAGE:
            continue
        tables = fixtures.read_tables(name)
        plan.append({
            "name": name,
            "tables": {t: data.decode("latin-1") for t, data in tables.items() if data != examples[t]},
            "leaveOut": [t for t in whist_model.TABLE_NAMES if t not in tables],
            "keys": ["Enter" if k == web.Keys.ENTER else k for k in web.key_presses(fixtures.read_keys(name))],
        })
    return plan


# ------------------------------------------------------------------ Firefox

def firefox_results(plan):
    firefox = web.skip_unless_found("WHIST_FIREFOX", ["firefox-esr", "firefox"], "the Firefox runs need it")
    web.skip_unless_found("WHIST_NODE", ["node"], "puppeteer-core runs in Node.js")
    given = {"page": PAGE_URL, "firefox": firefox, "stage": STAGE, "runs": plan}
    done = subprocess.run(["node", os.path.join(HERE, "firefox_runs.mjs")], input=json.dumps(given),
                          stdout=subprocess.PIPE, text=True, timeout=RUN_TIMEOUT, check=True,
                          env=dict(os.environ, NODE_MODULES=NODE_MODULES))
    return json.loads(done.stdout)


# ------------------------------------------------------------------ WebKit

def webkit_browser():
    if os.environ.get("WHIST_WEBKIT_BROWSER"):
        return os.environ["WHIST_WEBKIT_BROWSER"]
    found = sorted(glob.glob("/usr/lib/*/webkit2gtk-4.*/MiniBrowser"))
    if not found:
        print("skipped: no WebKitGTK MiniBrowser (webkit2gtk-driver); name one with WHIST_WEBKIT_BROWSER")
        sys.exit(web.SKIPPED)
    return found[-1]


class Display:
    """An Xvfb display of its own, on the first number free."""

    def __init__(self):
        xvfb = web.skip_unless_found("WHIST_XVFB", ["Xvfb"], "WebKitGTK needs a display")
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen([xvfb, "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                                         "-nolisten", "tcp"], pass_fds=[write_end],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            self.name = ":" + f.readline().strip()
        if self.name == ":":
            self.stop()
            raise RuntimeError("Xvfb gave no display")

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)


def webkit_results(plan):
    from selenium import webdriver
    from selenium.webdriver.webkitgtk.options import Options

    driver_path = web.skip_unless_found("WHIST_WEBKITDRIVER", ["WebKitWebDriver"], "it drives WebKitGTK")
    options = Options()
    options.binary_location = webkit_browser()
    options.add_argument("--automation")
    display = Display()
    os.environ["DISPLAY"] = display.name
    try:
        with tempfile.TemporaryDirectory(prefix="whist-webkit-") as log:
            driver = webdriver.WebKitGTK(executable_path=driver_path, options=options,
                                         service_log_path=os.path.join(log, "driver.log"))
            try:
                return {r["name"]: webkit_run(driver, r) for r in plan}
            finally:
                driver.quit()
    finally:
        display.stop()


def wait_until(driver, state):
    deadline = time.monotonic() + web.TIMEOUT
    while driver.execute_script("return document.body.dataset.state") != state:
        if time.monotonic() > deadline:
            raise AssertionError("waited %d s for the page to be %s" % (web.TIMEOUT, state))
        time.sleep(0.01)


def webkit_run(driver, run):
    try:
        driver.get(PAGE_URL)
        driver.execute_script("localStorage.clear(); sessionStorage.clear()")
        driver.get(PAGE_URL)
        wait_until(driver, "waiting")
        failed = driver.execute_async_script(
            "const done = arguments[2]; (%s)(arguments[0], arguments[1]).then(() => done(''), (e) => done('' + e));"
            % STAGE, run["tables"], run["leaveOut"])
        if failed:
            return {"error": failed}
        chain = web.ActionChains(driver)
        for key in run["keys"]:
            chain.send_keys(web.Keys.ENTER if key == "Enter" else key)
        chain.perform()
        wait_until(driver, "ended")
        return driver.execute_script("""return {
            final: document.getElementById("final-screen").textContent,
            grid: [...document.getElementById("screen").children].map((r) => r.textContent.replace(/ +$/, "") + "\\n").join(""),
            status: Number(document.getElementById("end-words").dataset.status)};""")
    except Exception as error:  # one run's fault is that run's alone
        return {"error": repr(error)}


class EngineTest(unittest.TestCase):
    """A test for each fixture, added once the engine has run them all."""

    def check(self, name):
        got = RESULTS.get(name, {"error": "not run"})
        self.assertNotIn("error", got)
        expected = fixtures.read_expected(name)
        self.assertEqual(got["final"], expected)
        self.assertEqual(got["grid"], expected)
        self.assertEqual(got["status"], e2e.exit_status(fixtures.model_run(name).end))


def add_a_test_for_each(plan):
    for run in plan:
        setattr(EngineTest, "test_" + run["name"], lambda self, name=run["name"]: self.check(name))


def main():
    global ENGINE, PAGE_URL, NODE_MODULES, RESULTS
    args = sys.argv[1:]
    if len(args) < 2 or args[0] not in ("firefox", "webkit") or not os.path.isfile(args[1]):
        sys.exit("usage: %s firefox|webkit PAGE.html [NODE_MODULES] [unittest arguments]" % sys.argv[0])
    ENGINE, page = args.pop(0), args.pop(0)
    PAGE_URL = "file://" + os.path.abspath(page)
    if ENGINE == "firefox":
        if not args:
            sys.exit("the Firefox runs need the folder of the npm packages (tests/web/npm_tree.py)")
        NODE_MODULES = os.path.abspath(args.pop(0))
    plan = runs()
    add_a_test_for_each(plan)
    start = time.monotonic()
    RESULTS = firefox_results(plan) if ENGINE == "firefox" else webkit_results(plan)
    print("%s: %d runs in %.1f s" % (ENGINE, len(RESULTS), time.monotonic() - start))
    web.run_tests(ENGINE, args)


if __name__ == "__main__":
    main()
