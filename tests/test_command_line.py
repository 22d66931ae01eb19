"""Answers and formats on the command line, through pipes: --k and --system
answer as typed keys do (the same screen, words and status, errors among
them), --format csv and --format json print the results in the screen's
place (the screen's own digits, and the shortest decimal of each stored
single, checked against the model), and nothing of them after an error.
The options follow the GNU style."""

import csv
import io
import json
import os
import re
import subprocess
import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean

import e2e  # noqa: E402
import fixtures  # noqa: E402
import whist_model  # noqa: E402
from single_decimal import is_shortest, single  # noqa: E402

EXAMPLES = fixtures.EXAMPLES_DIR
CSV_HEADER = ["K", "K_read", "S", "S_read", "system", "table", "players", "whist", "n", "P", "E",
              "P_stored", "E_stored"]
SYSTEM_NAMES = [None, "СОЧИ/ЛЕНИНГРАД", "РОСТОВ", "СОЧИ С НД.ГОРОЙ"]
TABLE_NAMES = [None, "S4.DAT", "S3.DAT", "R4.DAT", "R3.DAT", "S4N.DAT", "S3N.DAT"]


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
        cases = [("0", "1", 0), ("0,5", "2", 0), ("-1", "3", 0), ("  12 ", "1", 0),
                 ("1E39", "1", 6), ("&H1", " 3", 0), ("1E-40", "1.0", 0)]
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
        self.assertEqual(result.stderr.decode(),
                         "whist: R3.DAT: table file not found (error 53 at 204)\n" +
                         e2e.looked_for_in("R3.DAT", work.path))


class ResultFormatTest(unittest.TestCase):
    maxDiff = None

    def csv_rows(self, result):
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        rows = list(csv.reader(io.StringIO(result.stdout.decode("ascii"))))
        self.assertEqual(rows[0], CSV_HEADER)
        return rows[1:]

    def test_csv_holds_the_screens_digits_and_the_stored_singles(self):
        # A fractional S is an answer typed or piped: the command line takes 1, 2 or 3.
        for k, s in ((b"0", b"1"), (b"0.5", b"2"), (b"2", b"2"), (b"-1", b"1.5"), (b"1", b"2.5")):
            with self.subTest(k=k, s=s):
                run, expected = model_rows(k, s)
                rows = self.csv_rows(e2e.run_pipe(k + b"\n" + s + b"\n", EXAMPLES,
                                                  args=["--format", "csv"]))
                self.assertEqual(len(rows), 16)
                seen = []
                for index, row in enumerate(rows):
                    (k_given, k_read, s_given, s_read, system, table, players, whist, n, p, e,
                     p_stored, e_stored) = row
                    self.assertEqual([k_given, s_given], [k.decode(), s.decode()])
                    self.assertEqual([single(float(k_read)), single(float(s_read))],
                                     [single(float(k)), single(float(s))])
                    # The left table's eight rows come first.
                    pass_index = index // 8
                    f, shown, stored = expected[(pass_index, whist, int(n))]
                    seen.append((pass_index, whist, int(n)))
                    self.assertEqual(table, TABLE_NAMES[int(f)])
                    # The table's own system and players, whichever half it is in.
                    self.assertEqual([system, players],
                                     [str((int(f) + 1) // 2), "4" if int(f) % 2 else "3"])
                    self.assertEqual([p, e], shown)
                    self.assertEqual([single(float(p_stored)), single(float(e_stored))],
                                     list(stored))
                    self.assertTrue(is_shortest(p_stored) and is_shortest(e_stored),
                                    (p_stored, e_stored))
                # The screen's order: the left table, its responsible rows first.
                self.assertEqual(seen, sorted(seen, key=lambda r: (r[0], r[1] != "responsible",
                                                                   r[2])))

    def test_json_holds_the_same_results(self):
        args = ["--k", "0,5"]
        rows = self.csv_rows(e2e.run_pipe(b"1.5\n", EXAMPLES, args=args + ["--format", "csv"]))
        result = e2e.run_pipe(b"1.5\n", EXAMPLES, args=args + ["--format=json"])
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        document = json.loads(result.stdout.decode("utf-8"))
        self.assertEqual(list(document)[:2], ["K", "S"])
        self.assertEqual(document["K"], {"given": "0,5", "read": 0.5})
        self.assertEqual(document["S"], {"given": "1.5", "read": 1.5})
        flat = []
        for table in document["tables"]:
            self.assertEqual(table["system_name"], SYSTEM_NAMES[table["system"]])
            for whist in ("responsible", "semi-responsible"):
                for row in table[whist]:
                    flat.append([str(table["system"]), table["table"], str(table["players"]),
                                 whist, str(row["n"]), row["P"], row["E"], row["P_stored"],
                                 row["E_stored"]])
        self.assertEqual(len(flat), 16)
        for got, want in zip(flat, rows):
            self.assertEqual(want[:4], ["0,5", "0.5", "1.5", "1.5"])
            self.assertEqual(got[:7], want[4:11])
            self.assertEqual(got[7:], [float(want[11]), float(want[12])])

    def test_piped_answers_and_values_that_overflow_the_field(self):
        # K = 2 with system 2 puts values beyond the picture: their field is
        # the overflow text, as on the screen.
        rows = self.csv_rows(e2e.run_pipe(b"2\n2\n", EXAMPLES, args=["--format", "csv"]))
        overflowing = [row for row in rows if row[9].startswith("%") or row[10].startswith("%")]
        self.assertTrue(overflowing, rows)
        screen = e2e.run_pipe(b"2\n2\n", EXAMPLES).stdout.decode()
        for row in overflowing:
            self.assertIn(row[9] if row[9].startswith("%") else row[10], screen)

    def test_an_error_stop_writes_nothing_of_the_results(self):
        tables = fixtures.example_tables()
        del tables["R3.DAT"]
        cases = [(b"0\n1\n", tables, 53, "R3.DAT: table file not found (error 53 at 204)\n"
                                           "whist: R3.DAT was looked for in {folder}"),
                 (b"0\n4\n", None, 54, "S names no table (1, 2 and 3 name the systems) "
                                       "(error 54 at 230)"),
                 (b"1E39\n1\n", None, 6, "K is out of range (beyond ±3.4E38) (error 6 at 113)"),
                 (b"0\n", None, 130, "the input ended at the question for S, before an answer")]
        for keys, staged, status, words in cases:
            for form in ("csv", "json"):
                with self.subTest(keys=keys, format=form), e2e.Workspace() as work:
                    work.stage_tables(staged or fixtures.example_tables())
                    result = e2e.run_pipe(keys, work.path, args=["--format", form])
                    self.assertEqual(result.returncode, status)
                    self.assertEqual(result.stdout, b"")
                    self.assertEqual(result.stderr.decode(), "whist: %s\n" % words.replace(
                        "{folder}", e2e.host_path(work.path)))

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
                 (["--k", "0\n1"], "the answer of '--k' holds a control character"),
                 (["--k", "abc", "--system", "1"],
                  "'--k' takes a number (as 0.5, 0,5, -1 or 1E-3), not 'abc'"),
                 (["--k", "0.5x"], "'--k' takes a number (as 0.5, 0,5, -1 or 1E-3), not '0.5x'"),
                 (["--k", "1" * 300],
                  "'--k' takes at most 255 characters (an entry's room), not 300"),
                 (["--k", "0", "--system", "1.5"], "'--system' takes 1, 2 or 3, not '1.5'"),
                 (["--system=4"], "'--system' takes 1, 2 or 3, not '4'")]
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
    """The README, the manual page and --help tell the same command line;
    the manual page holds the reference."""

    STATUSES = ("0", "1", "2", "3", "130")
    ERRORS = ("5", "6", "7", "11", "14", "51", "53", "54", "57", "62", "67", "72", "75", "76")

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
        for status in self.STATUSES + ("5 to 76",):
            self.assertTrue("\n.B %s\n" % status in manual, "manual page: no status " + status)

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
        # The same statuses, each error explained, and the same examples.
        for status in self.STATUSES + ("5 ... 76",):
            self.assertTrue("\n.B %s\n" % status in russian_manual,
                            "the Russian manual page: no status " + status)
        for error in self.ERRORS:
            for name, text in (("manual page", manual), ("Russian manual page", russian_manual)):
                self.assertTrue("\n.TP\n.B %s\n" % error in text, "%s: no error %s" % (name, error))
        self.assertEqual(self.examples(russian_manual), self.examples(manual))
        for command in ("printf '0.5\\n1\\n' | whist > tables.txt", "whist --k 0.5 --system 1 > tables.txt",
                        "whist --check && whist --k 0.5 --system 1", "cd /usr/share/doc/whist/examples",
                        "$ printf '0,5\\n2\\n' | whist"):
            with self.subTest(command=command):
                self.assertIn(command, readme)
                self.assertIn(command, russian_readme)
        self.assertIn("[По-русски](README.ru.md)", readme)
        self.assertIn("[English](README.md)", russian_readme)

    def flat_manual(self):
        """The manual page's words, its font macros and line breaks taken
        out, its special characters as they show."""
        words = []
        for line in self.read("docs", "whist.1.in").splitlines():
            if line.startswith((".I ", ".B ", ".IR ", ".BR ", ".RI ", ".RB ")):
                line = line.split(" ", 1)[1].replace('"', "")
            elif line.startswith("."):
                continue
            words.append(line)
        text = " ".join(words)
        return re.sub(r"\s+", " ", text.replace("\\(<=", "≤").replace("\\-", "-"))

    def test_the_range_of_p_and_e(self):
        # E lies between X1 and X3 only while P does between 0 and 1; K = 2
        # with the example tables gives a P above 1.
        readme = re.sub(r"\s+", " ", self.read("README.md"))
        for name, text in (("README", readme), ("manual page", self.flat_manual())):
            with self.subTest(document=name):
                between = [m.start() for m in re.finditer(r"between X1 and X3", text)]
                self.assertTrue(between, name)
                for at in between:
                    self.assertIn("0 ≤ P ≤ 1", text[at:at + 40], name)
                self.assertIn("P has no range of its own", text)
                self.assertIn("P above 1", text)
                self.assertIn("P = 1.5577", text)
        # What the documents say of the example tables is what a run gives.
        for k in ("-1", "0", "0.25", "0.5", "1"):
            for system in ("1", "2", "3"):
                result = e2e.run_pipe(b"", EXAMPLES, args=["--k", k, "--system", system,
                                                           "--format", "csv"])
                for row in list(csv.reader(io.StringIO(result.stdout.decode())))[1:]:
                    self.assertTrue(0 <= float(row[11]) <= 1, (k, system, row))
        result = e2e.run_pipe(b"", EXAMPLES, args=["--k", "2", "--system", "2", "--format", "csv"])
        rows = list(csv.reader(io.StringIO(result.stdout.decode())))
        self.assertIn(["R3.DAT", "responsible", "7", "1.5577"], [row[5:6] + row[7:10] for row in rows])
        self.assertIn("%-15.59121990203857", [row[10] for row in rows])

    def test_the_documents_say_what_is_true(self):
        readme = self.read("README.md")
        # A number keeps its first 19 significant digits: none reads as 0 for
        # having more than 18.
        manual = self.flat_manual()
        self.assertTrue("the first 19 are kept" in manual)
        for text in (readme, manual):
            self.assertFalse("more than 18 digits" in text)
        # The program of a first run from the source, as the command typed.
        first_run = readme.split("## A first run")[1].split("\n## ")[0]
        self.assertIn("\nmake run\n", first_run)
        self.assertIn("../build/whist", first_run)
        # The suites of the other builds, with the packages they need.
        testing = self.read("docs", "TESTING.md")
        for words in ("make test-web", "`[web]`", "make test-windows", "`[ci]`"):
            self.assertTrue(words in testing, "TESTING.md: no " + words)
        self.assertIn("docs/TESTING.md", readme)


if __name__ == "__main__":
    e2e.take_binary_argument()
    unittest.main()
