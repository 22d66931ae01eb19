"""whist --check through pipes: the six tables of the current directory read
as a run reads them, shown as plain text on standard output, and the first
error a run would stop with as its last line and its exit status. Each number
shown is the shortest decimal of the single the model reads, searched
exactly."""

import os
import re
import subprocess
import sys
import unittest
from fractions import Fraction

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "tools"))

import e2e  # noqa: E402
import fixtures  # noqa: E402
import whist_model  # noqa: E402
from single_decimal import is_shortest  # noqa: E402

ALL_READ = "\nAll six tables read: 28 numbers each.\n"
FIRST_ERROR = "\nThe first error, as a run reports it:\n"


def check(tables=None, fixture=None):
    """whist --check in a workspace that holds `tables` (name -> bytes), or
    the tables and conditions of `fixture`. Standard input is no terminal
    and holds nothing: the check reads no key."""
    with e2e.Workspace() as work:
        if fixture:
            work.stage_fixture(fixture)
        else:
            work.stage_tables(tables)
        before = work.snapshot(), work.listing()
        result = subprocess.run(e2e.program() + ["--check"], cwd=work.path, stdin=subprocess.DEVNULL,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                timeout=e2e.RUN_TIMEOUT)
        assert (work.snapshot(), work.listing()) == before, "the check changed the directory"
    result.cwd = work.path
    return result


def flowing(text):
    """The text with its lines joined, as the words run on across them."""
    return " ".join(text.split())


def grid(output, name):
    """The numbers shown for table `name`: {(row 1 ... 4, place 1 ... 7): (text, marked)}.
    The rows n = 7 ... 10 stand across, in one block or, when a number is
    long, in two blocks of two."""
    lines = output.split("\n")
    at = next(i for i, line in enumerate(lines) if line.startswith(name + ": ")) + 1
    cells = {}
    rows_seen = []
    while at < len(lines) and lines[at].lstrip().startswith("n = "):
        header = lines[at]
        rows = [int(word) - 6 for word in re.findall(r"n = (\d+)", header)]
        rows_seen += rows
        # A column begins with the sign position before its heading's "n".
        starts = [i - 1 for i in range(len(header)) if header.startswith("n = ", i)] + [None]
        for place in range(1, 8):
            line = lines[at + place]
            assert line.startswith("X%d" % place), line
            for column, row in enumerate(rows):
                cell = line[starts[column]:starts[column + 1]].strip()
                if cell:
                    cells[(row, place)] = (cell.rstrip("*"), cell.endswith("*"))
        at += 8
    assert rows_seen == [1, 2, 3, 4], rows_seen
    return cells


def model_numbers(content):
    """The singles a run holds of a table's numbers, by (row, place)."""
    table = whist_model.TableFile(content)
    numbers = {}
    for k in range(28):
        text = table.read_field()
        if text is None:
            break
        numbers[(k // 7 + 1, k % 7 + 1)] = whist_model.sgl(whist_model.parse_number(text))
    return numbers


class CheckTest(unittest.TestCase):
    maxDiff = None

    def assertHeldNumbers(self, shown, content):
        """Each number of the grid is the shortest decimal that reads back
        to the single a run holds of it."""
        held = model_numbers(content)
        self.assertEqual(sorted(shown), sorted(held))
        for place, (cell, _) in shown.items():
            self.assertEqual(whist_model.sgl(Fraction(cell)), held[place], (place, cell))
            self.assertTrue(is_shortest(cell), (place, cell))

    def assertPlainText(self, result):
        self.assertNotIn(b"\x1b", result.stdout)
        text = result.stdout.decode("utf-8")  # fails on anything but UTF-8
        for line in text.split("\n"):
            self.assertLessEqual(len(line), 80, line)
        return text

    def test_the_examples_read_whole(self):
        examples = fixtures.example_tables()
        result = check(examples)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        text = self.assertPlainText(result)
        for name, content in examples.items():
            with self.subTest(table=name):
                self.assertIn("\n%s: 28 numbers\n" % name, text)
                shown = grid(text, name)
                self.assertHeldNumbers(shown, content)
                self.assertFalse(any(marked for _, marked in shown.values()))
        self.assertEqual(text.count("Nothing follows its 28th number."), 6)
        self.assertTrue(text.endswith(ALL_READ), text[-200:])

    def test_a_tab_separated_table(self):
        # As a spreadsheet exports it: a tab between the numbers of a row.
        tabbed = fixtures.own_tables("tab_separated")["S4.DAT"]
        self.assertIn(b"66.47\t43.99\t", tabbed)
        result = check(dict(fixtures.example_tables(), **{"S4.DAT": tabbed}))
        self.assertEqual((result.returncode, result.stderr), (62, b""))
        text = self.assertPlainText(result)
        self.assertIn("\nS4.DAT: ends before its 5th number (error 62 at 230)\n", text)
        self.assertIn("“66.47<tab>43.99<tab>23.5...” reads as 66.47; “<tab>43.99<tab>23.5<tab>...” "
                      "after it is ignored (a tab separates no numbers)", flowing(text))
        self.assertIn("Tabs and semicolons separate no numbers: blanks, commas and line ends do.", text)
        self.assertTrue(text.endswith(FIRST_ERROR + "whist: S4.DAT: ends before its 5th number "
                                      "(error 62 at 230)\n" + e2e.SEPARATOR_HINT), text[-300:])
        # Each line of the file is one field, which reads as its first number.
        self.assertEqual(len(grid(text, "S4.DAT")), 4)

    def test_a_missing_table(self):
        examples = fixtures.example_tables()
        del examples["R3.DAT"]
        result = check(examples)
        self.assertEqual((result.returncode, result.stderr), (53, b""))
        text = self.assertPlainText(result)
        self.assertIn("\nR3.DAT: table file not found (error 53 at 204)\n", text)
        # The others are read all the same.
        self.assertEqual(text.count(": 28 numbers\n"), 5)
        self.assertTrue(text.endswith(FIRST_ERROR +
                                      "whist: R3.DAT: table file not found (error 53 at 204)\n" +
                                      e2e.looked_for_in("R3.DAT", result.cwd)), text[-300:])

    def test_the_first_error_in_the_words_of_the_run_that_meets_it(self):
        names = ["missing_r3", "host_missing_s4n", "host_directory_s3", "host_empty_s4",
                 "host_27_fields_s3", "host_1a_after_20", "table_field_overflow", "tab_separated"]
        for name in names:
            with self.subTest(fixture=name):
                run = e2e.FixtureRun(name)
                with e2e.Workspace() as work:
                    work.stage_fixture(name)
                    result = e2e.run_pipe(b"", work.path, args=["--check"])
                self.assertEqual(result.returncode, run.result.returncode)
                text = self.assertPlainText(result)
                # The two ran in folders of their own, which a table not found names.
                words = run.result.stderr.decode().replace(e2e.host_path(run.result.cwd),
                                                           e2e.host_path(work.path))
                self.assertTrue(text.endswith(FIRST_ERROR + words),
                                "%s\n...%s" % (words, text[-300:]))

    def test_empty_fields_and_text_after_numbers_are_marked(self):
        examples = fixtures.example_tables()
        shifted = fixtures.own_tables("separators")["S3.DAT"]
        result = check(dict(examples, **{"S3.DAT": shifted}))
        # Tables that a run reads otherwise than their writer meant do not
        # pass a script's `whist --check && ...`.
        self.assertEqual(result.returncode, 3)
        text = self.assertPlainText(result)
        shown = grid(text, "S3.DAT")
        marked = sum(1 for _, mark in shown.values() if mark)
        self.assertGreater(marked, 1)
        self.assertTrue(text.endswith("\nAll six tables read: 28 numbers each; %d numbers marked *.\n"
                                      % marked), text[-200:])
        self.assertHeldNumbers(shown, shifted)
        for words in ("line 2, n = 8, X1: an empty line between CR LF (or CR) line ends makes an "
                      "empty field, read as 0",
                      "line 4, n = 9, X3: two commas in a row make an empty field, read as 0",
                      "line 4, n = 10, X2: a comma at the end of the line makes an empty field, "
                      "read as 0",
                      "line 5, n = 10, X3: “\"58.18\"” is no number: read as 0",
                      "An empty field takes a number's place, and every later number moves one on.",
                      "More follows its 28th number, which a run never reads."):
            self.assertIn(words, flowing(text))
        self.assertEqual(shown[(2, 1)], ("0", True))
        self.assertEqual(shown[(1, 1)], ("69.16", False))

    def test_a_byte_order_mark_changes_nothing(self):
        self.assertEqual(check(fixture="byte_order_mark").stdout,
                         check(fixtures.example_tables()).stdout)

    def test_a_table_without_end_is_read_no_further_than_a_run_reads(self):
        # As many fields as a run reads, then one more.
        endless = fixtures.example_tables()
        endless["S4.DAT"] = b"\0" * (255 * 28) + b"1 " * 5000
        result = check(endless)
        self.assertEqual(result.returncode, 3)
        text = self.assertPlainText(result)
        self.assertIn("“<00><00><00><00><00><00>...” is no number: read as 0", text)
        self.assertIn("More follows its 28th number, which a run never reads.", text)

    def test_a_table_that_is_no_file_is_never_opened(self):
        # A FIFO without a writer makes an open wait for good, and a device
        # may never end: the check says what they are instead, at once.
        if e2e.windows_program():
            self.skipTest("a FIFO or a link to a device means nothing to a Windows program")
        cases = [("a named pipe", lambda path: os.mkfifo(path)),
                 ("a device", lambda path: os.symlink("/dev/zero", path))]
        for kind, make in cases:
            with self.subTest(kind), e2e.Workspace() as work:
                work.stage_tables(fixtures.example_tables())
                os.unlink(os.path.join(work.path, "S3.DAT"))
                make(os.path.join(work.path, "S3.DAT"))
                result = subprocess.run(["timeout", "3"] + e2e.program() + ["--check"],
                                        cwd=work.path, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        timeout=e2e.RUN_TIMEOUT)
                self.assertEqual((result.returncode, result.stderr), (3, b""))
                text = self.assertPlainText(result)
                self.assertIn("\nS3.DAT: %s, not a file: not opened, as a run may wait at it\n"
                              % kind, text)
                self.assertEqual(text.count(": 28 numbers\n"), 5)
                self.assertTrue(text.endswith("\n5 of six tables read, 28 numbers each; 1 is not "
                                              "a file.\n"), text[-200:])

    def test_a_number_beyond_the_range_shows_as_written(self):
        for written in ("1E400", "1D400", "1E4000", "-5E38"):
            with self.subTest(written):
                tables = fixtures.example_tables()
                tables["S4.DAT"] = written.encode() + b" " + tables["S4.DAT"]
                result = check(tables)
                self.assertEqual(result.returncode, 6)
                text = self.assertPlainText(result)
                self.assertEqual(grid(text, "S4.DAT")[(1, 1)], (written, True))
                self.assertNotIn("E+323", text)
                self.assertIn("“%s” is beyond ±3.4E38: a run stops here" % written, text)

    def test_a_label_stands_apart_from_a_minus_sign(self):
        tables = fixtures.example_tables()
        tables["S4.DAT"] = b"-5 -40 " + tables["S4.DAT"]
        text = self.assertPlainText(check(tables))
        self.assertRegex(text, r"\nX1 +-5 ")
        self.assertRegex(text, r"\nX2 +-40 ")
        self.assertNotRegex(text, r"\nX\d-")

    def test_keys_on_standard_input_are_not_read(self):
        with e2e.Workspace() as work:
            work.stage_tables(fixtures.example_tables())
            result = e2e.run_pipe(b"0.5\n1\n", work.path, args=["--check"])
        self.assertEqual(result.returncode, 0)
        self.assertNotIn(whist_model.COEFFICIENT_PROMPT.strip(), result.stdout.decode())

    def test_text_that_cannot_be_written(self):
        with e2e.Workspace() as work, open("/dev/full", "wb") as full:
            work.stage_tables(fixtures.example_tables())
            result = subprocess.run(e2e.program() + ["--check"], cwd=work.path,
                                    stdin=subprocess.DEVNULL, stdout=full, stderr=subprocess.PIPE,
                                    timeout=e2e.RUN_TIMEOUT)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.decode(), "whist: cannot write the check to standard "
                                                 "output: No space left on device\n")

    def test_help_names_it(self):
        result = e2e.run_pipe(b"", fixtures.EXAMPLES_DIR, args=["--help"])
        self.assertIn("--check", result.stdout.decode())


if __name__ == "__main__":
    e2e.take_binary_argument()
    unittest.main()
