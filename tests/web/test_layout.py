"""The page whist.html at the widths of a small phone, a phone, a tablet and
a desktop, answered with taps, and in its two languages, in headless
Chromium.

    /usr/bin/python3 tests/web/test_layout.py build-web/whist.html [--native build/whist] [--screenshots DIR]

At every width the page never scrolls sideways. Where the grid's text would
be smaller than 12 px, the result is also shown as real tables, in text of
16 px or more: the run's own results, the same as the native program's
--format json (with --native), whatever the screen wrote over them. On a
phone the form is on the first screen, before the result tables and the
grid, and the words speak of taps; in a desktop window of 1280x720 the K
field is on the first screen below the grid. A print is the result tables
and the final screen on one page; the grid shows no cursor once a run has
ended. Every control is a touch target of 44 by 44 px, 8 px from the next.
The answer form gives the run the keys a player types. The page's words
follow the browser's language or the one picked, and the screen stays as it
is. With --screenshots, the finished run at 360x740 and 1280x800 in either
language is saved there.
"""

import base64
import json
import os
import re
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree clean
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "tools"))
sys.path.insert(0, HERE)

import fixtures  # noqa: E402
import test_page  # noqa: E402
import whist_model  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

SCREENSHOTS = None
WIDTHS = [(320, 640), (360, 740), (768, 1024), (1280, 800)]
SMALLEST_GRID_PX = 12
SMALLEST_RESULT_PX = 16
SMALLEST_TARGET_PX = 44
TARGET_GAP_PX = 8
ENTER = test_page.NAMED_KEY + 0x0D
SYSTEMS = ["СОЧИ/ЛЕНИНГРАД (1)", "РОСТОВ (2)", "СОЧИ С НД.ГОРОЙ (3)"]

# What the page shows of itself, each visible control (its box in CSS px)
# and the size of the grid's and the result tables' text.
MEASURE = """
const visible = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
const box = (e) => { const r = e.getBoundingClientRect();
  return {id: e.id || e.dataset.action || e.dataset.system || e.textContent.trim(),
          left: r.left + scrollX, top: r.top + scrollY, right: r.right + scrollX, bottom: r.bottom + scrollY}; };
const results = document.getElementById('results');
return {
  innerWidth, clientWidth: document.documentElement.clientWidth, scrollWidth: document.documentElement.scrollWidth,
  targets: [...document.querySelectorAll('button, input, select, a[href]')].filter(visible).map(box),
  gridPx: parseFloat(getComputedStyle(document.querySelector('#screen span')).fontSize),
  resultsShown: results !== null && visible(results),
  resultPx: results ? [...results.querySelectorAll('th, td, caption')].map(e => parseFloat(getComputedStyle(e).fontSize)) : [],
};"""

# The result tables as the page shows them: for each table its caption and
# its rows, group headings and rows of n, P and E.
RESULT_TABLES = """
return [...document.querySelectorAll('#result-tables table')].map(t => ({
  caption: t.caption.textContent,
  rows: [...t.tBodies].flatMap(b => [...b.rows].map(r => [...r.cells].map(c => c.textContent))),
  stored: [...t.tBodies].flatMap(b => [...b.rows].filter(r => r.querySelector('data'))
                                   .map(r => [...r.querySelectorAll('data')].map(d => d.value))),
}));"""


def setUpModule():
    test_page.setUpModule()


def tearDownModule():
    test_page.tearDownModule()


def gap(a, b):
    """The distance between two boxes, 0 where they touch or overlap."""
    across = max(a["left"] - b["right"], b["left"] - a["right"], 0)
    down = max(a["top"] - b["bottom"], b["top"] - a["bottom"], 0)
    return max(across, down)


def results_of_screen(screen):
    """P and E of each row n = 7 ... 10 of a screen whose values all fit
    their fields, read off the pipe's text of the screen: the four-player
    table from column 10, the three-player table from column 44, P in a
    field of 7 and E 14 columns after it; the upper block on rows 8 ... 11,
    the lower on rows 16 ... 19."""
    lines = screen.split("\n")
    tables = []
    for column in (10, 44):
        rows = []
        for first_row in (8, 16):
            for i in range(4):
                line = lines[first_row - 1 + i]
                rows.append([str(7 + i), line[column - 1:column + 6].strip(),
                             line[column + 13:column + 20].strip()])
        tables.append(rows)
    return tables


def native_results(tables, keys):
    """The results the native program gives with `tables` (name -> bytes)
    in its folder and `keys` piped in, as --format json writes them."""
    with tempfile.TemporaryDirectory(prefix="whist-results-") as folder:
        for name, data in tables.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)
        piped = subprocess.run([test_page.LINUX_BINARY, "--format", "json"], cwd=folder, input=keys,
                               stdout=subprocess.PIPE, timeout=20)
    if piped.returncode != 0:
        raise AssertionError("the native program ended with %d" % piped.returncode)
    return json.loads(piped.stdout.decode("utf-8"))


def shortest(number):
    """A number of --format json as the page's script writes it."""
    return str(int(number)) if number == int(number) else repr(number)


def rows_of_results(table):
    """A table of --format json as the page's result table has it: its
    rows of n, P and E as shown, under the two whists' headings; and the
    stored values of each row."""
    rows, stored = [], []
    for kind, heading in (("responsible", "Responsible whist"), ("semi-responsible", "Semi-responsible whist")):
        rows.append([heading])
        for row in table[kind]:
            rows.append([str(row["n"]), row["P"], row["E"]])
            stored.append([row["P_stored"], row["E_stored"]])
    return rows, stored


class LayoutCase(test_page.PageCase):
    def at_size(self, width, height):
        """The page opened anew in a viewport of `width` by `height` CSS px,
        a phone's below 700 px wide."""
        self.b.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": width < 700})
        self.addCleanup(self.b.driver.execute_cdp_cmd, "Emulation.clearDeviceMetricsOverride", {})
        self.b.open(test_page.PAGE_URL)

    def in_language(self, accepted):
        """The browser asking for the languages `accepted` (Accept-Language),
        from the next page opened on."""
        d = self.b.driver
        agent = self.b.script("return navigator.userAgent")
        before = ",".join(self.b.script("return navigator.languages"))
        d.execute_cdp_cmd("Emulation.setUserAgentOverride", {"userAgent": agent, "acceptLanguage": accepted})
        self.addCleanup(d.execute_cdp_cmd, "Emulation.setUserAgentOverride",
                        {"userAgent": agent, "acceptLanguage": before})

    def measure(self):
        return self.b.script(MEASURE)

    def run_keys(self, keys):
        self.b.type(keys)
        return self.finished_run()

    def result_tables(self):
        return self.b.script(RESULT_TABLES)

    def system_button(self, number):
        return self.b.driver.find_element("css selector", '#systems button[data-system="%d"]' % number)

    def assertFitsAndReadable(self, what):
        # On a phone the layout viewport (innerWidth) grows to take what is
        # too wide for it; the document's client width stays the screen's,
        # less a desktop's scroll bar.
        m = self.measure()
        self.assertLessEqual(m["scrollWidth"], m["innerWidth"], "%s: the page scrolls sideways" % what)
        self.assertLessEqual(m["scrollWidth"], m["clientWidth"], "%s: the page is wider than the screen" % what)
        return m

    def assertTouchTargets(self, m, what):
        targets = m["targets"]
        for t in targets:
            self.assertGreaterEqual(round(t["right"] - t["left"]), SMALLEST_TARGET_PX, "%s: %s" % (what, t))
            self.assertGreaterEqual(round(t["bottom"] - t["top"]), SMALLEST_TARGET_PX, "%s: %s" % (what, t))
        for i, a in enumerate(targets):
            for b in targets[i + 1:]:
                self.assertGreaterEqual(round(gap(a, b)), TARGET_GAP_PX, "%s: %s and %s" % (what, a, b))


class WidthTest(LayoutCase):
    def test_no_sideways_scroll_and_readable_text_at_every_width(self):
        expected = fixtures.read_expected("k05_s1")
        for width, height in WIDTHS:
            with self.subTest(width=width):
                self.at_size(width, height)
                self.assertFitsAndReadable("%d px, at the first prompt" % width)
                run = self.run_keys(test_page.web.key_presses(fixtures.read_keys("k05_s1")))
                self.assertEqual(run["final"], expected)
                m = self.assertFitsAndReadable("%d px, after a run" % width)
                if m["gridPx"] < SMALLEST_GRID_PX:
                    self.assertTrue(m["resultsShown"], "%d px: grid text of %.1f px, no result tables"
                                    % (width, m["gridPx"]))
                    self.assertGreaterEqual(min(m["resultPx"]), SMALLEST_RESULT_PX)
                    self.assertEqual([t["rows"] for t in self.result_tables()],
                                     [[["Responsible whist", ]] + rows[:4] + [["Semi-responsible whist"]] + rows[4:]
                                      for rows in results_of_screen(expected)])
                else:
                    self.assertFalse(m["resultsShown"], "%d px: the grid is readable" % width)
                self.table_button("S4.DAT", "edit").click()
                self.assertFitsAndReadable("%d px, with the editor open" % width)

    def test_phones_show_the_result_tables_and_desktops_a_readable_grid(self):
        # A phone's width gives grid text below 12 px; a desktop's does not.
        for width, height, small in ((320, 640, True), (360, 740, True), (1280, 800, False)):
            with self.subTest(width=width):
                self.at_size(width, height)
                self.assertEqual(self.measure()["gridPx"] < SMALLEST_GRID_PX, small)

    def test_the_larger_grid_scrolls_in_its_own_box(self):
        self.at_size(360, 740)
        self.run_keys(test_page.web.key_presses(fixtures.read_keys("k05_s1")))
        larger = self.b.driver.find_element("id", "screen-larger")
        self.assertEqual(larger.text, "Larger screen")
        self.b.click("screen-larger")
        # The button says what the next tap does.
        self.assertEqual(larger.text, "Screen to the page's width")
        box = self.b.script("const b = document.getElementById('screen-box');"
                            "return [b.scrollWidth, b.clientWidth]")
        self.assertGreater(box[0], box[1])
        self.assertGreaterEqual(self.measure()["gridPx"], SMALLEST_GRID_PX)
        self.assertFitsAndReadable("the larger grid")
        self.b.click("screen-larger")
        self.assertLess(self.measure()["gridPx"], SMALLEST_GRID_PX)
        self.assertEqual(larger.text, "Larger screen")

    def test_touch_targets(self):
        for width, height in ((360, 740), (1280, 800)):
            with self.subTest(width=width):
                self.at_size(width, height)
                self.assertTouchTargets(self.measure(), "%d px, at the first prompt" % width)
                self.run_keys(test_page.web.key_presses(fixtures.read_keys("k05_s1")))
                self.table_button("S3.DAT", "edit").click()
                self.table_button("R4.DAT", "leave-out").click()
                self.assertTouchTargets(self.measure(), "%d px, after a run, the editor open" % width)
                self.table_button("R4.DAT", "put-back").click()

    def test_the_table_list_fits_a_small_phone(self):
        self.at_size(320, 640)
        for row in self.b.script("return [...document.querySelectorAll('#table-list tbody tr')]"
                                 ".map(r => [...r.querySelectorAll('button')].map(b => b.getBoundingClientRect()))"):
            edit, leave = row
            self.assertLessEqual(leave["right"], 320)
            self.assertGreaterEqual(round(gap(edit, leave)), TARGET_GAP_PX)


# Where the page's parts stand, in CSS px from the top of the page, and
# what its start says; null for a part not shown.
PLACES = """
const place = (e) => { if (!e || !e.getClientRects().length) return null;
  const r = e.getBoundingClientRect(); return {top: r.top + scrollY, bottom: r.bottom + scrollY}; };
return {
  k: place(document.getElementById('answer-k')),
  systems: [...document.querySelectorAll('#systems button')].map(place),
  results: place(document.getElementById('results')),
  grid: place(document.getElementById('screen')),
  lead: [...document.querySelectorAll('header .lead')].filter(e => e.getClientRects().length).map(e => e.textContent),
  cursors: document.querySelectorAll('#screen .cursor').length,
};"""


class FirstScreenTest(LayoutCase):
    def places(self):
        return self.b.script(PLACES)

    def test_what_the_first_screen_holds(self):
        # A phone: the form on its first screen, then the result tables,
        # then the grid; its words speak of taps. A desktop window of
        # 1280 by 720: the grid first, the K field on its first screen
        # too, and the words of the keyboard.
        for width, height, touch, form_first in ((360, 740, True, True), (320, 640, True, True),
                                                 (1280, 720, False, False)):
            for accepted, taps, keys in (("en-US,en", "tap", "Enter"), ("ru-RU,ru", "нажмите", "Enter")):
                with self.subTest(width=width, language=accepted):
                    self.in_language(accepted)
                    if touch:
                        self.b.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                                      {"enabled": True, "maxTouchPoints": 1})
                        self.addCleanup(self.b.driver.execute_cdp_cmd, "Emulation.setTouchEmulationEnabled",
                                        {"enabled": False})
                    self.at_size(width, height)
                    p = self.places()
                    last = p["systems"][-1] if form_first else p["k"]
                    self.assertLessEqual(last["bottom"], height, "%d px: below the first screen" % width)
                    self.assertEqual(len(p["lead"]), 1)
                    if touch:
                        self.assertIn(taps, p["lead"][0])
                        self.assertNotIn("Ctrl+C", p["lead"][0])
                    else:
                        self.assertIn(keys, p["lead"][0])
                        # The keys go to the run at once, the field untouched.
                        self.b.type(["1"])
                        self.b.wait_for(lambda: self.keys_taken() == [0x31], "the key to reach the run")
                        self.b.type([Keys.ENTER, "1", Keys.ENTER])
                    if touch:
                        self.b.driver.find_element("id", "answer-k").send_keys("0.5")
                        self.system_button(1).click()
                    self.finished_run()
                    p = self.places()
                    if form_first:
                        self.assertLess(p["systems"][-1]["bottom"], p["results"]["top"])
                        self.assertLess(p["results"]["bottom"], p["grid"]["top"])
                    else:
                        self.assertLess(p["grid"]["bottom"], p["k"]["top"])
                    self.doCleanups()

    def test_a_copy_left_to_the_player_says_how_for_their_pointer(self):
        # Neither the clipboard nor the copy command takes the text: it is
        # selected, and the words say how to copy it.
        for touch, words in ((False, "Selected: copy it with Ctrl+C."),
                             (True, "Selected: copy it with the browser's Copy.")):
            with self.subTest(touch=touch):
                self.b.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                              {"enabled": touch, "maxTouchPoints": 1})
                self.addCleanup(self.b.driver.execute_cdp_cmd, "Emulation.setTouchEmulationEnabled",
                                {"enabled": False})
                self.at_size(360, 740)
                self.run_keys(["0", Keys.ENTER, "1", Keys.ENTER])
                self.b.script("navigator.clipboard.writeText = () => Promise.reject(new Error('refused'));"
                              "document.execCommand = () => false;")
                self.b.click("copy")
                self.b.wait_for(lambda: self.b.text_of("copy-words"), "the words on the copy")
                self.assertEqual(self.b.text_of("copy-words"), words)
                self.doCleanups()

    def test_the_cursor_is_hidden_once_the_run_has_ended(self):
        for keys in (["0", Keys.ENTER, "1", Keys.ENTER], ["0", Keys.ENTER, "4", Keys.ENTER]):
            with self.subTest(keys=keys):
                self.b.open(test_page.PAGE_URL)
                self.assertEqual(self.places()["cursors"], 1)
                self.run_keys(keys)
                self.assertEqual(self.places()["cursors"], 0)

    def test_a_print_is_the_result_on_one_page(self):
        # The result tables and the final screen, without the form, the
        # table list and the check; at a desktop's width, where the tables
        # are not shown on the screen, and at a phone's.
        for width, height in ((1280, 800), (360, 740)):
            with self.subTest(width=width):
                self.at_size(width, height)
                self.run_keys(["2", Keys.ENTER, "2", Keys.ENTER])
                self.b.wait_for(lambda: self.b.script("return !!document.querySelector('#check h3')"),
                                "the check")
                self.b.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
                self.addCleanup(self.b.driver.execute_cdp_cmd, "Emulation.setEmulatedMedia", {"media": ""})
                shown = self.b.script("""
                    const shown = (id) => document.getElementById(id).getClientRects().length > 0;
                    return ['results', 'final-screen', 'answer', 'table-list', 'check', 'screen-box', 'systems']
                      .filter(shown);""")
                self.assertEqual(shown, ["results", "final-screen"])
                pdf = base64.b64decode(self.b.driver.execute_cdp_cmd("Page.printToPDF", {})["data"])
                self.assertEqual(len(re.findall(rb"/Type\s*/Page\b", pdf)), 1)
                self.doCleanups()


class ResultTablesTest(LayoutCase):
    def setUp(self):
        super().setUp()
        self.at_size(360, 740)

    def test_the_digits_of_the_screen_for_each_system_and_k(self):
        for name in ("k05_s1", "k0_s1", "k1_s3", "km1_s1", "k05_s2_crlf"):
            with self.subTest(fixture=name):
                run = self.run_fixture(name)
                self.assertEqual(run["final"], fixtures.read_expected(name))
                tables = self.result_tables()
                self.assertEqual([t["caption"].split(",")[0] for t in tables], ["Four players", "Three players"])
                want = results_of_screen(run["final"])
                for table, rows in zip(tables, want):
                    self.assertEqual(table["rows"], [["Responsible whist"]] + rows[:4]
                                     + [["Semi-responsible whist"]] + rows[4:])

    def test_headers_of_every_cell(self):
        self.run_keys(["0", Keys.ENTER, "2", Keys.ENTER])
        scopes = self.b.script("""
            return [...document.querySelectorAll('#result-tables table')].map(t => ({
              columns: [...t.tHead.querySelectorAll('th')].map(h => [h.scope, h.textContent]),
              rows: [...t.tBodies].map(b => [...b.rows].map(r => [...r.cells].map(c => c.tagName + ':' + (c.scope || '')))),
            }));""")
        self.assertEqual(len(scopes), 2)
        for table in scopes:
            self.assertEqual(table["columns"], [["col", "n"], ["col", "P"], ["col", "E"]])
            for group in table["rows"]:
                self.assertEqual(group[0], ["TH:rowgroup"])
                self.assertEqual(group[1:], [["TH:row", "TD:", "TD:"]] * 4)

    def assertResultsOfTheRun(self, tables, keys):
        """The page's result tables are the native program's results with
        the same tables and keys: each table named, each row with its texts
        and stored values."""
        results = native_results(tables, keys)
        want = results["tables"]
        got = self.result_tables()
        self.assertEqual(len(got), len(want))
        for page_table, table in zip(got, want):
            rows, stored = rows_of_results(table)
            self.assertEqual(page_table["caption"], "%s players, %s, system %d: %s" % (
                {4: "Four", 3: "Three"}[table["players"]], table["table"], table["system"], table["system_name"]))
            self.assertEqual(page_table["rows"], rows)
            self.assertEqual([[float(v) for v in row] for row in page_table["stored"]], stored)
        k, s = results["K"], results["S"]
        self.assertEqual(self.b.text_of("results-for"), "For %s, read as %s, and S typed as “%s”, read as %s." % (
            "K typed as “%s”" % k["given"] if k["given"] else "K left empty", shortest(k["read"]), s["given"],
            shortest(s["read"])))
        return got

    def test_the_run_s_own_results_whatever_the_screen_wrote_over(self):
        # K = 2 with system 2 overflows E at n = 7 of the three-player
        # table, whose text then runs into the next row; K = 100 overflows
        # eight values; a decimal comma is the answer's point.
        if test_page.LINUX_BINARY is None:
            self.skipTest("no native program given (--native) to hold the results to")
        for keys in (b"2\n2\n", b"100\n1\n", b"0,5\n3\n", b"-1\n1\n", b"\n1.5\n"):
            with self.subTest(keys=keys):
                self.b.open(test_page.PAGE_URL)
                self.run_keys(test_page.web.key_presses(keys))
                self.assertResultsOfTheRun(fixtures.example_tables(), keys)

    def test_the_run_s_own_results_in_russian(self):
        self.in_language("ru-RU,ru")
        self.b.open(test_page.PAGE_URL)
        self.run_keys(["0,5", Keys.ENTER, "1.5", Keys.ENTER])
        self.assertEqual([t["caption"] for t in self.result_tables()],
                         ["Три игрока, S3.DAT, система 1: СОЧИ/ЛЕНИНГРАД",
                          "Четыре игрока, R4.DAT, система 2: РОСТОВ"])
        self.assertEqual(self.b.text_of("results-for"),
                         "Для K, введённого как «0,5», прочитанного как 0.5, и S, введённой как «1.5», "
                         "прочитанной как 1.5.")
        self.b.click("language")
        self.assertEqual([t["caption"] for t in self.result_tables()],
                         ["Three players, S3.DAT, system 1: СОЧИ/ЛЕНИНГРАД",
                          "Four players, R4.DAT, system 2: РОСТОВ"])

    def test_long_values_as_the_run_wrote_them(self):
        # Row 10 of either table overflows its fields; the right table's
        # label cuts into the left row, and the right row's E goes on to
        # the next row, outside the table: the tables keep each value.
        if test_page.LINUX_BINARY is None:
            self.skipTest("no native program given (--native) to hold the results to")
        run = self.run_fixture("layout_overflow")
        self.assertEqual(run["final"], fixtures.read_expected("layout_overflow"))
        four, three = self.assertResultsOfTheRun(fixtures.staged_tables("layout_overflow"),
                                                 fixtures.read_keys("layout_overflow"))
        self.assertEqual(four["rows"][4][:2], ["10", "%123.4000015258789"])
        self.assertEqual(three["rows"][4][:2], ["10", "%123.4000015258789"])
        self.assertNotIn("", [cell for row in four["rows"] + three["rows"] for cell in row])

    def test_a_run_that_stops_shows_the_rows_it_made(self):
        # S = 1.25 puts S3.DAT on the left, and the second pass stops at
        # its first read: S3.DAT alone, whole, its lower row 7 too, which
        # the error report wrote over on the screen; the same as S3.DAT in
        # a run that ends.
        if test_page.LINUX_BINARY is None:
            self.skipTest("no native program given (--native) to hold the results to")
        run = self.run_fixture("s1_25_end_of_table")
        self.assertEqual(run["status"], 62)
        tables = self.result_tables()
        self.assertEqual(len(tables), 1)
        rows, stored = rows_of_results(native_results(fixtures.example_tables(), b"0.5\n1\n")["tables"][1])
        self.assertEqual(tables[0]["rows"], rows)
        self.assertEqual(tables[0]["rows"][6], ["7", "0.8654", "29.6976"])

    def test_no_tables_without_a_result(self):
        run = self.run_fixture("missing_r3")
        self.assertEqual(run["status"], 53)
        self.assertEqual(self.result_tables(), [])
        self.assertFalse(self.measure()["resultsShown"])
        self.b.click("run-again")
        self.b.wait_state("waiting")
        self.assertFalse(self.measure()["resultsShown"])


class AnswerFormTest(LayoutCase):
    def test_the_buttons_are_named_as_the_prompt_names_them(self):
        field = self.b.driver.find_element("id", "answer-k")
        self.assertEqual(field.get_attribute("inputmode"), "decimal")
        self.b.type(["0", Keys.ENTER])
        self.b.wait_for(lambda: self.b.state() == "waiting" and len(self.keys_taken()) == 2, "the S prompt")
        prompt = self.grid_text().split("\n")[1]
        names = self.b.script("return [...document.querySelectorAll('#systems button')].map(b => b.textContent)")
        self.assertEqual(names, SYSTEMS)
        self.assertEqual(sorted(names, key=prompt.index), names)
        for number, name in enumerate(names, 1):
            self.assertIn(name, prompt)
            self.assertEqual(self.system_button(number).get_attribute("data-system"), str(number))

    def test_a_tap_gives_k_enter_s_enter(self):
        self.b.driver.find_element("id", "answer-k").send_keys("0.5")
        self.system_button(1).click()
        run = self.finished_run()
        self.assertEqual(self.keys_taken(), [0x30, 0x2E, 0x35, ENTER, 0x31, ENTER])
        self.assertEqual(run["final"], fixtures.read_expected("k05_s1"))

    def test_a_decimal_comma_is_handed_over_as_typed_and_told(self):
        # A phone's number keyboard may offer a comma first; an answer reads
        # it as the decimal point, so 0,5 is K = 0.5, and the note says so
        # in either language.
        for accepted, point_words in (("en-US,en", "a comma is a decimal point"),
                                      ("ru-RU,ru", "запятая — десятичная точка")):
            with self.subTest(language=accepted):
                self.in_language(accepted)
                self.b.open(test_page.PAGE_URL)
                field = self.b.driver.find_element("id", "answer-k")
                field.send_keys("0,5")
                self.assertIn(point_words, self.b.text_of("answer-k-words"))
                self.assertIn("0,5", self.b.text_of("answer-k-words"))
                self.system_button(1).click()
                run = self.finished_run()
                self.assertEqual(self.keys_taken()[-6:], [0x30, 0x2C, 0x35, ENTER, 0x31, ENTER])
                self.assertEqual(run["final"], whist_model.Run(b"0,5\n1\n", fixtures.example_tables()).screen.dump())
                self.assertEqual(run["final"].replace("0,5", "0.5", 1), fixtures.read_expected("k05_s1"))
                field.send_keys(Keys.BACKSPACE, Keys.BACKSPACE)
                self.assertEqual(self.b.text_of("answer-k-words"), "")
                self.doCleanups()

    def test_enter_in_the_field_answers_k_and_a_tap_then_s(self):
        field = self.b.driver.find_element("id", "answer-k")
        field.send_keys("0.5", Keys.ENTER)
        self.b.wait_for(lambda: len(self.keys_taken()) == 4, "the K entry")
        self.assertFalse(field.is_enabled())
        self.system_button(2).click()
        run = self.finished_run()
        self.assertEqual(self.keys_taken(), [0x30, 0x2E, 0x35, ENTER, 0x32, ENTER])
        self.assertEqual(run["final"], whist_model.Run(b"0.5\n2\n", fixtures.example_tables()).screen.dump())

    def test_k_typed_on_the_keyboard_then_a_tap(self):
        self.b.type(["1", Keys.ENTER])
        self.b.wait_for(lambda: len(self.keys_taken()) == 2, "the K entry")
        self.system_button(3).click()
        self.finished_run()
        self.assertEqual(self.keys_taken(), [0x31, ENTER, 0x33, ENTER])

    def test_after_the_end_a_tap_starts_the_next_run(self):
        self.run_keys(test_page.web.key_presses(fixtures.read_keys("k05_s1")))
        self.b.driver.find_element("id", "answer-k").send_keys("0")
        self.system_button(1).click()
        self.b.wait_for(lambda: self.b.text_of("final-screen") == fixtures.read_expected("k0_s1"),
                        "the second run's end")
        self.assertEqual(self.keys_taken()[-4:], [0x30, ENTER, 0x31, ENTER])


class LanguageTest(LayoutCase):
    def words_shown(self):
        # The check's instance is made once the run has started: its words
        # come a little after the prompt's.
        self.b.wait_for(lambda: self.b.script("return !!document.querySelector('#check h3')"),
                        "the check's heading")
        return self.b.script("""
            return {
              lang: document.documentElement.lang,
              examples: document.getElementById('examples').textContent,
              end: document.getElementById('end-words').textContent,
              check: document.querySelector('#check h3').textContent,
              state: document.querySelector('#table-list tbody tr').cells[2].textContent,
              buttons: [...document.querySelectorAll('button')].filter(b => b.getClientRects().length)
                         .map(b => b.textContent),
            };""")

    def test_the_browser_s_language_and_the_player_s_pick(self):
        self.in_language("ru-RU,ru")
        self.b.open(test_page.PAGE_URL)
        run = self.run_keys(test_page.web.key_presses(fixtures.read_keys("k05_s1")))
        self.assertEqual(run["final"], fixtures.read_expected("k05_s1"))
        self.assertEqual(run["words"], "Запуск закончился как обычно.")
        shown = self.words_shown()
        self.assertEqual(shown["lang"], "ru")
        self.assertEqual(shown["examples"], "Вернуть примеры")
        self.assertEqual(shown["check"], "Как читаются шесть таблиц")
        self.assertEqual(shown["state"], "пример")
        # Every button speaks Russian but the one that picks English.
        cyrillic = set("абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ")
        self.assertEqual([b for b in shown["buttons"] if not cyrillic & set(b)], ["English"])
        russian_cells = self.grid_cells()

        self.b.click("language")
        shown = self.words_shown()
        self.assertEqual((shown["lang"], shown["examples"], shown["end"], shown["check"], shown["state"]),
                         ("en", "Back to the examples", "The run ended normally.", "How the six tables read",
                          "example"))
        self.assertEqual(self.grid_cells(), russian_cells)
        # The pick is kept over the browser's own language.
        self.b.open(test_page.PAGE_URL, fresh=False)
        self.assertEqual(self.words_shown()["lang"], "en")
        self.b.click("language")
        self.b.open(test_page.PAGE_URL, fresh=False)
        self.assertEqual(self.words_shown()["lang"], "ru")

    def test_the_first_language_the_page_speaks(self):
        for accepted, language in (("ru", "ru"), ("de-DE,de,ru", "ru"), ("de-DE,de", "en"),
                                   ("en-GB,ru", "en"), ("uk-UA,en", "en")):
            with self.subTest(accepted=accepted):
                self.in_language(accepted)
                self.b.open(test_page.PAGE_URL)
                self.assertEqual(self.words_shown()["lang"], language)
                self.doCleanups()

    def test_screenshots_of_a_result(self):
        for accepted, language in (("en-US,en", "en"), ("ru-RU,ru", "ru")):
            for width, height in ((360, 740), (1280, 800)):
                with self.subTest(language=language, width=width):
                    self.in_language(accepted)
                    self.at_size(width, height)
                    self.run_keys(test_page.web.key_presses(fixtures.read_keys("k05_s1")))
                    m = self.assertFitsAndReadable("%s at %d px" % (language, width))
                    self.assertTouchTargets(m, "%s at %d px" % (language, width))
                    if SCREENSHOTS:
                        self.save_screenshots("%s-%d" % (language, width), m["resultsShown"])
                    self.doCleanups()

    def save_screenshots(self, name, results_shown):
        """The page from its top; where the result tables are shown, also
        from the end of the grid down."""
        self.b.script("window.scrollTo(0, 0)")
        self.b.driver.save_screenshot(os.path.join(SCREENSHOTS, "whist-page-%s.png" % name))
        if results_shown:
            self.b.script("document.getElementById('end-words').scrollIntoView()")
            self.b.driver.save_screenshot(os.path.join(SCREENSHOTS, "whist-page-%s-result.png" % name))


def main():
    global SCREENSHOTS
    args = sys.argv[1:]
    if "--native" in args:
        i = args.index("--native")
        test_page.LINUX_BINARY = os.path.abspath(args[i + 1])
        del args[i:i + 2]
        if not os.path.isfile(test_page.LINUX_BINARY):
            print("no native program at %s: the results are not compared" % test_page.LINUX_BINARY)
            test_page.LINUX_BINARY = None
    if "--screenshots" in args:
        i = args.index("--screenshots")
        SCREENSHOTS = os.path.abspath(args[i + 1])
        del args[i:i + 2]
    if not args or not os.path.isfile(args[0]):
        sys.exit("usage: %s PAGE.html [--screenshots DIR] [unittest arguments]" % sys.argv[0])
    test_page.web.skip_without_chromium()
    test_page.PAGE_URL = "file://" + os.path.abspath(args.pop(0))
    test_page.web.run_tests("web layout", args)


if __name__ == "__main__":
    main()
