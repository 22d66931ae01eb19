"""What a script sees of a run through pipes: the exit status of every kind
of end, the one line of words on standard error after an error stop, and
the failure to write the results. Each run's screen is compared with the
model's."""

import os
import resource
import shutil
import socket
import subprocess
import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "tools"))

import e2e  # noqa: E402
import fixtures  # noqa: E402
import process_wait  # noqa: E402
import whist_model  # noqa: E402

EXAMPLES = fixtures.EXAMPLES_DIR
FULL_RUN = b"0.5\n1\n"
# Row 2 of this table has X1 - X3 - X5 = 4 - 2 - 2 = 0: the optimal mode
# (K = -1) divides by zero there.
ZERO_IN_ROW_2 = b"10 2 4 2 2 10 2\r\n4 1 2 1 2 4 1\r\n" + b"10 2 4 2 2 10 2\r\n" * 2
THIRD_NUMBER_HUGE = b"69.16 23.0 1D400 26.81 20.2 69.47 46.55\n" * 4



def first_numbers(table, count):
    """The first `count` numbers of a table, one line."""
    return b" ".join(table.split()[:count]) + b"\n"


def lay_tables(work, tables):
    for name, content in tables.items():
        if content is not None:
            work.write(name, content)


class ExitStatusTest(unittest.TestCase):
    maxDiff = None

    def run_case(self, keys, tables, prepare=None, preexec_fn=None):
        """Runs whist on `tables` (name -> bytes, None: missing); `prepare`
        may change the workspace first. Returns the result."""
        with e2e.Workspace() as work:
            lay_tables(work, tables)
            if prepare:
                prepare(work.path)
            return e2e.run_pipe(keys, work.path, preexec_fn=preexec_fn)

    def test_one_status_for_each_kind_of_end(self):
        def directory(name):
            return lambda path: os.mkdir(os.path.join(path, name))

        def loop(name):
            return lambda path: os.symlink(name, os.path.join(path, name))

        def socket_file(name):
            def make(path):
                s = socket.socket(socket.AF_UNIX)
                s.bind(os.path.join(path, name))
                s.close()
            return make

        def lower_case(name, content):
            return lambda path: open(os.path.join(path, name.lower()), "wb").write(content)

        def descriptors(n):
            return lambda: resource.setrlimit(resource.RLIMIT_NOFILE, (n, n))

        examples = fixtures.example_tables()
        cases = [
            # what, keys, tables changed, workspace change, limit, status, words
            ("normal end", FULL_RUN, {}, None, None, 0, ""),
            # A table not found: the folder it was looked for in follows.
            ("missing table", FULL_RUN, {"R3.DAT": None}, None, None, 53,
             "whist: R3.DAT: table file not found (error 53 at 204)\n"
             "whist: R3.DAT was looked for in {folder}\n"),
            ("27 numbers", FULL_RUN, {"S4.DAT": first_numbers(examples["S4.DAT"], 27)}, None, None, 62,
             "whist: S4.DAT: ends before its 28th number (error 62 at 230)\n"),
            # Names are exact: a table in other letter case is not it, but
            # the words say that it is there.
            ("lower case", FULL_RUN, {"R3.DAT": None}, lower_case("R3.DAT", examples["R3.DAT"]),
             None, 53, "whist: R3.DAT: table file not found (error 53 at 204)\n"
             "whist: found r3.dat, but table names are upper case: R3.DAT\n"
             "whist: R3.DAT was looked for in {folder}\n"),
            ("directory", FULL_RUN, {"R4.DAT": None}, directory("R4.DAT"), None, 75,
             "whist: R4.DAT: access denied: not readable, or a directory (error 75 at 203)\n"),
            ("link to itself", FULL_RUN, {"S3N.DAT": None}, loop("S3N.DAT"), None, 76,
             "whist: S3N.DAT: path not found (error 76 at 206)\n"),
            ("a socket", FULL_RUN, {"S4N.DAT": None}, socket_file("S4N.DAT"), None, 57,
             "whist: S4N.DAT: device failure (error 57 at 205)\n"),
            ("zero denominator", b"-1\n1\n", {"S3.DAT": ZERO_IN_ROW_2}, None, None, 11,
             "whist: S3.DAT, row n = 8: a denominator is zero (error 11 at 240)\n"),
            ("K too large", b"1E39\n1\n", {}, None, None, 6,
             "whist: K is out of range (beyond \u00b13.4E38) (error 6 at 113)\n"),
            # A number is read by its value: beyond single range by its
            # exponent alone, it stops where it is stored.
            ("K of 1e400", b"1e400\n1\n", {}, None, None, 6,
             "whist: K is out of range (beyond \u00b13.4E38) (error 6 at 113)\n"),
            ("S of 1E400", b"0.5\n1E400\n", {}, None, None, 6,
             "whist: S is out of range (beyond \u00b13.4E38) (error 6 at 115)\n"),
            ("K of 40 digits", b"1" + b"0" * 39 + b"\n1\n", {}, None, None, 6,
             "whist: K is out of range (beyond \u00b13.4E38) (error 6 at 113)\n"),
            ("a table number of 1D400", FULL_RUN, {"S3.DAT": THIRD_NUMBER_HUGE}, None, None, 6,
             "whist: S3.DAT: its 3rd number is beyond \u00b13.4E38 (error 6 at 230)\n"),
            ("K too small", b"-1E39\n1\n", {}, None, None, 6,
             "whist: K is out of range (beyond \u00b13.4E38) (error 6 at 113)\n"),
            ("a table number too small", b"0.5\n2\n", {"R3.DAT": b"1 -1E39\n" + examples["R3.DAT"]},
             None, None, 6, "whist: R3.DAT: its 2nd number is beyond \u00b13.4E38 (error 6 at 230)\n"),
            ("tab-separated", FULL_RUN, {"S3.DAT": examples["S3.DAT"].replace(b" ", b"\t")},
             None, None, 62, "whist: S3.DAT: ends before its 5th number (error 62 at 230)\n"
             + e2e.SEPARATOR_HINT),
            ("S = 4", b"0.5\n4\n", {}, None, None, 54,
             "whist: S names no table (1, 2 and 3 name the systems) (error 54 at 230)\n"),
            # The end of the keys enters what an entry holds; at an empty
            # entry it is a break, and the words say at which question.
            ("end of input at K", b"", {}, None, None, 130, e2e.INPUT_ENDED % "K"),
            ("end of input at S", b"0.5\n", {}, None, None, 130, e2e.INPUT_ENDED % "S"),
            ("end of input at an erased S", b"0.5\n1\x1b", {}, None, None, 130,
             e2e.INPUT_ENDED % "S"),
            ("no line end after S", b"0\n1", {}, None, None, 0, ""),
            ("no line end after K", b"0.5", {}, None, None, 130, e2e.INPUT_ENDED % "S"),
            # 0, 1, 2 and the wake-up pipe leave one descriptor: S4.DAT opens.
            ("descriptors", FULL_RUN, {}, None, descriptors(6), 67,
             "whist: S3.DAT: too many open files (error 67 at 202)\n"),
        ]
        if e2e.windows_program():
            # A limit of POSIX descriptors stops wine itself.
            cases = [case for case in cases if case[4] is None]
            # Names there do not tell letter case apart: r3.dat is R3.DAT.
            cases = [case for case in cases if case[0] != "lower case"]
        for what, keys, changed, prepare, limit, status, words in cases:
            with self.subTest(what):
                tables = dict(examples, **changed)
                result = self.run_case(keys, tables, prepare, limit)
                self.assertEqual(result.returncode, status)
                self.assertEqual(result.stderr.decode(),
                                 words.replace("{folder}", e2e.host_path(result.cwd)))
                if limit is None:
                    run = whist_model.Run(keys, tables if prepare is None else
                                          dict(tables, **{n: whist_model.HostFailure(status)
                                                          for n, c in changed.items()}))
                    self.assertEqual(e2e.exit_status(run.end), status)
                    screen = e2e.decode_screen(result.stdout)
                    self.assertEqual(screen, run.screen.dump(),
                                     e2e.screen_difference(screen, run.screen.dump()))

    def test_k_of_19_digits_is_the_single_of_its_value(self):
        # 0.3333333333333333333 and 0.33333333 are stored as the same single:
        # the whole screen is the same but for the echo of what was typed.
        tables = fixtures.example_tables()
        screens = []
        for k in (b"0.3333333333333333333", b"0.33333333"):
            result = self.run_case(k + b"\n1\n", tables)
            self.assertEqual((result.returncode, result.stderr), (0, b""))
            rows = e2e.decode_screen(result.stdout).split("\n")
            self.assertTrue(rows[0].endswith("? " + k.decode()), rows[0])
            screens.append(rows[1:])
        self.assertEqual(screens[0], screens[1])

    def test_the_break_key(self):
        # SIGINT while the K prompt waits, standard input still open.
        with e2e.Workspace() as work:
            lay_tables(work, fixtures.example_tables())
            status, out, err = process_wait.break_in_key_wait(work.path, b"0.5")
        self.assertEqual(status, 130)
        self.assertEqual(err, b"")
        self.assertTrue(out.decode().startswith(whist_model.COEFFICIENT_PROMPT + "? 0.5\n"))

    def test_results_that_cannot_be_written(self):
        cases = [
            ("the final screen", [], FULL_RUN),
            ("the final screen", [], b"0.5\n4\n"),
            ("the help", ["--help"], b""),
            ("the version", ["--version"], b""),
        ]
        for what, args, keys in cases:
            with self.subTest(what=what, args=args, keys=keys), e2e.Workspace() as work:
                lay_tables(work, fixtures.example_tables())
                with open("/dev/full", "wb") as full:
                    result = subprocess.run(e2e.program() + args, input=keys, cwd=work.path,
                                            stdout=full, stderr=subprocess.PIPE,
                                            timeout=e2e.RUN_TIMEOUT)
                self.assertEqual(result.returncode, 1)
                lines = result.stderr.decode().splitlines()
                self.assertEqual(lines[0], "whist: cannot write %s to standard output: "
                                           "No space left on device" % what)
                # After an error stop its words follow.
                self.assertEqual(len(lines), 2 if keys.endswith(b"4\n") else 1, lines)

    def test_a_bad_command_line(self):
        result = e2e.run_pipe(b"", EXAMPLES, args=["--bogus"])
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stdout, b"")


if __name__ == "__main__":
    e2e.take_binary_argument()
    unittest.main()
