"""The page's maker bundles the page's ES modules with esbuild, and stops
the build where a module imports a name that no module exports or where a
module of the page's folder is left out of the bundle; the constants it
carries are those the program prints (program_constants.cpp), never read
off its sources.

    python3 tests/test_make_page.py [whist]

WHIST_PAGE_CONSTANTS names the native build of program_constants.cpp: the
page's own modules are bundled with what it prints, and what it prints is
held to the native program.
"""

import contextlib
import io
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

import make_page  # noqa: E402
import page_words  # noqa: E402

PAGE = os.path.join(TOP, "host", "web", "page")
CONSTANTS_PROGRAM = os.environ.get("WHIST_PAGE_CONSTANTS")
# The native program, given on the command line.
NATIVE_PROGRAM = sys.argv[1] if len(sys.argv) > 1 and not sys.argv[1].startswith("-") else None


def stops(test, call):
    """The words of the build's stop in `call`."""
    with test.assertRaises(SystemExit) as stop, contextlib.redirect_stderr(io.StringIO()):
        call()
    return str(stop.exception.code)


@unittest.skipUnless(shutil.which("esbuild") and shutil.which("node"), "no esbuild (Debian's) or node on PATH")
class BundleTest(unittest.TestCase):
    """The page's modules as esbuild bundles them, from main.js on."""

    GENERATED = {make_page.PROGRAM_MODULE: "export const ROWS = 25;\n"}

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="whist-page-modules-")
        self.addCleanup(self.folder.cleanup)

    def modules(self, files):
        for name in os.listdir(self.folder.name):
            os.remove(os.path.join(self.folder.name, name))
        for name, text in files.items():
            with open(os.path.join(self.folder.name, name), "w", encoding="utf-8") as f:
                f.write(text)
        return self.folder.name

    def test_the_modules_bundle_into_one_script(self):
        folder = self.modules({
            "main.js": 'import { rows } from "./grid.js";\nconsole.log(rows());\n',
            "grid.js": 'import { ROWS } from "whist-program";\nexport function rows() { return ROWS * 2; }\n',
        })
        code = make_page.bundled(folder, self.GENERATED)
        self.assertNotRegex(code, r"\b(import|export)\b")
        done = subprocess.run(["node", "-e", code], stdout=subprocess.PIPE, check=True)
        self.assertEqual(done.stdout, b"50\n")

    def test_a_fault_in_the_modules_stops_the_build(self):
        cases = [
            ("a name no module exports", {
                "main.js": 'import { columns } from "./grid.js";\ncolumns();\n',
                "grid.js": "export function rows() {}\n",
            }, 'No matching export in "grid.js" for import "columns"'),
            ("a name the program does not print", {
                "main.js": 'import { COLUMNS } from "whist-program";\nconsole.log(COLUMNS);\n',
            }, "esbuild could not bundle"),
            ("a module that no module imports", {
                "main.js": 'import "./grid.js";\n',
                "grid.js": "console.log(1);\n",
                "forgotten.js": "console.log(2);\n",
            }, "forgotten.js: not in the page's bundle"),
            ("a circle of imports", {
                "main.js": 'import { rows } from "./grid.js";\nrows();\n',
                "grid.js": 'import { keys } from "./keys.js";\nexport function rows() { keys(); }\n',
                "keys.js": 'import { rows } from "./grid.js";\nexport function keys() {}\nexport const r = rows;\n',
            }, "in a circle: grid.js -> keys.js -> grid.js"),
            ("a module that is not there", {
                "main.js": 'import "./gird.js";\n',
            }, 'Could not resolve "./gird.js"'),
        ]
        for what, files, words in cases:
            with self.subTest(what):
                folder = self.modules(files)
                self.assertIn(words, stops(self, lambda: make_page.bundled(folder, self.GENERATED)))

    @unittest.skipUnless(CONSTANTS_PROGRAM, "WHIST_PAGE_CONSTANTS names no build of program_constants.cpp")
    def test_the_page_s_modules_bundle_with_what_the_program_prints(self):
        constants = make_page.program_constants([CONSTANTS_PROGRAM])
        data = make_page.page_data("", 0, {}, {})
        code = make_page.bundled(PAGE, {make_page.PROGRAM_MODULE: constants, make_page.DATA_MODULE: data})
        self.assertIn("СОЧИ/ЛЕНИНГРАД (1)", code)
        self.assertNotRegex(code, r"\bexport\b")


@unittest.skipUnless(CONSTANTS_PROGRAM and shutil.which("node"),
                     "WHIST_PAGE_CONSTANTS names no build of program_constants.cpp, or no node on PATH")
class ProgramConstantsTest(unittest.TestCase):
    """What the program prints for the page is what its runs show."""

    @classmethod
    def setUpClass(cls):
        text = make_page.program_constants([CONSTANTS_PROGRAM])
        program = "const m = {};\n" + text.replace("export const ", "m.") + "console.log(JSON.stringify(m));\n"
        done = subprocess.run(["node", "-e", program], stdout=subprocess.PIPE, check=True)
        cls.constants = json.loads(done.stdout)

    def test_the_buttons_of_the_answer_form_read_as_the_second_question(self):
        prompt = "ВВЕДИТЕ СИСТЕМУ " + ", ".join(self.constants["SYSTEM_NAMES"]) + " "
        with open(os.path.join(TOP, "tests", "data", "k05_s1", "expected.txt"), encoding="utf-8") as f:
            self.assertIn(prompt, f.read())

    @unittest.skipUnless(NATIVE_PROGRAM or os.path.exists(os.path.join(TOP, "build", "whist")), "no native program")
    def test_the_exit_statuses_are_the_native_program_s(self):
        whist = NATIVE_PROGRAM or os.path.join(TOP, "build", "whist")
        # A normal end, a break (the keys end before the second answer), a
        # table missing (its error number, which the page shows as it is).
        ends = [("EXIT_NORMAL", b"0.5\n1\n", None), ("EXIT_BREAK", b"0.5\n", None), (None, b"0.5\n1\n", "S4.DAT")]
        for name, keys, missing in ends:
            with self.subTest(name or "error"), tempfile.TemporaryDirectory(prefix="whist-statuses-") as folder:
                for table in self.constants["TABLE_NAMES"]:
                    if table != missing:
                        shutil.copy(os.path.join(TOP, "examples", table), folder)
                done = subprocess.run([whist], cwd=folder, input=keys, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL)
                if name is None:
                    self.assertNotIn(done.returncode, [self.constants[n] for n in (
                        "EXIT_NORMAL", "EXIT_BREAK", "EXIT_STREAM_FAILED", "EXIT_CHECK_MARKED")])
                else:
                    self.assertEqual(done.returncode, self.constants[name])

    def test_the_style_sizes_the_grid_by_the_rows_and_columns_of_the_module(self):
        # The style sizes the grid in the first frame, before the script
        # that draws its rows has run: both take the figures from the
        # program.
        style = make_page.program_style([CONSTANTS_PROGRAM])
        self.assertEqual(style, ":root{--rows:%d;--columns:%d}\n" % (
            self.constants["ROWS"], self.constants["COLUMNS"]))
        with open(os.path.join(PAGE, "page.css"), encoding="utf-8") as f:
            css = f.read()
        for name in ("--rows", "--columns"):
            self.assertIn("var(%s)" % name, css)
            self.assertNotIn("%s:" % name, css.replace(" ", ""), "the style sets %s itself" % name)

    def test_the_code_page_of_the_grid(self):
        points = self.constants["CP866"]
        self.assertEqual(len(points), 256)
        self.assertEqual(bytes(range(0x80, 0x100)).decode("cp866"), "".join(map(chr, points[0x80:])))


class PageWordsTest(unittest.TestCase):
    """The page's words: English from the page and words.js, the other
    languages from po/, each entry of a page's key whose English is the
    page's, translated and not fuzzy."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="whist-page-words-")
        self.addCleanup(self.folder.cleanup)

    def write(self, name, text):
        path = os.path.join(self.folder.name, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def test_the_english_of_the_elements_and_of_the_script(self):
        page = self.write("page.html", '<p data-words="lead">Whist <b>coefficients</b></p>'
                                       '<input aria-label="The K" data-words-label="k">')
        words = self.write("words.js", 'export const ENGLISH = {\n  "ended-error": "Stopped at %s.",\n'
                                       '  "quote": "A \\"quote\\"",\n};\n')
        self.assertEqual(page_words.english_words(page, words),
                         {"lead": "Whist coefficients", "k": "The K", "ended-error": "Stopped at %s.",
                          "quote": 'A "quote"'})
        template = page_words.template(page, words)
        self.assertIn('#, c-format\nmsgctxt "ended-error"\nmsgid "Stopped at %s."\n', template)
        self.assertIn('msgctxt "lead"\nmsgid "Whist coefficients"\n', template)

    def test_words_js_holds_only_keys_and_their_words(self):
        page = self.write("page.html", "<p></p>")
        for body in ('  "ended": (status) => "Stopped at " + status,\n', '  "a": "A",\n  "a": "B",\n'):
            with self.subTest(body):
                words = self.write("words.js", "export const ENGLISH = {\n" + body + "};\n")
                with self.assertRaises(SystemExit), contextlib.redirect_stderr(io.StringIO()):
                    page_words.english_words(page, words)

    def test_only_what_translates_the_page_s_english_is_taken(self):
        po = os.path.join(self.folder.name, "po")
        os.mkdir(po)
        self.write(os.path.join("po", "xx.po"), "\n".join([
            'msgid ""', 'msgstr ""', '"Content-Type: text/plain; charset=UTF-8\\n"', "",
            'msgctxt "done"', 'msgid "Done."', 'msgstr "Fertig."', "",
            'msgctxt "stopped"', 'msgid ""', '"Stopped at "', '"%s."', 'msgstr ""', '"Halt bei "', '"%s."', "",
            "#, fuzzy", 'msgctxt "copied"', 'msgid "Copied."', 'msgstr "Kopiert."', "",
            'msgctxt "old"', 'msgid "Old words."', 'msgstr "Alte Worte."', "",
            'msgctxt "empty"', 'msgid "Empty."', 'msgstr ""', "",
            'msgid "Done."', 'msgstr "Ohne Kontext."', ""]))
        english = {"done": "Done.", "stopped": "Stopped at %s.", "copied": "Copied.",
                   "old": "New words.", "empty": "Empty."}
        self.assertEqual(page_words.translations(po, english),
                         {"xx": {"done": "Fertig.", "stopped": "Halt bei %s."}})

    def test_the_page_carries_every_language_of_po(self):
        found = page_words.translations()
        self.assertEqual(set(found), {name[:-3] for name in os.listdir(os.path.join(TOP, "po"))
                                      if name.endswith(".po")})
        self.assertEqual(set(found["ru"]), set(page_words.english_words()))


@unittest.skipUnless(shutil.which("node"), "no node on PATH to run the page's decoder")
class SevenBitTextTest(unittest.TestCase):
    """The wasm's text as make_page.py writes it and the page reads it back."""

    def read_back(self, cases):
        """Each case's text decoded by the page's bytesOfSevenBitText, in Node."""
        with tempfile.TemporaryDirectory(prefix="whist-seven-bit-") as folder:
            module = os.path.join(folder, "seven_bit.mjs")
            shutil.copy(os.path.join(PAGE, "seven_bit.js"), module)
            program = """
import { readFileSync } from "fs";
import { bytesOfSevenBitText } from %s;
const cases = JSON.parse(readFileSync(0, "utf8"));
console.log(JSON.stringify(cases.map(([text, length]) =>
  Array.from(bytesOfSevenBitText(text, length, %s, %d)))));
""" % (json.dumps(module), json.dumps(make_page.SEVEN_BIT_ESCAPED), make_page.SEVEN_BIT_PAIR_BASE)
            given = json.dumps([[make_page.seven_bit_text(data), len(data)] for data in cases])
            done = subprocess.run(["node", "--input-type=module", "-e", program], input=given.encode(),
                                  stdout=subprocess.PIPE, check=True)
        return [bytes(b) for b in json.loads(done.stdout)]

    def test_the_page_reads_back_the_bytes(self):
        rng = random.Random(866)
        # Groups of seven bits that all stand in pairs, to the last one.
        escaped = make_page.SEVEN_BIT_ESCAPED
        all_escaped = []
        for count in (1, 2, 7, 8, 9, 15, 16):
            bits = "".join(format(escaped[i % len(escaped)], "07b") for i in range(count))
            bits = bits[:len(bits) // 8 * 8]
            all_escaped.append(int(bits, 2).to_bytes(len(bits) // 8, "big") if bits else b"")
        cases = ([b"", bytes(range(256)), bytes(range(255, -1, -1))]
                 + [bytes([b]) for b in range(256)]
                 + [bytes([a, b]) for a in escaped for b in (0, 0x7F, 0x80, 0xFF)]
                 + all_escaped
                 + [bytes(rng.randrange(256) for _ in range(n)) for n in (3, 7, 8, 9, 56, 57, 1000, 65536)])
        self.assertEqual(self.read_back(cases), cases)

    def test_the_text_holds_nothing_a_string_literal_in_a_script_cannot(self):
        rng = random.Random(7)
        text = make_page.seven_bit_text(bytes(rng.randrange(256) for _ in range(100000)))
        # Nor a control that esbuild writes as an escape.
        for forbidden in ("\0", "\n", "\r", '"', "\\", "<", "\u2028", "\u2029", "\a", "\b", "\t", "\v", "\f", "\x1b"):
            self.assertNotIn(forbidden, text)
        # No C1 control, surrogate or character beyond two bytes of UTF-8.
        self.assertTrue(all(ord(c) < 0x80 or 0x100 <= ord(c) < 0x800 for c in text))
        # About 8/7 of the bytes in UTF-8.
        self.assertLess(len(text.encode("utf-8")), 100000 * 8 / 7 * 1.001)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
