"""The catalogues of po/: each translation passes msgfmt --check (its
format, its header, each placeholder where the English has it), and holds
every text of the template translated, none fuzzy; the template holds
exactly the texts that the sources give (tools/update-po makes it anew).
The program carries the translations it is built with: under a language
that has one, it says its words in it."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean

import e2e  # noqa: E402

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PO = os.path.join(TOP, "po")
TEMPLATE = os.path.join(PO, "whist.pot")


def tool(name):
    path = shutil.which(name)
    if path is None:
        raise AssertionError("%s is not installed (Debian package gettext)" % name)
    return path


def translations():
    return sorted(os.path.join(PO, name) for name in os.listdir(PO) if name.endswith(".po"))


def run(*argv):
    return subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                          timeout=60)


def statistics(po):
    """(translated, fuzzy, untranslated) as msgfmt counts them."""
    words = run(tool("msgfmt"), "--statistics", "-o", os.devnull, po).stderr
    counts = []
    for kind in ("translated", "fuzzy", "untranslated"):
        found = re.search(r"(\d+) %s" % kind, words)
        counts.append(int(found.group(1)) if found else 0)
    return tuple(counts)


class CataloguesTest(unittest.TestCase):
    def test_there_is_a_translation(self):
        self.assertIn(os.path.join(PO, "ru.po"), translations())

    def test_each_translation_passes_msgfmt_check(self):
        for po in translations():
            with self.subTest(po=os.path.basename(po)):
                done = run(tool("msgfmt"), "--check", "-o", os.devnull, po)
                self.assertEqual((done.returncode, done.stderr), (0, ""))

    def test_nothing_is_untranslated_or_fuzzy(self):
        for po in translations():
            with self.subTest(po=os.path.basename(po)):
                translated, fuzzy, untranslated = statistics(po)
                self.assertEqual((fuzzy, untranslated), (0, 0))
                self.assertGreater(translated, 0)
                # Every text of the template is in it: none is missing.
                done = run(tool("msgcmp"), po, TEMPLATE)
                self.assertEqual((done.returncode, done.stderr), (0, ""))

    def test_the_template_holds_the_texts_of_the_sources(self):
        with tempfile.TemporaryDirectory(prefix="whist-po-") as scratch:
            tree = os.path.join(scratch, "tree")
            shutil.copytree(TOP, tree, ignore=shutil.ignore_patterns(".git", "build*"))
            # The copy is no repository: the tool takes the sources it finds.
            subprocess.run(["git", "init", "-q", tree], check=True)
            subprocess.run(["git", "-C", tree, "add", "-A"], check=True)
            done = run(os.path.join(tree, "tools", "update-po"))
            self.assertEqual(done.returncode, 0, done.stderr)
            made = os.path.join(tree, "po", "whist.pot")
            for ours, theirs in ((made, TEMPLATE), (TEMPLATE, made)):
                compared = run(tool("msgcmp"), "--use-untranslated", ours, theirs)
                self.assertEqual((compared.returncode, compared.stderr), (0, ""),
                                 "po/whist.pot is not what tools/update-po makes of the sources")

    def test_a_text_left_out_of_the_template_fails(self):
        # The check above can fail: a template without one of its texts is
        # not the sources' template.
        with tempfile.TemporaryDirectory(prefix="whist-po-") as scratch:
            short = os.path.join(scratch, "short.pot")
            with open(TEMPLATE, encoding="utf-8") as f:
                text = f.read()
            entries = text.split("\n\n")
            with open(short, "w", encoding="utf-8") as f:
                f.write("\n\n".join(entries[:-1]) + "\n")
            compared = run(tool("msgcmp"), "--use-untranslated", short, TEMPLATE)
            self.assertNotEqual(compared.returncode, 0)


SAMPLE_PO = r"""msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"
"Plural-Forms: nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\n"

#, c-format
msgid "%s reads as %s; [a] %s"
msgstr "%s читается как %s; [а] %s"

msgid ""
"two\n"
"lines"
msgstr ""
"две\n"
"строки"

#, fuzzy
msgid "fuzzy"
msgstr "нечёткое"

msgid "untranslated"
msgstr ""

msgctxt "page-key"
msgid "the page's"
msgstr "страницы"

#, c-format
msgid "%s number"
msgid_plural "%s numbers"
msgstr[0] "%s число"
msgstr[1] "%s числа"
msgstr[2] "%s чисел"
"""


class MadeIntoCodeTest(unittest.TestCase):
    """cmake/make_catalogues.cmake, which writes the catalogues as C++: each
    string as the .po file writes it (a semicolon and brackets too, which
    CMake's lists would take apart), the plural formula as the header
    gives it, and no entry that gettext would not use."""

    def test_the_entries_a_program_uses(self):
        with tempfile.TemporaryDirectory(prefix="whist-catalogue-") as scratch:
            po = os.path.join(scratch, "xx.po")
            with open(po, "w", encoding="utf-8") as f:
                f.write(SAMPLE_PO)
            code = os.path.join(scratch, "catalogues.cpp")
            done = run("cmake", "-DOUTPUT=" + code, "-P",
                       os.path.join(TOP, "cmake", "make_catalogues.cmake"), po)
            self.assertEqual(done.returncode, 0, done.stderr)
            with open(code, encoding="utf-8") as f:
                text = f.read()
        self.assertIn('{"%s reads as %s; [a] %s", {"%s читается как %s; [а] %s"}},', text)
        self.assertIn('{"" "two\\n" "lines", {"" "две\\n" "строки"}},', text)
        self.assertIn('{"%s number", {"%s число", "%s числа", "%s чисел"}},', text)
        for left_out in ("fuzzy", "untranslated", "the page's"):
            self.assertNotIn('"%s"' % left_out, text)
        self.assertIn("return static_cast<int>((n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && "
                      "(n%100<10 || n%100>=20) ? 1 : 2));", text)
        self.assertIn('{"xx", k_xx, sizeof k_xx / sizeof k_xx[0], plural_xx},', text)


class CarriedTest(unittest.TestCase):
    def test_the_program_speaks_each_language_it_carries(self):
        if e2e.windows_program():
            self.skipTest("Windows speaks the user's display language")
        for po in translations():
            language = os.path.basename(po)[:-3]
            with self.subTest(language=language):
                env = e2e.environment_with(LANGUAGE=language, LANG="en_US.UTF-8")
                result = e2e.run_pipe(b"", TOP, args=["--help"], env=env)
                english = e2e.run_pipe(b"", TOP, args=["--help"], env=e2e.ENGLISH)
                self.assertEqual(result.returncode, 0)
                self.assertNotEqual(result.stdout, english.stdout)


if __name__ == "__main__":
    e2e.take_binary_argument()
    unittest.main()
