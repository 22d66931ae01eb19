"""Answers and formats on the command line, through pipes: --k and --system
answer as typed keys do (the same screen, words and status, errors among
them), --format csv and --format json print the results in the screen's
place (the screen's own digits, and the shortest decimal of each stored
single, checked against the model), and nothing of them after an error.
The options follow the GNU style."""

import csv
import io
import json
import math
import os
import re
import struct
import subprocess
import sys
import unittest
from fractions import Fraction

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "tools"))

import e2e  # noqa: E402
import fixtures  # noqa: E402
import whist_model  # noqa: E402

EXAMPLES = fixtures.EXAMPLES_DIR
CSV_HEADER = ["table", "players", "whist", "n", "P", "E", "P_stored", "E_stored"]
TABLE_NAMES = [None, "S4.DAT", "S3.DAT", "R4.DAT", "R3.DAT", "S4N.DAT", "S3N.DAT"]


def single(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


def single_bits(value):
    return struct.unpack("<I", struct.pack("<f", value))[0]


def single_of_bits(bits):
    return struct.unpack("<f", struct.pack("<I", bits))[0]


def reads_back(decimal, value):
    """Whether the exact `decimal` (a Fraction) rounds to the positive single
    `value`, to nearest with ties to even."""
    bits = single_bits(value)
    low = (Fraction(single_of_bits(bits - 1)) + Fraction(value)) / 2 if bits > 0 else Fraction(0)
    high = (Fraction(single_of_bits(bits + 1)) + Fraction(value)) / 2
    return low < decimal < high or (bits % 2 == 0 and decimal in (low, high))


def is_shortest(text):
    """Whether no decimal of fewer significant digits than `text` reads
    back to the single that `text` reads as, searched exactly."""
    value = abs(single(float(text)))
    if value == 0:
        return text in ("0", "-0")
    mantissa = text.lower().lstrip("-").split("e")[0].replace(".", "")
    digits = len(mantissa.strip("0")) or 1
    top = math.floor(math.log10(value))
    for fewer in range(1, digits):
        for exponent in (top - 1, top, top + 1):
            scale = Fraction(10) ** (exponent - fewer + 1)
            quotient = Fraction(value) / scale
            for whole in (math.floor(quotient), math.ceil(quotient)):
                if 0 < whole < 10 ** fewer and reads_back(whole * scale, value):
                    return False
    return True


def model_rows(k, s, tables=None):
    """The model's results by (pass 0 or 1, whist, n): the shown fields and
    the stored singles."""
    run = whist_model.Run(k + b"\r" + s + b"\r", tables or fixtures.example_tables())
    rows = {}
    passes = []
    for f, i, (pr, er, ps, es) in run.values:
        if f not in passes:
            passes.append(f)
        for whist, p, e in (("responsible", pr, er), ("semi-responsible", ps, es)):
            picture = whist_model.Picture(whist_model.RESULT_PICTURE)
            shown = [picture.format_field(v).strip() for v in (p, e)]
            rows[(passes.index(f), whist, int(i) + 6)] = (whist_model.round_half_even(f), shown,
                                                          (p, e))
    return run, rows


class CommandLineAnswersTest(unittest.TestCase):
    maxDiff = None

    def test_an_answer_given_is_the_answer_typed(self):
        cases = [("0", "1", 0), ("0,5", "2", 0), ("-1", "3", 0), ("  12abc", "1", 0),
                 ("1E39", "1", 6), ("0", "4", 54), ("", "1.25", 62), ("0.5", "1E39", 6)]
        # A Windows program takes its arguments in the system's code page,
        # which need not hold a Cyrillic letter.
        if not e2e.windows_program():
            cases.append(("ж", "1", 0))
        for k, s, status in cases:
            with self.subTest(k=k, s=s):
                typed = e2e.run_pipe((k + "\n" + s + "\n").encode(), EXAMPLES)
                given = e2e.run_pipe(b"", EXAMPLES, args=["--k", k, "--system", s])
                joined = e2e.run_pipe(b"", EXAMPLES, args=["--k=" + k, "--system=" + s])
                self.assertEqual(typed.returncode, status, typed.stderr)
                for result in (given, joined):
                    self.assertEqual((result.returncode, result.stdout, result.stderr),
                                     (typed.returncode, typed.stdout, typed.stderr))

    def test_a_question_without_an_answer_is_asked(self):
        typed = e2e.run_pipe(b"0.25\n2\n", EXAMPLES)
        self.assertEqual(e2e.run_pipe(b"2\n", EXAMPLES, args=["--k", "0.25"]).stdout, typed.stdout)
        self.assertEqual(e2e.run_pipe(b"0.25\n", EXAMPLES, args=["--system", "2"]).stdout,
                         typed.stdout)
        # Keys after the answers given are never read.
        self.assertEqual(e2e.run_pipe(b"9\n9\n", EXAMPLES, args=["--k", "0.25", "--system", "2"])
                         .stdout, typed.stdout)

    def test_a_missing_table_stops_as_when_typed(self):
        tables = fixtures.example_tables()
        del tables["R3.DAT"]
        with e2e.Workspace() as work:
            work.stage_tables(tables)
            result = e2e.run_pipe(b"", work.path, args=["--k", "0", "--system", "1"])
        self.assertEqual(result.returncode, 53)
        self.assertEqual(result.stderr, b"whist: R3.DAT: table file not found (error 53 at 204)\n")


class ResultFormatTest(unittest.TestCase):
    maxDiff = None

    def csv_rows(self, result):
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        rows = list(csv.reader(io.StringIO(result.stdout.decode("ascii"))))
        self.assertEqual(rows[0], CSV_HEADER)
        return rows[1:]

    def test_csv_holds_the_screens_digits_and_the_stored_singles(self):
        for k, s in ((b"0", b"1"), (b"0.5", b"2"), (b"2", b"2"), (b"-1", b"1.5")):
            with self.subTest(k=k, s=s):
                run, expected = model_rows(k, s)
                rows = self.csv_rows(e2e.run_pipe(b"", EXAMPLES, args=[
                    "--k", k.decode(), "--system", s.decode(), "--format", "csv"]))
                self.assertEqual(len(rows), 16)
                seen = []
                for table, players, whist, n, p, e, p_stored, e_stored in rows:
                    pass_index = 0 if players == "4" else 1
                    f, shown, stored = expected[(pass_index, whist, int(n))]
                    seen.append((pass_index, whist, int(n)))
                    self.assertEqual(table, TABLE_NAMES[int(f)])
                    self.assertEqual([p, e], shown)
                    self.assertEqual([single(float(p_stored)), single(float(e_stored))],
                                     list(stored))
                    self.assertTrue(is_shortest(p_stored) and is_shortest(e_stored),
                                    (p_stored, e_stored))
                # The screen's order: the left table, its responsible rows first.
                self.assertEqual(seen, sorted(seen, key=lambda r: (r[0], r[1] != "responsible",
                                                                   r[2])))

    def test_json_holds_the_same_results(self):
        args = ["--k", "0.5", "--system", "1"]
        rows = self.csv_rows(e2e.run_pipe(b"", EXAMPLES, args=args + ["--format", "csv"]))
        result = e2e.run_pipe(b"", EXAMPLES, args=args + ["--format=json"])
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        document = json.loads(result.stdout.decode("ascii"))
        flat = []
        for table in document["tables"]:
            for whist in ("responsible", "semi-responsible"):
                for row in table[whist]:
                    flat.append([table["table"], str(table["players"]), whist, str(row["n"]),
                                 row["P"], row["E"], row["P_stored"], row["E_stored"]])
        self.assertEqual(len(flat), 16)
        for got, want in zip(flat, rows):
            self.assertEqual(got[:6], want[:6])
            self.assertEqual(got[6:], [float(want[6]), float(want[7])])

    def test_piped_answers_and_values_that_overflow_the_field(self):
        # K = 2 with system 2 puts values beyond the picture: their field is
        # the overflow text, as on the screen.
        rows = self.csv_rows(e2e.run_pipe(b"2\n2\n", EXAMPLES, args=["--format", "csv"]))
        overflowing = [row for row in rows if row[4].startswith("%") or row[5].startswith("%")]
        self.assertTrue(overflowing, rows)
        screen = e2e.run_pipe(b"2\n2\n", EXAMPLES).stdout.decode()
        for row in overflowing:
            self.assertIn(row[4] if row[4].startswith("%") else row[5], screen)

    def test_an_error_stop_writes_nothing_of_the_results(self):
        tables = fixtures.example_tables()
        del tables["R3.DAT"]
        cases = [(b"0\n1\n", tables, 53, "R3.DAT: table file not found (error 53 at 204)"),
                 (b"0\n4\n", None, 54, "S names no table (1, 2 and 3 name the systems) "
                                       "(error 54 at 230)"),
                 (b"1E39\n1\n", None, 6, "K is out of range (beyond ±3.4E38) (error 6 at 113)"),
                 (b"0\n", None, 130, None)]
        for keys, staged, status, words in cases:
            for form in ("csv", "json"):
                with self.subTest(keys=keys, format=form), e2e.Workspace() as work:
                    work.stage_tables(staged or fixtures.example_tables())
                    result = e2e.run_pipe(keys, work.path, args=["--format", form])
                    self.assertEqual(result.returncode, status)
                    self.assertEqual(result.stdout, b"")
                    self.assertEqual(result.stderr.decode(), "whist: %s\n" % words if words else "")

    def test_results_that_cannot_be_written(self):
        with open("/dev/full", "wb") as full:
            result = subprocess.run(e2e.program() + ["--k", "0", "--system", "1", "--format",
                                                     "csv"],
                                    cwd=EXAMPLES, stdin=subprocess.DEVNULL, stdout=full,
                                    stderr=subprocess.PIPE, timeout=e2e.RUN_TIMEOUT)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.decode(), "whist: cannot write the results to standard "
                                                 "output: No space left on device\n")


class GnuOptionsTest(unittest.TestCase):
    def test_options_in_the_gnu_style(self):
        typed = e2e.run_pipe(b"0.5\n1\n", EXAMPLES)
        for args in (["--k=0.5", "--system", "1"], ["--system=1", "--k", "0.5"],
                     ["--sys", "1", "--k", "0.5"], ["--k", "0.5", "--system", "1", "--"],
                     ["--k", "9", "--k", "0.5", "--system=1"]):
            with self.subTest(args=args):
                result = e2e.run_pipe(b"", EXAMPLES, args=args)
                self.assertEqual((result.returncode, result.stdout), (0, typed.stdout))
        self.assertEqual(e2e.run_pipe(b"", EXAMPLES, args=["--he"]).stdout,
                         e2e.run_pipe(b"", EXAMPLES, args=["--help"]).stdout)

    def test_a_bad_command_line_says_what_is_wrong(self):
        usage = e2e.run_pipe(b"", EXAMPLES, args=["--bogus"]).stderr.decode().splitlines()[-1]
        cases = [(["--chek"], "unknown option '--chek'"),
                 (["--k"], "option '--k' needs a value"),
                 (["--format", "xml"], "'--format' takes csv or json, not 'xml'"),
                 (["--check=1"], "option '--check' takes no value"),
                 (["--check", "--format", "csv"], "'--check' takes no answers and no format"),
                 (["--", "--check"], "unexpected argument '--check'"),
                 (["--k", "0\n1"], "the answer of '--k' holds a control character")]
        for args, words in cases:
            with self.subTest(args=args):
                result = e2e.run_pipe(b"0\n1\n", EXAMPLES, args=args)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                self.assertEqual(result.stderr.decode(), "whist: %s\n%s\n" % (words, usage))

    def test_help_shows_the_answers_and_the_formats(self):
        text = e2e.run_pipe(b"", EXAMPLES, args=["--help"]).stdout.decode()
        for words in ("--k K", "--system S", "--format csv|json", "--check",
                      "all must be there"):
            self.assertIn(words, text)
        self.assertNotIn("reads the two tables of that system", text)
        for line in text.splitlines():
            self.assertLessEqual(len(line), 80, line)


class DocumentsTest(unittest.TestCase):
    """The README, the manual page and --help tell the same command line."""

    SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

    def read(self, *path):
        with open(os.path.join(self.SOURCE, *path), encoding="utf-8") as f:
            return f.read()

    def test_every_option_in_each_of_them(self):
        readme = self.read("README.md")
        manual = self.read("docs", "whist.1.in").replace("\\-", "-")
        help_text = e2e.run_pipe(b"", EXAMPLES, args=["--help"]).stdout.decode()
        for option in ("--k", "--system", "--format", "--check", "--help", "--version"):
            for name, text in (("README", readme), ("manual page", manual), ("help", help_text)):
                self.assertTrue(option in text, "%s does not name %s" % (name, option))
        usage = e2e.run_pipe(b"", EXAMPLES, args=["--chek"]).stderr.decode()
        self.assertTrue("$ whist --chek\n" + usage in readme, "README: " + usage)
        self.assertTrue("| 3 |" in readme, "README: no exit status 3")
        self.assertTrue("\n.B 3\n" in manual, "manual page: no exit status 3")

    def examples(self, manual):
        """The lines of the examples of a manual page's source."""
        section = manual.split("\n.SH ")[-2]
        return [line for block in re.findall(r"^\.nf\n(.*?)^\.fi", section, re.M | re.S)
                for line in block.splitlines()]

    def test_the_russian_ones_tell_what_the_english_ones_tell(self):
        readme = self.read("README.md")
        russian_readme = self.read("README.ru.md")
        manual = self.read("docs", "whist.1.in")
        russian_manual = self.read("docs", "whist.ru.1.in")
        russian = e2e.environment_with(LANG="ru_RU.UTF-8")
        usage = e2e.run_pipe(b"", EXAMPLES, args=["--chek"], env=russian).stderr.decode()
        self.assertTrue(usage.startswith("whist: неизвестный параметр"), usage)
        self.assertTrue("$ whist --chek\n" + usage in russian_readme, "README.ru.md: " + usage)
        for option in ("--k", "--system", "--format", "--check", "--help", "--version"):
            self.assertTrue(option in russian_readme, "README.ru.md does not name " + option)
            self.assertTrue(option in russian_manual.replace("\\-", "-"),
                            "the Russian manual page does not name " + option)
        # The same statuses, and the same examples.
        for status in ("0", "1", "2", "3", "130", "5 … 76"):
            self.assertTrue("\n| %s |" % status in russian_readme, "README.ru.md: no status " + status)
        for status in ("0", "1", "2", "3", "130", "5 ... 76"):
            self.assertTrue("\n.B %s\n" % status in russian_manual,
                            "the Russian manual page: no status " + status)
        self.assertEqual(self.examples(russian_manual), self.examples(manual))
        for command in ("printf '0.5\\n1\\n' | whist > tables.txt", "whist --k 0.5 --system 1 > tables.txt",
                        "whist --check && whist --k 0.5 --system 1", "cd /usr/share/doc/whist/examples",
                        "$ printf '0,5\\n2\\n' | whist"):
            with self.subTest(command=command):
                self.assertIn(command, readme)
                self.assertIn(command, russian_readme)
        self.assertIn("[По-русски](README.ru.md)", readme)
        self.assertIn("[English](README.md)", russian_readme)

    def test_the_readme_says_what_is_true(self):
        readme = self.read("README.md")
        # A number keeps its first 19 significant digits: none reads as 0 for
        # having more than 18.
        self.assertTrue("the first 19 are kept" in readme)
        self.assertFalse("more than 18 digits" in readme)
        # The program of a first run from the source.
        first_run = readme.split("## A first run")[1].split("\n## ")[0]
        self.assertIn("`make run`", first_run)
        self.assertIn("../build/whist", first_run)
        # The suites of the other builds, with the packages they need.
        for words in ("make test-web", "`[web]`", "make test-windows", "`[ci]`"):
            self.assertTrue(words in readme, "README: no " + words)


if __name__ == "__main__":
    e2e.take_binary_argument()
    unittest.main()
