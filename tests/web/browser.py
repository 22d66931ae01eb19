"""Headless Chromium through Debian's Selenium, for the page's tests and
its benchmark. The browser is found on PATH (chromium, chromium-browser)
or named by WHIST_CHROMIUM; its driver likewise (chromedriver, or
WHIST_CHROMEDRIVER). Each start has a profile of its own, thrown away
afterwards, and nothing that would reach a network on its own."""

import atexit
import os
import shutil
import sys
import tempfile
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

TIMEOUT = 20  # seconds; every wait here takes milliseconds when all is well
SKIPPED = 77  # the exit status of a test that cannot run here (CTest's SKIP_RETURN_CODE)

QUIET_FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update",
               "--disable-sync", "--disable-default-apps", "--disable-extensions",
               "--no-default-browser-check", "--mute-audio"]


def find_program(variable, names):
    if os.environ.get(variable):
        return os.environ[variable]
    for name in names:
        path = shutil.which(name)
        if path:
            return path
    raise SystemExit("no %s on PATH; name it with %s" % (" or ".join(names), variable))


_SHARED = []


def shared_browser():
    """One browser for all the tests of a process, started when the first
    asks for it and quit when the process ends."""
    if not _SHARED:
        _SHARED.append(Browser())
        atexit.register(_SHARED[0].quit)
    return _SHARED[0]


def run_tests(label, args):
    """The tests of the script that runs (unittest, `args` its arguments),
    then a line "LABEL: N passed, N failed", and the process ends with the
    status of them all."""
    program = unittest.main(module="__main__", argv=[sys.argv[0]] + args, exit=False, verbosity=2)
    result = program.result
    failed = len(result.failures) + len(result.errors)
    print("%s: %d passed, %d failed" % (label, result.testsRun - failed - len(result.skipped), failed))
    sys.exit(0 if result.wasSuccessful() else 1)


def skip_unless_found(variable, names, what):
    """The path of the program, or the test ends here as skipped, saying why."""
    try:
        return find_program(variable, names)
    except SystemExit as missing:
        print("skipped: %s; %s" % (missing, what))
        sys.exit(SKIPPED)


def skip_without_chromium():
    skip_unless_found("WHIST_CHROMIUM", ["chromium", "chromium-browser"], "the tests need Chromium")
    skip_unless_found("WHIST_CHROMEDRIVER", ["chromedriver"], "the tests drive Chromium with it")


class Browser:
    """One Chromium with a fresh profile; `downloads` is where it saves."""

    def __init__(self, width=1000, height=1300):
        self.profile = tempfile.mkdtemp(prefix="whist-chromium-")
        self.downloads = os.path.join(self.profile, "downloads")
        os.mkdir(self.downloads)
        options = webdriver.ChromeOptions()
        options.binary_location = find_program("WHIST_CHROMIUM", ["chromium", "chromium-browser"])
        for flag in QUIET_FLAGS + ["--user-data-dir=" + os.path.join(self.profile, "profile"),
                                   "--window-size=%d,%d" % (width, height)]:
            options.add_argument(flag)
        # The sandbox needs a user other than root.
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
        service = Service(find_program("WHIST_CHROMEDRIVER", ["chromedriver"]))
        self.driver = webdriver.Chrome(service=service, options=options)
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": self.downloads})

    def quit(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    # ------------------------------------------------------------ the page

    def open(self, url, fresh=True):
        """The page at `url`; with `fresh`, nothing kept from before."""
        d = self.driver
        if fresh:
            d.get(url)
            d.execute_script("localStorage.clear(); sessionStorage.clear()")
        d.get(url)
        self.wait_state("waiting")

    def script(self, code, *args):
        return self.driver.execute_script(code, *args)

    def state(self):
        return self.script("return document.body.dataset.state")

    def wait_for(self, condition, what, timeout=TIMEOUT):
        deadline = time.monotonic() + timeout
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError("waited %d s for %s" % (timeout, what))
            time.sleep(0.01)

    def wait_state(self, state):
        self.wait_for(lambda: self.state() == state, "the page to be " + state)

    def type(self, keys):
        """Real key presses: characters as they are, a line end as Enter."""
        chain = ActionChains(self.driver)
        for key in keys:
            chain.send_keys(key)
        chain.perform()

    def chord(self, modifier, key):
        ActionChains(self.driver).key_down(modifier).send_keys(key).key_up(modifier).perform()

    def click(self, element_id):
        self.driver.find_element("id", element_id).click()

    def text_of(self, element_id):
        return self.script("return document.getElementById(arguments[0]).textContent", element_id)


def key_presses(data):
    """The keys that type the bytes `data` of a fixture: a line end (CR,
    LF or CR LF) is one Enter."""
    presses = []
    i = 0
    while i < len(data):
        b = data[i]
        if b == 0x0D:
            presses.append(Keys.ENTER)
            if data[i + 1:i + 2] == b"\n":
                i += 1
        elif b == 0x0A:
            presses.append(Keys.ENTER)
        elif 0x20 <= b <= 0x7E:
            presses.append(chr(b))
        else:
            raise ValueError("no key types the byte %02Xh" % b)
        i += 1
    return presses
