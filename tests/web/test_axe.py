"""The page through axe-core (from npm, pinned in tests/web/package.json) in
headless Chromium: no violation of any rule it checks, on a phone's screen
(360 by 740) and a desktop's (1280 by 800), while the page waits for the
first key and after a run has ended. The page is the hosted one, as a phone
gets it.

    /usr/bin/python3 tests/web/test_axe.py build-web/site NODE_MODULES
"""

import os
import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "tools"))
sys.path.insert(0, HERE)

import browser as web  # noqa: E402
import fixtures  # noqa: E402
import site_server  # noqa: E402

SITE = None
AXE = None  # the source of axe.min.js


def described(violations):
    lines = []
    for v in violations:
        lines.append("%s (%s): %s" % (v["id"], v["impact"], v["help"]))
        for node in v["nodes"][:5]:
            lines.append("    %s: %s" % (" ".join(node["target"]), node["failureSummary"].replace("\n", " ")))
    return "\n".join(lines)


class AxeTest(unittest.TestCase):
    def setUp(self):
        self.b = web.shared_browser()
        self.d = self.b.driver
        self.server = site_server.SiteServer(SITE).__enter__()
        self.addCleanup(self.server.stop)
        self.addCleanup(self.d.execute_cdp_cmd, "Emulation.clearDeviceMetricsOverride", {})

    def violations(self):
        self.b.script(AXE)
        result = self.d.execute_async_script("""
            const done = arguments[0];
            axe.run(document, {resultTypes: ["violations"]})
              .then((r) => done(r.violations), (e) => done("axe failed: " + e));""")
        self.assertIsInstance(result, list, result)
        return result

    def check_screen(self, width, height, mobile):
        self.d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": mobile})
        self.d.get(self.server.url)
        self.d.execute_script("localStorage.clear(); sessionStorage.clear()")
        self.d.get(self.server.url)
        self.b.wait_state("waiting")
        found = {"waiting at K": self.violations()}
        self.b.type(web.key_presses(fixtures.read_keys("k05_s1")))
        self.b.wait_state("ended")
        found["after a run"] = self.violations()
        self.assertEqual(found, {when: [] for when in found},
                         "\n".join("%s:\n%s" % (when, described(v)) for when, v in found.items() if v))

    def test_a_phone_s_screen(self):
        self.check_screen(360, 740, mobile=True)

    def test_a_desktop_s_screen(self):
        self.check_screen(1280, 800, mobile=False)


def main():
    global SITE, AXE
    args = sys.argv[1:]
    if len(args) < 2 or not os.path.isdir(args[0]):
        sys.exit("usage: %s SITE_FOLDER NODE_MODULES [unittest arguments]" % sys.argv[0])
    web.skip_without_chromium()
    SITE = os.path.abspath(args.pop(0))
    with open(os.path.join(args.pop(0), "axe-core", "axe.min.js"), encoding="utf-8") as f:
        AXE = f.read()
    web.run_tests("axe", args)


if __name__ == "__main__":
    main()
