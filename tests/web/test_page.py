"""The page whist.html in headless Chromium, typed into with real key
presses and given its tables through its file picker, as a user does.

    /usr/bin/python3 tests/web/test_page.py build-web/whist.html [--native build/whist] [--screenshot PNG]

Every fixture of tests/data whose conditions a page can have gives the
Linux build's pipe output byte for byte (the page's text of the final
screen) and the same grid on the page. Besides: the colours cell by cell,
the keys the program takes for each key pressed, the break,
the table editor, tables kept across a reload, a second run, the zip of the
tables (each dated when it was kept), and no request to any network. The
player's own tables are never lost nor misreported (an unreadable file, a
failed store, stored values the page does not know, each set aside, two
pages at once, an editor open while another page keeps its table, undo of
the tab's own changes across a reload); Ctrl+C copies a selection; the
page's policy runs no injected inline code.
"""

import contextlib
import json
import random
import subprocess
import os
import sys
import tempfile
import unittest
import zipfile

sys.dont_write_bytecode = True  # keep the source tree clean

import browser as web  # noqa: E402
import e2e  # noqa: E402
import fixtures  # noqa: E402
import whist_model  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

PAGE_URL = None
SCREENSHOT = None
LINUX_BINARY = None  # the native program, whose --check the page's is held to
BROWSER = None

# The fixtures whose conditions no page can have.
NOT_IN_A_PAGE = {
    "host_directory_s3": "a table that is a directory: a page's table is bytes, never a folder",
    "host_unreadable_r4": "a table its user may not read: a page has no file rights",
    "host_few_descriptors": "a limit of open descriptors: a page opens none",
    "host_one_gib": "a table of 1 GiB: the page takes tables of up to 256 KiB and says so "
                    "(TablesTest.test_a_table_too_large_is_refused)",
}

def around_the_factory(body):
    """A script that runs `body` (JavaScript, with `settings` and `made`, the
    module's own factory) each time the page makes an instance of the
    program, before it makes it."""
    return """
(() => {
  let factory;
  Object.defineProperty(window, "createWhist", {
    configurable: true,
    get() { return factory; },
    set(made) {
      factory = (settings) => {
        %s
        return made(settings);
      };
    },
  });
})();""" % body


# Before the page's own scripts: every key the program takes is recorded,
# as the page's side of the key wait hands it over (a character as its code
# point, a key without one as NAMED_KEY plus its key code, -1 the break),
# before the program maps it to its own key; the page's side of the
# bridge is at hand as whistPage. The first instance is the run's; the
# second, which the check of the tables uses, takes no keys.
KEY_RECORDER = "window.whistKeysTaken = window.whistKeysTaken || [];" + around_the_factory("""
        if (!window.whistPage) {
          window.whistPage = settings.page;
          const nextKey = settings.page.nextKey;
          settings.page.nextKey = () => nextKey().then((key) => {
            window.whistKeysTaken.push(key);
            return key;
          });
        }""")

EXIT_BREAK = e2e.exit_status("break")
# The page hands a key without a character over as this plus its key code.
NAMED_KEY = 0x110000

# The standard 16 colours of the text screen, by their numbers.
PALETTE = [(0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170), (170, 0, 0), (170, 0, 170),
           (170, 85, 0), (170, 170, 170), (85, 85, 85), (85, 85, 255), (85, 255, 85),
           (85, 255, 255), (255, 85, 85), (255, 85, 255), (255, 255, 85), (255, 255, 255)]


def attribute_of(classes):
    """The attribute a cell's classes stand for: fN its foreground, bN its
    background, k its blink."""
    names = classes.split()
    fg = [int(n[1:]) for n in names if n[0] == "f"][0]
    bg = [int(n[1:]) for n in names if n[0] == "b"][0]
    return fg | bg << 4 | (0x80 if "k" in names else 0)


def setUpModule():
    global BROWSER
    BROWSER = web.Browser()
    BROWSER.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": KEY_RECORDER})


def tearDownModule():
    BROWSER.quit()


class PageCase(unittest.TestCase):
    def setUp(self):
        self.b = BROWSER
        self.b.open(PAGE_URL)
        self.scratch = tempfile.TemporaryDirectory(prefix="whist-web-")
        self.addCleanup(self.scratch.cleanup)

    # ------------------------------------------------------------ tables

    def load_tables(self, paths):
        """Through the file picker, as a user chooses them."""
        self.b.driver.find_element("id", "tables").send_keys("\n".join(paths))
        names = [os.path.basename(p).upper() for p in paths]
        self.b.wait_for(lambda: all(self.table_state(n).startswith("yours") for n in names
                                    if n in whist_model.TABLE_NAMES),
                        "the tables %s to be loaded" % names)

    def scratch_table(self, name, data):
        path = os.path.join(self.scratch.name, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def table_state(self, name):
        return self.b.script(
            "const r = document.querySelector('#table-list tr[data-table=\"' + arguments[0] + '\"]');"
            "return r ? r.cells[2].textContent : '';", name)

    def table_button(self, name, action):
        return self.b.driver.find_element(
            "css selector", '#table-list tr[data-table="%s"] button[data-action="%s"]' % (name, action))

    def stage_fixture(self, name):
        """The fixture's tables as the model has them: those that are not
        the examples loaded (a stream without end as its zeros), a missing
        one left out."""
        tables = fixtures.read_tables(name)
        examples = fixtures.example_tables()
        paths = [self.scratch_table(table, data) for table, data in tables.items() if data != examples[table]]
        if paths:
            self.load_tables(paths)
        for table in whist_model.TABLE_NAMES:
            if table not in tables:
                self.table_button(table, "leave-out").click()
                self.b.wait_for(lambda: self.table_state(table) == "left out", "the table left out")

    # ------------------------------------------------------------ a run

    def type_fixture_keys(self, name):
        self.b.type(web.key_presses(fixtures.read_keys(name)))

    def run_fixture(self, name):
        """A run on a fresh page with the fixture's tables and keys, to its end."""
        self.b.open(PAGE_URL)
        self.stage_fixture(name)
        self.type_fixture_keys(name)
        return self.finished_run()

    def finished_run(self):
        self.b.wait_state("ended")
        return {
            "final": self.b.text_of("final-screen"),
            "grid": self.grid_text(),
            "stderr": self.b.text_of("stderr"),
            "status": int(self.b.script("return document.getElementById('end-words').dataset.status")),
            "words": self.b.text_of("end-words"),
        }

    def grid_text(self):
        rows = self.b.script("return [...document.getElementById('screen').children].map(r => r.textContent)")
        return "".join(row.rstrip(" ") + "\n" for row in rows)

    def grid_cells(self):
        """The page's grid: for each cell its character and attribute, and
        where the cursor stands (1-based), or None."""
        spans = self.b.script("""
            return [...document.getElementById('screen').children].map(row =>
              [...row.children].map(s => [s.textContent, s.className]));""")
        chars, attrs, cursor = [], [], None
        for r, row in enumerate(spans):
            chars.append([])
            attrs.append([])
            for text, classes in row:
                attribute = attribute_of(classes)
                if "cursor" in classes.split():
                    cursor = (r + 1, len(chars[r]) + 1)
                for ch in text:
                    chars[r].append(ch)
                    attrs[r].append(attribute)
        return chars, attrs, cursor

    def keys_taken(self):
        return self.b.script("return window.whistKeysTaken")

    @contextlib.contextmanager
    def page_with_script(self, source):
        """The page opened anew with `source` run ahead of its own scripts
        (in place of the key recorder), for the body of the `with`."""
        d = self.b.driver
        added = d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": source})
        try:
            d.get(PAGE_URL)
            yield
        finally:
            d.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": added["identifier"]})

    def assertGridIsModel(self, run):
        chars, attrs, cursor = self.grid_cells()
        want = run.screen
        self.assertEqual([len(r) for r in chars], [80] * 25)
        problems = []
        for r in range(25):
            for c in range(80):
                got = (chars[r][c], attrs[r][c])
                expected = (bytes([want.chars[r][c]]).decode("cp866"), want.attrs[r][c])
                if got != expected:
                    problems.append("row %d column %d: %r, expected %r" % (r + 1, c + 1, got, expected))
        self.assertEqual(problems[:20], [], "%d cells differ" % len(problems))
        # A run that has ended awaits no key: no cursor is shown.
        self.assertIsNone(cursor)


class FixturesTest(PageCase):
    def test_every_fixture_gives_the_pipe_output(self):
        for name in fixtures.fixture_names():
            if name in NOT_IN_A_PAGE:
                continue
            with self.subTest(fixture=name):
                run = self.run_fixture(name)
                expected = fixtures.read_expected(name)
                self.assertEqual(run["final"], expected)
                self.assertEqual(run["grid"], expected)
                self.assertEqual(run["status"], e2e.exit_status(fixtures.model_run(name).end))

    def test_the_cases_left_out_are_only_those_a_page_cannot_have(self):
        self.assertLessEqual(set(NOT_IN_A_PAGE), set(fixtures.fixture_names()))
        for name in NOT_IN_A_PAGE:
            with self.subTest(fixture=name):
                kinds = {c[0] for c in fixtures.read_conditions(name)}
                self.assertTrue(kinds & {"directory", "unreadable", "descriptors", "size"}, kinds)


class ColoursTest(PageCase):
    def test_cells_and_colours_of_whole_runs(self):
        # Full runs, and error stops: a missing table, a number too large.
        for name in ("k0_s1", "s_entry_wraps", "missing_r3", "s20000"):
            with self.subTest(fixture=name):
                run = self.run_fixture(name)
                model = fixtures.model_run(name)
                self.assertGridIsModel(model)
                if model.end != "normal":
                    self.assertRegex(run["stderr"], r"^whist: .*\(error \d+ at \d+\)$")
                    self.assertTrue(run["words"].startswith("The run stopped at error %d" % run["status"]))
                else:
                    self.assertEqual(run["stderr"], "")
                    self.assertEqual(run["words"], "The run ended normally.")

    def test_every_attribute_and_character(self):
        # A frame as the program sends it: cell i of the first 256 holds the
        # character i in the attribute i; the cursor on row 4, column 7.
        frame = []
        for i in range(25 * 80):
            frame += [i % 256, i % 256] if i < 256 else [0x20, 0x07]
        self.b.script("whistPage.show(Uint8Array.from(arguments[0]), 4, 7, true)", frame)
        self.b.wait_for(lambda: self.grid_cells()[2] == (4, 7), "the frame drawn")
        chars, attrs, _ = self.grid_cells()
        for i in range(256):
            r, c = divmod(i, 80)
            with self.subTest(code=i):
                self.assertEqual(attrs[r][c], i)
                if 0x20 <= i <= 0x7E or i >= 0x80:
                    self.assertEqual(chars[r][c], bytes([i]).decode("cp866"))
        self.assertEqual(chars[0][0], " ")   # 00h shows as a blank
        self.assertEqual(chars[0][1], "☺")  # the glyphs of the control codes
        self.assertEqual(chars[1][47], "⌂")  # 7Fh
        # The colours the cells show: bits 0-3 the foreground, 4-6 the
        # background, bit 7 a blink.
        shown = self.b.script("""
            return [...document.querySelectorAll('#screen span')].slice(0, 256).map(s => {
              const style = getComputedStyle(s);
              return [s.className, style.color, style.backgroundColor, style.animationName];
            });""")
        seen = set()
        for classes, colour, background, animation in shown:
            attribute = attribute_of(classes)
            fg, bg, blinks = attribute & 0x0F, attribute >> 4 & 0x07, attribute & 0x80 != 0
            self.assertEqual(colour, "rgb(%d, %d, %d)" % PALETTE[fg], classes)
            self.assertEqual(background, "rgb(%d, %d, %d)" % PALETTE[bg], classes)
            self.assertEqual(animation != "none", blinks, classes)
            seen.add((fg, bg, blinks))
        self.assertEqual(len(seen), 256)

    def test_the_cursor_stands_at_the_entry_while_a_key_is_awaited(self):
        self.b.type("0.5")
        self.b.wait_for(lambda: self.grid_cells()[2] == (1, 54), "the cursor after 0.5")
        self.b.type([Keys.ENTER])
        self.b.wait_for(lambda: self.grid_cells()[2] == (2, 69), "the cursor at the S entry")


class KeysTest(PageCase):
    def test_each_key_pressed_is_the_program_s_key(self):
        # The page hands a character over as its code point and a key
        # without one as NAMED_KEY plus its key code; the program maps the
        # code points to its keys, as the screen's echo shows.
        cases = [
            (["5"], [0x35]),
            (["a", "Z", " ", "~"], [0x61, 0x5A, 0x20, 0x7E]),
            ([Keys.BACKSPACE, Keys.LEFT, Keys.ESCAPE], [NAMED_KEY + 0x08, NAMED_KEY + 0x4B00, NAMED_KEY + 0x1B]),
            (list("АЯапряЁё"), [0x410, 0x42F, 0x430, 0x43F, 0x440, 0x44F, 0x401, 0x451]),
            # A character outside code page 866 is a key the editor ignores.
            (["€"], [0x20AC]),
            # So is the no-break space (FFh there), as on a terminal or a console.
            (["\u00a0"], [0xA0]),
            (list("17"), [0x31, 0x37]),
        ]
        typed = ""
        for presses, codes in cases:
            with self.subTest(presses=presses):
                before = len(self.keys_taken())
                self.b.type(presses)
                self.b.wait_for(lambda: len(self.keys_taken()) >= before + len(codes), "the keys")
                self.assertEqual(self.keys_taken()[before:], codes)
            typed += "".join(p for p in presses if len(p) == 1 and ord(p) < 0xE000)
        # Backspace, Left and Esc erased "5aZ ~" as they do on a terminal.
        keys = ("5aZ ~".encode() + b"\x08\x1b[D\x1b" + typed[5:].encode("utf-8"))
        expected = whist_model.Run(keys, {}, then_break=True).screen.dump()
        self.b.wait_for(lambda: self.grid_text() == expected, "the screen of the keys")

    def test_keys_the_page_keeps_for_the_browser(self):
        # Tab, the other arrows and function keys are not the program's.
        self.b.type([Keys.TAB, Keys.RIGHT, Keys.UP, Keys.F2, "7"])
        self.b.wait_for(lambda: self.keys_taken(), "a key")
        self.assertEqual(self.keys_taken(), [0x37])

    def test_editing_keys_on_the_screen(self):
        # The pipe tests' editing cases, typed on the page; the model has the screen.
        cases = [
            ("123", [Keys.BACKSPACE], "4", b"123\x084"),
            ("123", [Keys.LEFT], "4", b"123\x1b[D4"),
            ("123", [Keys.BACKSPACE] * 4, "5", b"123\x08\x08\x08\x085"),
            ("123", [Keys.ESCAPE], "7", b"123\x1b7"),
            ("b" * 35, [Keys.ESCAPE], "9", b"b" * 35 + b"\x1b9"),
            ("a" * 31, [Keys.BACKSPACE] * 2, "Z", b"a" * 31 + b"\x08\x08Z"),
        ]
        for before, editing, after, keys in cases:
            with self.subTest(keys=keys):
                self.b.open(PAGE_URL)
                self.b.type(list(before) + editing + list(after))
                # The run still waits: its keys have not ended.
                expected = whist_model.Run(keys, {}, then_break=True).screen.dump()
                self.b.wait_for(lambda: self.grid_text() == expected and self.b.state() == "waiting",
                                "the screen of %r" % keys)
                # Nothing of the page's own happened: the keys went to the program alone.
                self.assertEqual(self.b.script("return document.activeElement === document.body"), True)

    def test_keys_typed_ahead_are_kept(self):
        # All at once, faster than the program takes them.
        self.b.script("""
            for (const key of ['0', '.', '5', 'Enter', '2', 'Enter'])
              document.dispatchEvent(new KeyboardEvent('keydown', {key, bubbles: true}));""")
        run = self.finished_run()
        self.assertEqual(run["final"], whist_model.Run(b"0.5\n2\n", fixtures.example_tables()).screen.dump())

    def test_break_at_either_prompt_ends_the_run(self):
        cases = [
            ("Ctrl+C at K", ["0", ".", "5"], (Keys.CONTROL, "c"), b"0.5"),
            ("Ctrl+C at S", ["0", ".", "5", Keys.ENTER, "1"], (Keys.CONTROL, "c"), b"0.5\n1"),
            ("Ctrl+Break at S", ["1", Keys.ENTER], (Keys.CONTROL, Keys.PAUSE), b"1\n"),
        ]
        for what, before, (modifier, key), typed in cases:
            with self.subTest(what):
                self.b.open(PAGE_URL)
                self.b.type(before)
                self.b.wait_for(lambda: len(self.keys_taken()) == len(before) and self.b.state() == "waiting",
                                "the keys before the break")
                self.b.chord(modifier, key)
                run = self.finished_run()
                model = whist_model.Run(typed, fixtures.example_tables(), then_break=True)
                self.assertEqual(model.end, "break")
                self.assertEqual(run["final"], model.screen.dump())
                self.assertEqual(run["status"], EXIT_BREAK)
                self.assertEqual(run["words"], "The run ended on a break.")
                self.assertEqual(run["stderr"], "")
                self.assertEqual(self.keys_taken()[-1], -1)

    def test_keys_typed_while_the_page_loads_go_to_the_first_run(self):
        # Pressed after the page's script has started and before the
        # program is there to take them.
        typed_early = around_the_factory("""
            if (!window.whistTypedEarly) {
              window.whistTypedEarly = true;
              for (const key of ['0', '.', '5', 'Enter', '1', 'Enter'])
                document.dispatchEvent(new KeyboardEvent('keydown', {key, bubbles: true}));
            }""")
        with self.page_with_script(typed_early):
            run = self.finished_run()
        self.assertEqual(run["final"], fixtures.read_expected("k05_s1"))

    def test_the_break_takes_the_keys_typed_ahead(self):
        self.b.type(["0", Keys.ENTER])
        self.b.wait_for(lambda: len(self.keys_taken()) == 2, "the K entry")
        # Typed ahead in one task, before the program can take any of them.
        self.b.script("""
            const press = (key, ctrlKey) => document.dispatchEvent(
              new KeyboardEvent('keydown', {key, ctrlKey, code: ctrlKey ? 'KeyC' : '', bubbles: true}));
            press('1'); press('Enter'); press('c', true);""")
        run = self.finished_run()
        self.assertEqual(self.keys_taken()[2:], [0x31, -1])
        self.assertEqual(run["final"], whist_model.Run(b"0\n1", {}, then_break=True).screen.dump())

    def test_page_buttons_and_the_keys(self):
        # Reached with Tab, a button keeps Enter and Space; clicked, it
        # leaves the keys typed next to the program.
        self.b.script("""document.querySelector('#table-list tr[data-table="S4.DAT"] button[data-action="leave-out"]').focus()""")
        self.b.type([Keys.ENTER])
        self.b.wait_for(lambda: self.table_state("S4.DAT") == "left out", "S4.DAT left out")
        self.b.script("""document.querySelector('#table-list tr[data-table="S4.DAT"] button[data-action="put-back"]').focus()""")
        self.b.type([Keys.SPACE])
        self.b.wait_for(lambda: self.table_state("S4.DAT") == "example", "S4.DAT put back")
        self.assertEqual(self.keys_taken(), [])
        self.b.click("examples")
        self.b.wait_for(lambda: self.b.text_of("load-words"), "the words of the examples")
        self.b.script("document.getElementById('load-words').textContent = ''")
        self.b.type(["7", Keys.ENTER, " "])
        self.b.wait_for(lambda: len(self.keys_taken()) == 3, "the keys")
        self.assertEqual(self.keys_taken(), [0x37, NAMED_KEY + 0x0D, 0x20])
        self.assertEqual(self.b.text_of("load-words"), "")

    def test_a_table_s_text_field_keeps_its_keys(self):
        self.table_button("S4.DAT", "edit").click()
        area = self.b.driver.find_element("id", "editor-text")
        area.send_keys("9")
        self.assertEqual(self.keys_taken(), [])
        self.assertTrue(area.get_attribute("value").endswith("9"))


class TablesTest(PageCase):
    def test_a_reload_keeps_the_user_s_tables(self):
        name = "separators"
        self.stage_fixture(name)
        self.table_button("R3.DAT", "leave-out").click()
        self.b.open(PAGE_URL, fresh=False)
        for table in fixtures.own_tables(name):
            self.assertTrue(self.table_state(table).startswith("yours"), table)
        self.assertEqual(self.table_state("R3.DAT"), "left out")
        self.assertEqual(self.table_state("R4.DAT"), "example")
        self.table_button("R3.DAT", "put-back").click()
        self.b.open(PAGE_URL, fresh=False)
        self.assertEqual(self.table_state("R3.DAT"), "example")
        self.type_fixture_keys(name)
        self.assertEqual(self.finished_run()["final"], fixtures.read_expected(name))

        self.b.click("examples")
        self.b.open(PAGE_URL, fresh=False)
        for table in whist_model.TABLE_NAMES:
            self.assertEqual(self.table_state(table), "example", table)
        self.type_fixture_keys("k05_s1")
        self.assertEqual(self.finished_run()["final"], fixtures.read_expected("k05_s1"))

    def test_names_of_files(self):
        own = fixtures.own_tables("number_forms")
        paths = [self.scratch_table(name.lower(), data) for name, data in own.items()]
        paths.append(self.scratch_table("OTHER.DAT", b"1 2 3"))
        self.load_tables(paths)
        words = self.b.text_of("load-words")
        self.assertIn("OTHER.DAT: not one of the six names, not used.", words)
        for name in own:
            self.assertIn("%s: now %s" % (name.lower(), name), words)
        self.type_fixture_keys("number_forms")
        self.assertEqual(self.finished_run()["final"], fixtures.read_expected("number_forms"))

    def test_tables_dropped_onto_the_page(self):
        own = fixtures.own_tables("separators")
        self.b.script("""
            const transfer = new DataTransfer();
            for (const [name, text] of Object.entries(arguments[0]))
              transfer.items.add(new File([Uint8Array.from(text, (c) => c.charCodeAt(0))], name));
            const drop = new DragEvent("drop", {dataTransfer: transfer, bubbles: true, cancelable: true});
            document.getElementById("screen").dispatchEvent(drop);""",
                      {name: data.decode("latin-1") for name, data in own.items()})
        for name in own:
            self.b.wait_for(lambda: self.table_state(name).startswith("yours"), name + " dropped")
        self.type_fixture_keys("separators")
        self.assertEqual(self.finished_run()["final"], fixtures.read_expected("separators"))

    def test_a_table_too_large_is_refused(self):
        path = self.scratch_table("S4.DAT", b" " * (256 * 1024 + 1))
        self.b.driver.find_element("id", "tables").send_keys(path)
        self.b.wait_for(lambda: "not used" in self.b.text_of("load-words"), "the words on the file")
        self.assertIn("more than the page takes", self.b.text_of("load-words"))
        self.assertEqual(self.table_state("S4.DAT"), "example")

    def test_an_edited_table_keeps_its_own_line_ends(self):
        # Mixed line ends, where an empty line after CR LF is a field and
        # one after LF is not: kept as they are through the editor, whose
        # text field shows each as LF.
        name = "separators"
        self.stage_fixture(name)
        for table, data in fixtures.own_tables(name).items():
            self.table_button(table, "edit").click()
            self.b.wait_for(lambda: self.b.script("return document.getElementById('editor').dataset.table") == table,
                            "the editor")
            self.b.click("editor-save")
            self.b.wait_for(lambda: "kept" in self.b.text_of("editor-words"), "the table kept")
            self.assertEqual(self.kept_table(table), data, table)
            self.b.click("editor-close")
        self.type_fixture_keys(name)
        self.assertEqual(self.finished_run()["final"], fixtures.read_expected(name))

    def kept_table(self, name):
        text = self.b.script("return JSON.parse(localStorage.getItem('whist.table.' + arguments[0])).text", name)
        return text.encode("latin-1")

    def test_an_edit_reaches_the_run(self):
        own = fixtures.own_tables("ratio_overflow")
        for table, data in own.items():
            self.table_button(table, "edit").click()
            area = self.b.driver.find_element("id", "editor-text")
            self.b.script("arguments[0].value = arguments[1]", area, data.decode("latin-1"))
            self.b.click("editor-save")
            self.b.wait_for(lambda: self.table_state(table) == "yours, %d bytes" % len(data), "the table kept")
        self.b.click("editor-close")
        self.b.driver.find_element("id", "screen").click()
        self.type_fixture_keys("ratio_overflow")
        self.assertEqual(self.finished_run()["final"], fixtures.read_expected("ratio_overflow"))

    def test_the_download_holds_the_six(self):
        own = fixtures.own_tables("separators")
        self.stage_fixture("separators")
        path = os.path.join(self.b.downloads, "whist-tables.zip")
        # A zip that an earlier test's keys saved would take the name.
        if os.path.exists(path):
            os.remove(path)
        self.b.click("download")
        self.b.wait_for(lambda: os.path.exists(path) and zipfile.is_zipfile(path), "the zip")
        tables = fixtures.example_tables()
        tables.update(own)
        with zipfile.ZipFile(path) as z:
            self.assertIsNone(z.testzip())
            self.assertEqual(sorted(z.namelist()), sorted(whist_model.TABLE_NAMES))
            for name in whist_model.TABLE_NAMES:
                self.assertEqual(z.read(name), tables[name], name)
        os.remove(path)

    def test_the_download_dates_each_table_when_it_was_kept(self):
        # A table of the player's by the time it was kept; an example by
        # the time of the download (no earlier than the press). The zip's
        # times are local, in steps of two seconds.
        # A time before 1980, which a zip cannot write, is its first day.
        kept = {"R4.DAT": 1700000000000, "S3.DAT": 0}  # 14 November 2023, 1 January 1970
        for name, time in kept.items():
            self.b.script("localStorage.setItem('whist.table.' + arguments[0], arguments[1]);"
                          "localStorage.setItem('whist.kept-at.' + arguments[0], arguments[2])",
                          name, json.dumps({"text": KeptTablesTest.OWN.decode("latin-1")}), str(time))
        self.b.open(PAGE_URL, fresh=False)
        local = """const t = new Date(arguments[0]);
                   return [t.getFullYear(), t.getMonth() + 1, t.getDate(), t.getHours(), t.getMinutes(),
                           t.getSeconds() - t.getSeconds() % 2];"""
        path = os.path.join(self.b.downloads, "whist-tables.zip")
        if os.path.exists(path):
            os.remove(path)
        pressed = self.b.script("return Date.now() - Date.now() % 2000")
        self.b.click("download")
        self.b.wait_for(lambda: os.path.exists(path) and zipfile.is_zipfile(path), "the zip")
        with zipfile.ZipFile(path) as z:
            dates = {i.filename: list(i.date_time) for i in z.infolist()}
        os.remove(path)
        self.assertEqual(dates["R4.DAT"], self.b.script(local, kept["R4.DAT"]))
        self.assertEqual(dates["S3.DAT"], [1980, 1, 1, 0, 0, 0])
        for name in whist_model.TABLE_NAMES:
            if name not in kept:
                self.assertGreaterEqual(dates[name], self.b.script(local, pressed), name)


class CheckTest(PageCase):
    def check_text(self, status):
        self.b.wait_for(lambda: self.b.script(
            "const w = document.getElementById('check-words'); return w && w.dataset.status") == str(status),
            "the check of status %d" % status)
        return self.b.text_of("check-text")

    def native_check(self, **environment):
        """What `whist --check` writes in a folder of the example tables,
        with the variables `environment`; the test is skipped without a
        native program."""
        if LINUX_BINARY is None:
            self.skipTest("no native program given (--native) to hold the text to")
        with tempfile.TemporaryDirectory(prefix="whist-check-") as folder:
            for name, content in fixtures.example_tables().items():
                with open(os.path.join(folder, name), "wb") as f:
                    f.write(content)
            piped = subprocess.run([LINUX_BINARY, "--check"], cwd=folder, stdout=subprocess.PIPE,
                                   env=dict(os.environ, **environment), timeout=20)
        self.assertEqual(piped.returncode, 0)
        return piped.stdout.decode("utf-8")

    def test_the_check_shows_how_the_tables_read_as_the_program_tells_it(self):
        # The same text as `whist --check` in a folder of the same tables.
        text = self.check_text(0)
        # The page holds the tables: no folder is named.
        self.assertTrue(text.startswith("The six tables of this page, read as a run reads them."), text)
        for name in whist_model.TABLE_NAMES:
            self.assertIn("\n%s: 28 numbers\n" % name, text)
        in_folder = self.native_check()
        self.assertEqual(text, in_folder.replace("of the current directory,", "of this page,", 1))

    def test_the_check_speaks_the_language_of_the_page(self):
        # Switched to Russian, the page tells the check anew, in the words
        # `whist --check` has under a Russian locale.
        english = self.check_text(0)
        self.b.click("language")
        self.b.wait_for(lambda: self.b.text_of("check-text") != english, "the check told anew")
        text = self.b.text_of("check-text")
        self.assertTrue(text.startswith("Шесть таблиц этой страницы"), text)
        in_folder = self.native_check(LANGUAGE="", LC_ALL="", LC_MESSAGES="", LANG="ru_RU.UTF-8")
        self.assertEqual(text, in_folder.replace("текущего каталога", "этой страницы", 1))
        # And back in English.
        self.b.click("language")
        self.b.wait_for(lambda: self.b.text_of("check-text") == english, "the check in English again")

    def test_a_check_that_fails_leaves_the_run_alone(self):
        # The second instance, the check's, cannot be made.
        no_checker = around_the_factory("""
            window.whistInstances = (window.whistInstances || 0) + 1;
            if (window.whistInstances === 2) return Promise.reject(new Error("no second instance"));""")
        with self.page_with_script(no_checker):
            self.b.wait_for(lambda: self.b.script(
                "const w = document.getElementById('check-words'); return w && w.textContent"),
                "the words of the check")
            self.assertEqual(self.b.text_of("check-words"),
                             "The check failed in this browser: Error: no second instance")
            self.assertFalse(self.b.script("return document.getElementById('check').hidden"))
            self.b.wait_state("waiting")
            self.type_fixture_keys("k05_s1")
            run = self.finished_run()
        self.assertEqual(run["final"], fixtures.read_expected("k05_s1"))
        self.assertEqual(run["words"], "The run ended normally.")

    def test_the_check_follows_the_tables_as_they_change(self):
        self.check_text(0)
        # Tables that read, with numbers marked: the status of a check that
        # a script must not pass.
        shifted = fixtures.own_tables("separators")["S3.DAT"]
        self.load_tables([self.scratch_table("S3.DAT", shifted)])
        text = self.check_text(3)
        self.assertRegex(text, r"\nAll six tables read: 28 numbers each; \d+ numbers marked \*\.\n$")
        self.assertTrue(self.b.text_of("check-words").startswith("All six tables read, but some"))
        self.b.click("examples")
        self.check_text(0)
        tabbed = fixtures.own_tables("tab_separated")["S4.DAT"]
        self.load_tables([self.scratch_table("S4.DAT", tabbed)])
        text = self.check_text(62)
        self.assertIn("S4.DAT: ends before its 5th number (error 62 at 230)", text)
        self.assertIn("Tabs and semicolons separate no numbers", text)
        # The tables are all opened before any is read: a missing one is the
        # first error.
        self.table_button("R3.DAT", "leave-out").click()
        text = self.check_text(53)
        self.assertTrue(text.endswith("whist: R3.DAT: table file not found (error 53 at 204)\n"), text[-200:])
        self.b.click("examples")
        self.check_text(0)


class OpeningTest(PageCase):
    def test_a_browser_without_decompression_is_told_so(self):
        # The page carries the program's wasm as raw DEFLATE, which the
        # browser's DecompressionStream opens; without one the page says why
        # no run starts.
        with self.page_with_script("delete window.DecompressionStream;"):
            self.b.wait_state("ended")
            self.assertIn("lacks DecompressionStream", self.b.text_of("end-words"))


    def test_a_browser_that_compiles_only_in_the_background_runs_the_program(self):
        # Some browsers keep their main thread from compiling or
        # instantiating this much wasm at once (a RangeError): the page
        # does it in the background there, for the run and the check alike.
        refusing = """
            for (const name of ["Module", "Instance"]) {
              WebAssembly[name] = function () {
                throw new RangeError("WebAssembly." + name + " is disallowed on the main thread");
              };
            }"""
        with self.page_with_script(refusing):
            self.b.wait_state("waiting")
            self.type_fixture_keys("k05_s1")
            run = self.finished_run()
            self.assertEqual(run["final"], fixtures.read_expected("k05_s1"))
            self.assertEqual(run["stderr"], "")
            self.b.wait_for(lambda: self.b.script(
                "const w = document.getElementById('check-words'); return w && w.dataset.status") == "0",
                "the check of the tables")


class KeptTablesTest(PageCase):
    """The player's own tables are never lost nor misreported: what the
    list says, what a run reads and what the browser keeps agree."""

    OWN = b"1 2 3 4 5 6 7\r\n" * 4

    def drop_files(self, files, before=""):
        """`files` (name -> bytes) dropped onto the page at once; `before`
        runs first, in the page."""
        self.b.script(before + """
            const transfer = new DataTransfer();
            for (const [name, text] of arguments[0])
              transfer.items.add(new File([Uint8Array.from(text, (c) => c.charCodeAt(0))], name));
            document.getElementById("screen").dispatchEvent(
              new DragEvent("drop", {dataTransfer: transfer, bubbles: true, cancelable: true}));""",
                      [[name, data.decode("latin-1")] for name, data in files])

    def states(self):
        return {name: self.table_state(name) for name in whist_model.TABLE_NAMES}

    def reload(self):
        self.b.open(PAGE_URL, fresh=False)

    def test_a_file_that_cannot_be_read_is_named_and_the_others_apply(self):
        # As when a folder is named S4.DAT, or a file was deleted after it
        # was chosen: its read fails.
        unreadable = """
            const read = File.prototype.arrayBuffer;
            File.prototype.arrayBuffer = function () {
              return this.name === 'S4.DAT'
                ? Promise.reject(new DOMException('A requested file could not be found', 'NotFoundError'))
                : read.call(this);
            };"""
        self.drop_files([("S4.DAT", self.OWN), ("R4.DAT", self.OWN)], before=unreadable)
        self.b.wait_for(lambda: self.b.text_of("load-words"), "the words on the files")
        words = self.b.text_of("load-words")
        self.assertIn("S4.DAT: cannot be read (NotFoundError: A requested file could not be found), not used.", words)
        self.assertIn("R4.DAT: yours now, %d bytes." % len(self.OWN), words)
        self.assertEqual(self.table_state("S4.DAT"), "example")
        self.assertEqual(self.table_state("R4.DAT"), "yours, %d bytes" % len(self.OWN))
        self.reload()
        self.assertEqual(self.table_state("R4.DAT"), "yours, %d bytes" % len(self.OWN))
        self.assertEqual(self.table_state("S4.DAT"), "example")

    def test_a_failed_store_is_said_and_no_older_version_comes_back(self):
        # A full storage takes no table, and may or may not take the few
        # bytes that say so.
        cases = [("nothing fits", 0), ("only a short value fits", 30)]
        for what, room in cases:
            with self.subTest(what):
                self.b.open(PAGE_URL)
                self.drop_files([("S4.DAT", self.OWN)])
                self.b.wait_for(lambda: self.table_state("S4.DAT").startswith("yours"), "the first S4.DAT")
                newer = self.OWN + b"8 9\r\n"
                self.drop_files([("S4.DAT", newer)], before="""
                    const set = Storage.prototype.setItem;
                    Storage.prototype.setItem = function (key, value) {
                      if (value.length > %d) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
                      return set.call(this, key, value);
                    };""" % room)
                self.b.wait_for(lambda: self.table_state("S4.DAT") == "yours, %d bytes, not kept" % len(newer),
                                "the newer S4.DAT, not kept")
                self.assertIn("Not kept in this browser: S4.DAT (QuotaExceededError)", self.b.text_of("kept-words"))
                self.assertNotIn("your S4.DAT", self.b.text_of("kept-words"))
                self.reload()
                self.assertEqual(self.table_state("S4.DAT"), "example")
                if room:
                    self.assertIn("S4.DAT: your latest change to it could not be kept",
                                  self.b.text_of("storage-words"))

    def test_a_stored_value_the_page_does_not_know_is_set_aside(self):
        cases = [
            ("whist.table.S4.DAT", "[1, 2]"),
            ("whist.table.S4.DAT", '{"text": 5}'),
            ("whist.table.S4.DAT", '{"text": "\u20ac"}'),
            ("whist.table.S4.DAT", '{"leftOut": "yes"}'),
        ]
        for key, value in cases:
            with self.subTest(key=key, value=value):
                self.b.open(PAGE_URL)
                self.b.script("localStorage.setItem(arguments[0], arguments[1])", key, value)
                self.reload()  # waits for the prompt: the page starts
                self.assertIn("The stored %s was not one this page knows" % key, self.b.text_of("storage-words"))
                self.assertIn("set aside as whist.set-aside.%s.1." % key, self.b.text_of("storage-words"))
                self.assertEqual(self.b.script("return localStorage.getItem('whist.set-aside.' + arguments[0] + '.1')",
                                               key), value)
                self.assertIsNone(self.b.script("return localStorage.getItem(arguments[0])", key))
                self.assertEqual(set(self.states().values()), {"example"})
                self.type_fixture_keys("k05_s1")
                self.assertEqual(self.finished_run()["final"], fixtures.read_expected("k05_s1"))

    def test_every_value_set_aside_is_kept_numbered(self):
        # Three odd values in turn under one key: none takes the place of
        # one set aside before it.
        values = ["[1]", "[2]", "not JSON"]
        for number, value in enumerate(values, 1):
            self.b.script("localStorage.setItem('whist.table.S4.DAT', arguments[0])", value)
            self.reload()
            self.assertIn("set aside as whist.set-aside.whist.table.S4.DAT.%d." % number,
                          self.b.text_of("storage-words"))
        self.assertEqual(self.b.script(
            "return [1, 2, 3, 4].map((n) => localStorage.getItem('whist.set-aside.whist.table.S4.DAT.' + n))"),
            values + [None])

    def second_tab(self):
        """A second page in a tab of its own, on the same storage; the
        first tab's handle and the second's."""
        d = self.b.driver
        first = d.current_window_handle
        d.switch_to.new_window("tab")
        second = d.current_window_handle
        self.addCleanup(lambda: (d.switch_to.window(second), d.close(), d.switch_to.window(first)))
        self.b.open(PAGE_URL, fresh=False)
        return first, second

    def editor_text(self):
        return self.b.script("return document.getElementById('editor-text').value")

    def test_two_pages_open_at_once_change_only_what_each_changes(self):
        d = self.b.driver
        first, second = self.second_tab()
        d.switch_to.window(first)
        self.drop_files([("S4.DAT", self.OWN)])
        self.b.wait_for(lambda: self.table_state("S4.DAT").startswith("yours"), "S4.DAT in the first page")
        d.switch_to.window(second)
        self.b.wait_for(lambda: self.table_state("S4.DAT").startswith("yours"), "S4.DAT in the second page")
        self.table_button("R3.DAT", "leave-out").click()
        d.switch_to.window(first)
        self.b.wait_for(lambda: self.table_state("R3.DAT") == "left out", "R3.DAT left out in the first page")
        self.assertEqual(self.table_state("S4.DAT"), "yours, %d bytes" % len(self.OWN))
        self.reload()
        self.assertEqual(self.table_state("S4.DAT"), "yours, %d bytes" % len(self.OWN))
        self.assertEqual(self.table_state("R3.DAT"), "left out")

    def test_an_open_editor_never_keeps_its_text_over_a_version_it_has_not_shown(self):
        d = self.b.driver
        first, second = self.second_tab()
        newer = self.OWN + b"8 9\r\n"
        d.switch_to.window(first)
        self.table_button("S4.DAT", "edit").click()
        # Untouched, the editor shows what another page kept.
        d.switch_to.window(second)
        self.drop_files([("S4.DAT", self.OWN)])
        d.switch_to.window(first)
        self.b.wait_for(lambda: self.editor_text() == self.OWN.decode("latin-1").replace("\r\n", "\n"),
                        "the other page's S4.DAT in the editor")
        self.assertIn("was changed in another page", self.b.text_of("editor-words"))
        # Typed into, it keeps the player's text, and keeps it over no
        # version it has not shown.
        self.b.driver.find_element("id", "editor-text").send_keys("10 11")
        d.switch_to.window(second)
        self.drop_files([("S4.DAT", newer)])
        d.switch_to.window(first)
        self.b.wait_for(lambda: self.table_state("S4.DAT") == "yours, %d bytes" % len(newer), "the newer S4.DAT")
        self.assertTrue(self.editor_text().endswith("10 11"))
        self.b.click("editor-save")
        self.assertIn("has changed since it was shown here", self.b.text_of("editor-words"))
        self.assertEqual(self.table_state("S4.DAT"), "yours, %d bytes" % len(newer))
        self.assertEqual(json.loads(self.b.script("return localStorage.getItem('whist.table.S4.DAT')"))["text"],
                         newer.decode("latin-1"))
        # Shown the newer version, the player may keep theirs over it.
        self.b.click("editor-reload")
        self.assertEqual(self.editor_text(), newer.decode("latin-1").replace("\r\n", "\n"))
        self.b.driver.find_element("id", "editor-text").send_keys("12")
        self.b.click("editor-save")
        self.assertEqual(self.table_state("S4.DAT"), "yours, %d bytes" % (len(newer) + 2))
        d.switch_to.window(second)
        self.b.wait_for(lambda: self.table_state("S4.DAT") == "yours, %d bytes" % (len(newer) + 2),
                        "the kept text in the other page")

    def test_undo_takes_back_only_this_tab_s_own_change(self):
        d = self.b.driver
        first, second = self.second_tab()
        newer = self.OWN + b"8 9\r\n"
        d.switch_to.window(first)
        self.drop_files([("S4.DAT", self.OWN), ("R4.DAT", self.OWN)])
        self.b.wait_for(lambda: self.table_state("R4.DAT").startswith("yours"), "the tables")
        d.switch_to.window(second)
        self.b.wait_for(lambda: self.table_state("R4.DAT").startswith("yours"), "the tables in the other page")
        # The other page has nothing of its own to undo.
        self.assertTrue(self.b.script("return document.getElementById('undo').hidden"))
        self.drop_files([("S4.DAT", newer)])
        d.switch_to.window(first)
        self.b.wait_for(lambda: self.table_state("S4.DAT") == "yours, %d bytes" % len(newer), "the newer S4.DAT")
        self.b.click("undo")
        self.assertEqual(self.table_state("R4.DAT"), "example")
        self.assertEqual(self.table_state("S4.DAT"), "yours, %d bytes" % len(newer))
        self.assertIn("but for S4.DAT, which another page has changed since", self.b.text_of("load-words"))

    def test_every_step_can_be_undone_after_a_reload(self):
        self.drop_files([("S4.DAT", self.OWN)])
        self.b.wait_for(lambda: self.table_state("S4.DAT").startswith("yours"), "S4.DAT")
        self.table_button("R3.DAT", "leave-out").click()
        steps = [self.states()]
        self.b.click("examples")
        self.b.wait_for(lambda: set(self.states().values()) == {"example"}, "the examples")
        # Back, then left out, then back, each undone after a reload.
        for want, undo in ((steps[0], "Undo: back to the examples"),
                           ({**steps[0], "R3.DAT": "example"}, "Undo: R3.DAT left out"),
                           ({**steps[0], "R3.DAT": "example", "S4.DAT": "example"}, "Undo: S4.DAT loaded")):
            with self.subTest(undo=undo):
                self.reload()
                self.assertEqual(self.b.text_of("undo"), undo)
                self.b.click("undo")
                self.b.wait_for(lambda: self.states() == want, "the tables back")
        self.reload()
        self.assertTrue(self.b.script("return document.getElementById('undo').hidden"))
        self.assertEqual(set(self.states().values()), {"example"})

    def test_the_editor_takes_no_more_than_a_file_may_hold(self):
        self.table_button("S4.DAT", "edit").click()
        area = self.b.driver.find_element("id", "editor-text")
        self.b.script("arguments[0].value = ' '.repeat(256 * 1024 + 1)", area)
        self.b.click("editor-save")
        self.b.wait_for(lambda: "not kept" in self.b.text_of("editor-words"), "the words on the text")
        self.assertIn("more than the page takes (262144)", self.b.text_of("editor-words"))
        self.assertEqual(self.table_state("S4.DAT"), "example")

    def test_many_files_at_once_give_a_short_summary(self):
        files = [("f%d.DAT" % i, b"1") for i in range(2000)] + [("S4.DAT", self.OWN)]
        self.drop_files(files)
        self.b.wait_for(lambda: self.table_state("S4.DAT").startswith("yours"), "S4.DAT")
        words = self.b.text_of("load-words")
        self.assertEqual(words.split("\n"), [
            "2001 files: 1 taken (S4.DAT).",
            "2000 not used, not one of the six names: f0.DAT, f1.DAT, f2.DAT, f3.DAT, f4.DAT and 1995 more."])
        self.assertLess(self.b.script("return document.getElementById('load-words').offsetHeight"), 200)

    def test_many_files_none_of_them_a_table_are_summed_up_too(self):
        self.drop_files([("f%d.DAT" % i, b"1") for i in range(13)])
        self.b.wait_for(lambda: self.b.text_of("load-words") != "", "the words on the files")
        self.assertEqual(self.b.text_of("load-words").split("\n"), [
            "13 files: none taken.",
            "13 not used, not one of the six names: f0.DAT, f1.DAT, f2.DAT, f3.DAT, f4.DAT and 8 more."])
        self.assertEqual(set(self.states().values()), {"example"})

    def test_names_match_by_ascii_case_only(self):
        # JavaScript upper-cases ſ to S and the Kelvin sign's k to K; a file
        # system does not.
        self.drop_files([("\u017f3n.dat", self.OWN), ("s3.dat", self.OWN)])
        self.b.wait_for(lambda: self.table_state("S3.DAT").startswith("yours"), "s3.dat")
        self.assertIn("\u017f3n.dat: not one of the six names, not used.", self.b.text_of("load-words"))
        self.assertEqual(self.table_state("S3N.DAT"), "example")

    def test_back_to_the_examples_and_leave_out_can_be_undone(self):
        self.drop_files([("S4.DAT", self.OWN)])
        self.b.wait_for(lambda: self.table_state("S4.DAT").startswith("yours"), "S4.DAT")
        self.table_button("R3.DAT", "leave-out").click()
        before = self.states()
        self.b.click("examples")
        self.b.wait_for(lambda: set(self.states().values()) == {"example"}, "the examples")
        self.assertEqual(self.b.text_of("undo"), "Undo: back to the examples")
        self.b.click("undo")
        self.b.wait_for(lambda: self.states() == before, "the tables back")
        self.reload()
        self.assertEqual(self.states(), before)
        self.table_button("S4.DAT", "leave-out").click()
        self.b.wait_for(lambda: self.table_state("S4.DAT") == "left out", "S4.DAT left out")
        self.b.click("undo")
        self.b.wait_for(lambda: self.states() == before, "S4.DAT put back")

    def test_keys_typed_for_the_run_press_no_button(self):
        for button in ("#examples", '#table-list tr[data-table="S4.DAT"] button[data-action="leave-out"]'):
            with self.subTest(button):
                self.b.open(PAGE_URL)
                self.drop_files([("S4.DAT", self.OWN)])
                self.b.wait_for(lambda: self.table_state("S4.DAT").startswith("yours"), "S4.DAT")
                before = self.states()
                # Reached with Tab, then typed on as the run's answer.
                self.b.script("document.querySelector(arguments[0]).focus()", button)
                self.b.type(["5", Keys.ENTER, " ", Keys.ENTER])
                self.b.wait_for(lambda: len(self.keys_taken()) == 4, "the keys")
                self.assertEqual(self.keys_taken(), [0x35, NAMED_KEY + 0x0D, 0x20, NAMED_KEY + 0x0D])
                self.assertEqual(self.states(), before)

    def test_key_mashing_loses_no_table(self):
        # Digits, Enter, Tab and Space at random, as a child at the
        # keyboard: whatever buttons Tab and Enter reach, Undo brings the
        # player's tables back.
        self.drop_files([("S4.DAT", self.OWN), ("R3.DAT", self.OWN)])
        self.b.wait_for(lambda: self.table_state("R3.DAT").startswith("yours"), "the tables")
        before = self.states()
        noise = random.Random(19)
        keys = [noise.choice(list("0123456789") + [Keys.ENTER, Keys.TAB, Keys.SPACE]) for _ in range(600)]
        for i in range(0, len(keys), 20):
            self.b.type(keys[i:i + 20])
        self.b.script("if (document.activeElement) document.activeElement.blur()")
        # Tab and Enter may have reached the switch of the page's language.
        if self.b.script("return document.documentElement.lang") != "en":
            self.b.click("language")
        for _ in range(100):
            if self.states() == before or self.b.script("return document.getElementById('undo').hidden"):
                break
            self.b.click("undo")
        self.assertEqual(self.states(), before)
        self.reload()
        self.assertEqual(self.states(), before)


class CopyTest(PageCase):
    def test_ctrl_c_copies_a_selection_and_is_the_break_without_one(self):
        self.b.type(["0", ".", "5"])
        self.b.wait_for(lambda: len(self.keys_taken()) == 3 and self.b.state() == "waiting", "the keys")
        self.b.script("""
            window.whistCopied = [];
            document.addEventListener('copy', () => window.whistCopied.push(getSelection().toString()));
            const range = document.createRange();
            range.selectNodeContents(document.getElementById('screen').children[0]);
            getSelection().removeAllRanges();
            getSelection().addRange(range);
            window.whistSelected = getSelection().toString();""")
        self.b.chord(Keys.CONTROL, "c")
        # The browser copies the row; the run goes on, and no break reached it.
        self.b.type(["7"])
        self.b.wait_for(lambda: len(self.keys_taken()) == 4, "the key after the copy")
        self.assertEqual(self.keys_taken(), [0x30, 0x2E, 0x35, 0x37])
        self.assertEqual(self.b.state(), "waiting")
        self.assertEqual(self.b.script("return window.whistCopied"), [self.b.script("return window.whistSelected")])
        self.b.script("getSelection().removeAllRanges()")
        self.b.chord(Keys.CONTROL, "c")
        run = self.finished_run()
        self.assertEqual(run["status"], EXIT_BREAK)
        self.assertEqual(self.keys_taken()[-1], -1)

    def test_ctrl_c_in_the_answer_field_copies_what_it_selects(self):
        field = self.b.driver.find_element("id", "answer-k")
        self.b.script("const f = arguments[0]; f.focus(); f.value = '12'; f.setSelectionRange(0, 2);", field)
        self.b.chord(Keys.CONTROL, "c")
        self.b.script("arguments[0].value = ''; arguments[0].blur();", field)
        self.b.type(["7"])
        self.b.wait_for(lambda: len(self.keys_taken()) == 1, "the key after the copy")
        self.assertEqual(self.keys_taken(), [0x37])


class PolicyTest(PageCase):
    def test_an_injected_inline_handler_does_not_run(self):
        # Markup that reaches the page from outside, a table's name say,
        # must not run: the page's policy admits its own scripts alone.
        self.b.script("""
            window.whistViolations = [];
            document.addEventListener('securitypolicyviolation',
              (e) => window.whistViolations.push(e.violatedDirective));
            document.getElementById('load-words').insertAdjacentHTML('beforeend',
              '<button id="injected" onclick="window.whistInjected = true">x</button>');
            document.getElementById('injected').click();""")
        self.assertIsNone(self.b.script("return window.whistInjected"))
        self.b.wait_for(lambda: self.b.script("return window.whistViolations.length > 0"), "the violation")
        self.assertTrue(all(d.startswith("script-src") for d in self.b.script("return window.whistViolations")))


class RunAgainTest(PageCase):
    def test_run_again_gives_the_same_screen(self):
        self.type_fixture_keys("k05_s1")
        first = self.finished_run()
        first_cells = self.grid_cells()
        self.assertEqual(first["final"], fixtures.read_expected("k05_s1"))
        self.assertCopied(first["final"])
        self.b.click("run-again")
        self.b.wait_state("waiting")
        self.assertEqual(self.grid_text(), whist_model.Run(b"", {}).screen.dump())
        self.assertTrue(self.b.script("return document.getElementById('final').hidden"))
        self.type_fixture_keys("k05_s1")
        second = self.finished_run()
        self.assertEqual(second, first)
        self.assertEqual(self.grid_cells(), first_cells)
        if SCREENSHOT:
            # The page from its top: the tables on the screen, the end in words.
            self.b.script("window.scrollTo(0, 0)")
            self.b.driver.save_screenshot(SCREENSHOT)

    def assertCopied(self, text):
        d = self.b.driver
        d.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": "file://", "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        self.b.click("copy")
        self.b.wait_for(lambda: self.b.text_of("copy-words"), "the copy")
        self.assertEqual(self.b.text_of("copy-words"), "Copied.")
        copied = d.execute_async_script("navigator.clipboard.readText().then(arguments[0], e => arguments[0]('' + e))")
        self.assertEqual(copied, text)

    def test_a_run_after_an_error_stop_and_a_break(self):
        self.stage_fixture("missing_r3")
        self.type_fixture_keys("missing_r3")
        self.assertEqual(self.finished_run()["status"], 53)
        self.b.click("run-again")
        self.b.wait_state("waiting")
        self.b.chord(Keys.CONTROL, "c")
        self.assertEqual(self.finished_run()["status"], EXIT_BREAK)
        self.table_button("R3.DAT", "put-back").click()
        self.b.click("run-again")
        self.b.wait_state("waiting")
        self.type_fixture_keys("k05_s1")
        self.assertEqual(self.finished_run()["final"], fixtures.read_expected("k05_s1"))


class NetworkTest(PageCase):
    def test_the_page_makes_no_network_request(self):
        self.b.driver.get_log("performance")  # what came before
        self.b.open(PAGE_URL)
        self.type_fixture_keys("k0_s1")
        self.finished_run()
        self.b.click("copy")
        requests = []
        for entry in self.b.driver.get_log("performance"):
            message = entry["message"]
            if '"Network.requestWillBeSent"' in message:
                url = json.loads(message)["message"]["params"]["request"]["url"]
                requests.append(url)
        self.assertTrue(requests, "no navigation seen")
        self.assertEqual([u for u in requests if not u.startswith("file://")], [])
        self.assertEqual(set(requests), {PAGE_URL})
        self.assertEqual(self.b.script("return performance.getEntriesByType('resource').length"), 0)


def main():
    global PAGE_URL, SCREENSHOT, LINUX_BINARY
    args = sys.argv[1:]
    if "--screenshot" in args:
        i = args.index("--screenshot")
        SCREENSHOT = os.path.abspath(args[i + 1])
        del args[i:i + 2]
    if "--native" in args:
        i = args.index("--native")
        LINUX_BINARY = os.path.abspath(args[i + 1])
        del args[i:i + 2]
        if not os.path.isfile(LINUX_BINARY):
            print("no native program at %s: its --check is not compared" % LINUX_BINARY)
            LINUX_BINARY = None
    if not args or not os.path.isfile(args[0]):
        sys.exit("usage: %s PAGE.html [--native WHIST] [--screenshot PNG] [unittest arguments]"
                 % sys.argv[0])
    web.skip_without_chromium()
    PAGE_URL = "file://" + os.path.abspath(args.pop(0))
    for name, reason in sorted(NOT_IN_A_PAGE.items()):
        print("not in a page: %s: %s" % (name, reason))
    web.run_tests("web", args)


if __name__ == "__main__":
    main()
