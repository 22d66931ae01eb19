"""The page's maker takes what the program defines from its headers, and
stops the build, naming the header and the name, when a value is not there
as it expects: the page must never carry a key code, an exit status or a
table name that the program does not have.

    python3 tests/test_make_page.py [whist]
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
import unittest.mock

sys.dont_write_bytecode = True  # keep the source tree clean
TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(TOP, "host", "web", "page"))

import make_page  # noqa: E402
import page_words  # noqa: E402


class HeaderValuesTest(unittest.TestCase):
    def setUp(self):
        self.top = tempfile.TemporaryDirectory(prefix="whist-make-page-")
        self.addCleanup(self.top.cleanup)

    def header(self, text):
        with open(os.path.join(self.top.name, "h.h"), "w", encoding="utf-8") as f:
            f.write(text)
        patch = unittest.mock.patch.object(make_page, "TOP", self.top.name)
        patch.start()
        self.addCleanup(patch.stop)

    def stops(self, call):
        with self.assertRaises(SystemExit) as stop, contextlib.redirect_stderr(io.StringIO()):
            call()
        return str(stop.exception.code)

    def test_every_value_the_page_takes_is_in_the_program_s_headers(self):
        constants = make_page.program_constants()
        for page_name, header, name in make_page.HEADER_CONSTANTS:
            self.assertIn("const %s = " % page_name, constants)
        self.assertEqual(make_page.table_names(),
                         ["S4.DAT", "S3.DAT", "R4.DAT", "R3.DAT", "S4N.DAT", "S3N.DAT"])

    def test_values_as_the_headers_write_them(self):
        cases = [
            ("constexpr KeyCode kKey = 0x4B00;", 0x4B00),
            ("constexpr int kKey = -1;", -1),
            ("inline constexpr std::uint8_t kKey = 0x07;", 7),
            ("constexpr int kKey=130;", 130),
        ]
        for text, value in cases:
            with self.subTest(text):
                self.header("#pragma once\n%s\n" % text)
                self.assertEqual(make_page.header_constant("h.h", "kKey"), value)

    def test_a_value_not_found_stops_the_build(self):
        cases = [
            ("missing", "constexpr int kOther = 1;\n"),
            ("only a longer name", "constexpr int kKeyLonger = 1;\n"),
            ("not a number", "constexpr int kKey = kOther + 1;\n"),
            ("twice", "constexpr int kKey = 1;\nconstexpr int kKey = 2;\n"),
        ]
        for what, text in cases:
            with self.subTest(what):
                self.header(text)
                words = self.stops(lambda: make_page.header_constant("h.h", "kKey"))
                self.assertIn("h.h", words)
                self.assertIn("kKey", words)

    def test_table_names_not_six_stop_the_build(self):
        self.header('inline constexpr const char* kTableNames[7] = {nullptr, "A.DAT", "B.DAT"};\n')
        patch = unittest.mock.patch.object(make_page, "TABLE_NAMES_HEADER", "h.h")
        patch.start()
        self.addCleanup(patch.stop)
        self.assertIn("not six", self.stops(make_page.table_names))


class PageScriptTest(unittest.TestCase):
    def test_a_script_file_the_list_leaves_out_stops_the_build(self):
        with tempfile.TemporaryDirectory(prefix="whist-make-page-") as folder:
            for name in make_page.PAGE_SCRIPTS + ["forgotten.js"]:
                with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
                    f.write("// %s\n" % name)
            with self.assertRaises(SystemExit) as stop:
                make_page.page_script(folder)
            self.assertIn("forgotten.js", str(stop.exception.code))
            os.remove(os.path.join(folder, "forgotten.js"))
            script = make_page.page_script(folder)
            # In the list's order, each file once.
            at = [script.index("// %s\n" % name) for name in make_page.PAGE_SCRIPTS]
            self.assertEqual(at, sorted(at))


def page_function(name):
    """The text of the page script's function `name`, from its file."""
    for file in make_page.PAGE_SCRIPTS:
        text = make_page.read(os.path.join(make_page.HERE, file))
        start = text.find("\nfunction %s(" % name)
        if start >= 0:
            return text[start + 1:text.index("\n}\n", start) + 2]
    raise AssertionError("no function %s in the page's script" % name)


@unittest.skipUnless(shutil.which("node"), "no node on PATH to run the page's decoder")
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
        words = self.write("words.js", 'const ENGLISH = {\n  "ended-error": "Stopped at %s.",\n'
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
                words = self.write("words.js", "const ENGLISH = {\n" + body + "};\n")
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
        script = page_words.script()
        found = json.loads(script[script.index("=") + 1:].strip().rstrip(";"))
        self.assertEqual(set(found), {name[:-3] for name in os.listdir(os.path.join(TOP, "po"))
                                      if name.endswith(".po")})
        self.assertEqual(set(found["ru"]), set(page_words.english_words()))


class SevenBitTextTest(unittest.TestCase):
    """The wasm's text as make_page.py writes it and the page reads it back."""

    def read_back(self, cases):
        """Each case's text decoded by the page's bytesOfSevenBitText, in Node."""
        program = "%s\nconst WHIST_SEVEN_BIT_ESCAPED = %s;\nconst WHIST_SEVEN_BIT_PAIR_BASE = %d;\n" % (
            page_function("bytesOfSevenBitText"), json.dumps(make_page.SEVEN_BIT_ESCAPED),
            make_page.SEVEN_BIT_PAIR_BASE)
        program += """
const cases = JSON.parse(require("fs").readFileSync(0, "utf8"));
console.log(JSON.stringify(cases.map(([text, length]) => Array.from(bytesOfSevenBitText(text, length)))));
"""
        given = json.dumps([[make_page.seven_bit_text(data), len(data)] for data in cases])
        done = subprocess.run(["node", "-e", program], input=given.encode(), stdout=subprocess.PIPE, check=True)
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
        for forbidden in ("\0", "\n", "\r", '"', "\\", "<", "\u2028", "\u2029"):
            self.assertNotIn(forbidden, text)
        # No C1 control, surrogate or character beyond two bytes of UTF-8.
        self.assertTrue(all(ord(c) < 0x80 or 0x100 <= ord(c) < 0x800 for c in text))
        # About 8/7 of the bytes in UTF-8.
        self.assertLess(len(text.encode("utf-8")), 100000 * 8 / 7 * 1.001)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
