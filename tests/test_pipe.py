"""The pipe interface: keys are the bytes of standard input, and the final
grid comes out on standard output as 25 lines of UTF-8 text.

The expected screens are written out by hand from the dialogue's rules: the
coefficient prompt on row 1 with the cue "? " and the typed K from column 51,
the system prompt on row 2 with the typed S from column 69, echo wrapping at
column 80.
"""

import os
import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "tools"))

import e2e  # noqa: E402
import process_wait  # noqa: E402
import whist_model  # noqa: E402

S_LINE = whist_model.SYSTEM_PROMPT  # 68 characters: S is echoed from column 69
K_LINE = whist_model.COEFFICIENT_PROMPT + "? "  # K is echoed from column 51


def screen(rows):
    """25 lines from {row number: text}; trailing blanks are not shown."""
    return "".join(rows.get(r, "").rstrip(" ") + "\n" for r in range(1, 26))


class PipeCase(unittest.TestCase):
    def run_keys(self, keys, args=()):
        with e2e.Workspace() as work:
            result = e2e.run_pipe(keys, work.path, args=args)
            self.assertEqual(work.listing(), [], "the run left files behind")
        return result

    def assertScreen(self, keys, rows):
        result = self.run_keys(keys)
        run = whist_model.Run(keys, {})
        e2e.assert_outcome(self, result, run.end, input_ended=run.input_ended)
        self.assertNotIn(b"\x1b", result.stdout)
        out = e2e.decode_screen(result.stdout)
        self.assertTrue(out.endswith("\n"), repr(out[-40:]))
        self.assertEqual(len(out.split("\n")) - 1, 25, "not 25 lines:\n" + out)
        expected = screen(rows)
        self.assertEqual(out, expected, e2e.screen_difference(out, expected))


class DialogueTest(PipeCase):
    def test_end_of_input_while_waiting(self):
        # Keys that end inside an entry that holds a character enter it; at
        # an empty entry their end is a break.
        cases = [
            (b"", {1: K_LINE}),
            (b"0.5", {1: K_LINE + "0.5", 2: S_LINE}),
            (b"0.5\n", {1: K_LINE + "0.5", 2: S_LINE}),
            (b"0.5\n1", {1: K_LINE + "0.5", 2: S_LINE + "1", 4: "Error 53  at pgm-ctr: 201"}),
            (b"  -12abc", {1: K_LINE + "  -12abc", 2: S_LINE}),
            (b"12\x1b", {1: K_LINE}),
        ]
        for keys, rows in cases:
            with self.subTest(keys=keys):
                self.assertScreen(keys, rows)

    def test_no_tables_stops_at_the_first_open(self):
        # Entering S ends the dialogue; the first table is missing here.
        self.assertScreen(b"0.5\n1\n", {1: K_LINE + "0.5", 2: S_LINE + "1",
                                       4: "Error 53  at pgm-ctr: 201"})

    def test_line_ends(self):
        rows = {1: K_LINE + "0.5", 2: S_LINE + "2", 4: "Error 53  at pgm-ctr: 201"}
        for keys in (b"0.5\n2\n", b"0.5\r\n2\r\n", b"0.5\r2\r", b"0.5\r\n2\n"):
            with self.subTest(keys=keys):
                self.assertScreen(keys, rows)

    def test_empty_entries(self):
        self.assertScreen(b"\n\n", {1: K_LINE, 2: S_LINE, 4: "Error 53  at pgm-ctr: 201"})


class EditingKeysTest(PipeCase):
    def test_erasing(self):
        cases = [
            (b"123\x084", "124"),            # Backspace
            (b"123\x7f4", "124"),            # DEL, as terminals send for Backspace
            (b"123\x1b[D4", "124"),          # Left arrow
            (b"123\x08\x08\x08\x085", "5"),  # Backspace past the start does nothing
            (b"\x08\x1b[D\x7f5", "5"),       # on an empty line nothing happens
            (b"123\x1b\n", ""),              # Esc, then Enter
            (b"123\x1b7", "7"),              # Esc, then a digit
            (b"\x1b\x1b5", "5"),             # Esc on an empty line
        ]
        for keys, echo in cases:
            with self.subTest(keys=keys):
                # Enter, or the end of the keys, enters K; S gets no key.
                self.assertScreen(keys, {1: K_LINE + echo, 2: S_LINE})

    def test_ignored_bytes(self):
        cases = [
            b"1\t2",                   # Tab
            b"1\x012",                 # another control character
            b"1\x002",                 # NUL
            b"1\x80\xa0\xff2",         # bytes 80h ... FFh that are no UTF-8
            "1€2".encode("utf-8"),     # a character that code page 866 lacks
            b"1\x1b[M !!2",            # a mouse report, which another program left on
        ]
        for keys in cases:
            with self.subTest(keys=keys):
                self.assertScreen(keys, {1: K_LINE + "12", 2: S_LINE})

    def test_characters_of_code_page_866_are_typed(self):
        # Cyrillic letters and the rest of code page 866 typed in UTF-8 are
        # shown, edited and entered like any other character.
        cases = [
            ("0.\x1b[M !!5", "0.5"),    # a mouse report among them is no character
            ("0Ж", "0Ж"),
            ("1ДА\x7f2", "1Д2"),
            ("ёЁ№° \x1b5", "5"),
        ]
        for keys, echo in cases:
            with self.subTest(keys=keys):
                self.assertScreen(keys.encode("utf-8"), {1: K_LINE + echo, 2: S_LINE})

    def test_echo_wraps_past_column_80(self):
        # 30 characters fit on row 1 after the cue; the rest go to row 2.
        # The entry ends there; the system prompt is written over row 2.
        typed = "0.5" + "x" * 37
        self.assertScreen(typed.encode() + b"\n", {1: K_LINE + typed[:30], 2: S_LINE})
        self.assertScreen(typed.encode() + b"\x1b", {1: K_LINE})

    def test_backspace_crosses_the_row_boundary(self):
        keys = b"a" * 31 + b"\x08\x08" + b"Z"
        self.assertScreen(keys, {1: K_LINE + "a" * 29 + "Z", 2: S_LINE})

    def test_esc_after_a_wrap(self):
        keys = b"b" * 35 + b"\x1b" + b"9"
        self.assertScreen(keys, {1: K_LINE + "9", 2: S_LINE})

    def test_line_holds_255_characters(self):
        # 250 blanks and "0.25999": the last two nines do not fit. The 255
        # characters fill row 1 from column 51 (30), rows 2 and 3 (80 each)
        # and row 4 up to column 65.
        keys = b" " * 250 + b"0.25999"
        self.assertScreen(keys, {1: K_LINE, 2: S_LINE, 4: " " * 60 + "0.259"})

    def test_backspace_after_the_limit(self):
        keys = b" " * 250 + b"0.25999" + b"\x08" + b"7" + b"8"
        self.assertScreen(keys, {1: K_LINE, 2: S_LINE, 4: " " * 60 + "0.257"})

    def test_long_entry_then_s(self):
        # After the K entry ends on row 4, the system prompt is written over row 2.
        # S = 2 is entered at the end of the keys; the first table is missing.
        keys = b" " * 250 + b"0.25999" + b"\n2"
        self.assertScreen(keys, {1: K_LINE, 2: S_LINE + "2",
                                 4: "Error 53  at pgm-ctr: 201".ljust(60) + "0.259"})


class EntryOverflowTest(PipeCase):
    def test_k_too_large(self):
        # Beyond single range by the digits or by the exponent alone.
        for k in ("1E39", "3.4028236E38", "-1E39", "1e400", "1E307", "-1D99999999999999999999"):
            with self.subTest(k=k):
                self.assertScreen(k.encode() + b"\n1\n",
                                  {1: K_LINE + k, 3: "Error 6  at pgm-ctr: 113"})

    def test_s_too_large(self):
        self.assertScreen(b"0.5\n1E39\n",
                          {1: K_LINE + "0.5", 2: S_LINE + "1E39", 4: "Error 6  at pgm-ctr: 115"})

    def test_largest_single_and_denormal_are_accepted(self):
        # Both values are stored; the run goes on to the (missing) tables.
        for k in ("3.4028235E38", "1E-39", "1E-46", "1e-400", "-0.3333333333333333333"):
            with self.subTest(k=k):
                self.assertScreen(k.encode() + b"\n1\n",
                                  {1: K_LINE + k, 2: S_LINE + "1", 4: "Error 53  at pgm-ctr: 201"})


class BreakTest(PipeCase):
    def test_interrupt_while_waiting_for_a_key(self):
        # Standard input stays open; SIGINT is the break request: the run
        # ends without a report and the grid is printed.
        with e2e.Workspace() as work:
            status, out, err = process_wait.break_in_key_wait(work.path, b"0.5\n1")
        self.assertEqual(status, 130)
        self.assertEqual(err, b"")
        expected = screen({1: K_LINE + "0.5", 2: S_LINE + "1"})
        self.assertEqual(out.decode("utf-8"), expected,
                         e2e.screen_difference(out.decode("utf-8"), expected))


class CommandLineTest(PipeCase):
    def test_help_and_version(self):
        for arg in ("--help", "--version"):
            with self.subTest(arg=arg):
                result = self.run_keys(b"0\n1\n", args=[arg])
                self.assertEqual(result.returncode, 0)
                text = result.stdout.decode("utf-8")
                self.assertTrue(text.strip(), "no text")
                self.assertNotIn(whist_model.COEFFICIENT_PROMPT.strip(), text)
                self.assertNotIn("\x1b", text)
                self.assertLess(len(text.splitlines()), 25)
        version = self.run_keys(b"", args=["--version"]).stdout.decode()
        self.assertRegex(version, r"\d+\.\d+")

    def test_bad_argument(self):
        # A line that names what is wrong, then the usage line.
        for args, words in ((["--bogus"], "unknown option '--bogus'"),
                            (["--chek"], "unknown option '--chek'"),
                            (["1"], "unexpected argument '1'"),
                            (["-x"], "unknown option '-x'"), ([""], "unexpected argument ''")):
            with self.subTest(args=args):
                result = self.run_keys(b"0\n1\n", args=args)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                lines = result.stderr.decode("utf-8").splitlines()
                self.assertEqual(lines[0], "whist: " + words)
                self.assertEqual(len(lines), 2, result.stderr)
                self.assertTrue(lines[1].startswith("usage: whist "), lines[1])
                self.assertLessEqual(len(lines[1]), 80)


if __name__ == "__main__":
    e2e.take_binary_argument()
    unittest.main()
