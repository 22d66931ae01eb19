"""whist.exe in a Windows console: wine runs it in a tmux pane of 80 x 25,
where its console is the pane, with colours and key events. The screen is
read back cell by cell with its colours and compared with the model's grid;
the editing keys, keys typed ahead, Ctrl+C at both prompts and the console
given back afterwards are checked as a person at the console would see them.
The unit tests that need a real console run here too, in a pane of their own.

Started like every end-to-end script, with the path of whist.exe, and with
WHIST_EMULATOR naming the emulator (see tools/e2e.py); whist_tests.exe is
taken from the same directory."""

import os
import shlex
import sys
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "tools"))

import e2e  # noqa: E402
import fixtures  # noqa: E402
import tmux_pane  # noqa: E402
import whist_model  # noqa: E402

MARK = "MARK"  # printed by the shell after the run, where the program left the cursor
K_LINE = whist_model.P1 + "? "  # K is echoed from column 51
DEADLINE = 30.0  # seconds for the emulator to start a program in the pane


def emulated_line(before="", after=""):
    """The shell line of a run: whist.exe ({whist}) under the emulator, with
    UTF-8 as the terminal's character set, between `before` and `after`."""
    words = ["env", "LC_ALL=C.UTF-8"] + e2e.emulator()
    return before + " ".join(shlex.quote(w) for w in words) + " {whist}" + after


def as_console_colours(cell):
    """A pane cell with wine's way of writing the console's default colours
    undone: the light grey foreground comes as the terminal's default
    foreground, the black background as black or the default background."""
    fg = 37 if cell.fg == tmux_pane.DEFAULT_FG else cell.fg
    bg = 40 if cell.bg == tmux_pane.DEFAULT_BG else cell.bg
    return tmux_pane.Cell(cell.char, fg, bg, cell.flags)


def lowest_text_row(grid):
    return max((r + 1 for r, row in enumerate(grid) if any(c.char != " " for c in row)),
               default=0)


class WineConsoleTest(unittest.TestCase):
    maxDiff = None

    def open_pane(self, fixture, run_line=None, binary=None):
        """A pane that runs `binary` (whist.exe) on the tables of `fixture`
        once `start` is called; `run_line` is the shell line of the run."""
        work = tmux_pane.open_workspace(self, binary or e2e.BINARY)
        work.stage_fixture(fixture)
        return tmux_pane.open_pane(self, work, work.write_script(run_line or emulated_line(), MARK))

    def start(self, pane, wait_for_prompt=True):
        pane.work.go()
        if wait_for_prompt:
            pane.wait_for(lambda: whist_model.P1.strip() in pane.text(), "the first prompt",
                          DEADLINE)

    def wait_for_end(self, pane):
        pane.wait_for(lambda: (pane.work.file("after") or "").endswith("\n"), "the end of the run",
                      DEADLINE)
        pane.wait_for(lambda: MARK in pane.text(), "the shell's mark after the run")
        return pane.work.file("rc").strip()

    def assertCellsMatch(self, pane, grid):
        """Every cell as the model's grid has it, the shell's mark aside."""
        cells = pane.cells()
        mark_row = lowest_text_row(grid) + 1
        problems = []
        for r, row in enumerate(grid):
            for c, want in enumerate(row):
                if r + 1 == mark_row and c < len(MARK):
                    continue
                got = as_console_colours(cells[r][c])
                where = "row %d col %d" % (r + 1, c + 1)
                if got.char != want.char:
                    problems.append("%s: %r, expected %r" % (where, got.char, want.char))
                elif got.bg != want.bg or got.reverse:
                    problems.append("%s %r: background %s, expected %s"
                                    % (where, want.char, got.bg, want.bg))
                elif want.char != " " and got.fg != want.fg:
                    problems.append("%s %r: colour %s, expected %s"
                                    % (where, want.char, got.fg, want.fg))
        self.assertEqual(problems[:20], [], "%d differing cells; screen:\n%s"
                         % (len(problems), pane.text()))

    def assertConsoleGivenBack(self, pane, rc, grid):
        """Status 0, the terminal's settings as before, the cursor visible on
        column 1 below the lowest row with text, and the shell's mark there
        in the default colours."""
        self.assertEqual(rc, "0")
        self.assertEqual(pane.work.file("before"), pane.work.file("after"),
                         "terminal settings changed")
        row = lowest_text_row(grid) + 1
        visible, cursor_row, cursor_col = pane.cursor()
        self.assertTrue(visible, "cursor hidden after the run")
        self.assertEqual((cursor_row, cursor_col), (row, 1 + len(MARK)),
                         "the mark is not at column 1 of row %d:\n%s" % (row, pane.text()))
        mark = pane.cells()[row - 1][0]
        self.assertEqual((mark.char, mark.fg, mark.bg, mark.bold, mark.reverse),
                         ("M", tmux_pane.DEFAULT_FG, tmux_pane.DEFAULT_BG, False, False),
                         "attributes not given back")

    def model_grid(self, keys, fixture):
        return tmux_pane.model_grid(whist_model.Run(keys, fixtures.read_tables(fixture)).screen)

    def test_full_run_cell_by_cell(self):
        fixture = "k05_s1"
        pane = self.open_pane(fixture)
        self.start(pane)
        pane.wait_for(lambda: pane.cursor() == (True, 1, 51), "the cursor at the K entry")
        pane.type("0.5")
        pane.key("Enter")
        pane.wait_for(lambda: whist_model.P2.strip() in pane.text(), "the second prompt")
        pane.wait_for(lambda: pane.cursor() == (True, 2, 69), "the cursor at the S entry")
        pane.type("1")
        pane.key("Enter")
        rc = self.wait_for_end(pane)
        grid = self.model_grid(b"0.5\r1\r", fixture)
        self.assertCellsMatch(pane, grid)
        self.assertConsoleGivenBack(pane, rc, grid)

    def test_error_report_in_light_grey(self):
        fixture = "missing_r3"
        pane = self.open_pane(fixture)
        self.start(pane)
        pane.type("0.5")
        pane.key("Enter")
        pane.type("1")
        pane.key("Enter")
        rc = self.wait_for_end(pane)
        grid = self.model_grid(b"0.5\r1\r", fixture)
        self.assertCellsMatch(pane, grid)
        self.assertConsoleGivenBack(pane, rc, grid)

    def test_editing_keys(self):
        pane = self.open_pane("k05_s1")
        self.start(pane)
        # Each key waits for its echo: the console takes an Esc followed at
        # once by another key for Alt with that key.
        steps = [
            (lambda: pane.type("123"), "123"),
            (lambda: pane.key("BSpace"), "12"),
            (lambda: pane.type("9"), "129"),
            (lambda: pane.key("C-h"), "12"),
            (lambda: pane.key("Left"), "1"),
            (lambda: pane.type("0.5"), "10.5"),
            (lambda: pane.key("Escape"), ""),
            (lambda: pane.type("0.2"), "0.2"),
            # Keys without a character, Tab and Cyrillic letters do nothing.
            (lambda: pane.key("Right", "Up", "Home", "End", "DC", "F1", "F5", "Tab", "IC"), "0.2"),
            (lambda: pane.type("ДЖ"), "0.2"),
            (lambda: pane.type("5"), "0.25"),
        ]
        for act, echo in steps:
            act()
            pane.wait_for(lambda: pane.row(1) == (K_LINE + echo).rstrip(" "), "the echo %r" % echo)
        time.sleep(0.3)  # a late reaction to the ignored keys would show now
        self.assertEqual(pane.row(1), K_LINE + "0.25")
        self.assertEqual(pane.cursor(), (True, 1, 51 + 4))
        pane.key("Enter")
        pane.type("1")
        pane.key("Enter")
        rc = self.wait_for_end(pane)
        grid = self.model_grid(b"0.25\r1\r", "k05_s1")
        self.assertCellsMatch(pane, grid)
        self.assertConsoleGivenBack(pane, rc, grid)

    def test_keys_typed_ahead(self):
        # Typed while the program starts: none may be lost.
        fixture = "k05_s1"
        pane = self.open_pane(fixture)
        self.start(pane, wait_for_prompt=False)
        pane.type("0.5")
        pane.key("Enter")
        pane.type("1")
        pane.key("Enter")
        rc = self.wait_for_end(pane)
        grid = self.model_grid(b"0.5\r1\r", fixture)
        self.assertCellsMatch(pane, grid)
        self.assertConsoleGivenBack(pane, rc, grid)

    def test_keys_from_a_pipe(self):
        # Standard input is a pipe, standard output the console.
        fixture = "k05_s1"
        pane = self.open_pane(fixture, run_line=emulated_line(before="printf '0.5\\n1\\n' | "))
        self.start(pane, wait_for_prompt=False)
        rc = self.wait_for_end(pane)
        grid = self.model_grid(b"0.5\r1\r", fixture)
        self.assertCellsMatch(pane, grid)
        self.assertConsoleGivenBack(pane, rc, grid)

    def test_unit_tests_that_need_a_console(self):
        # Their output goes to a file; the console is the pane's.
        binary = os.path.join(os.path.dirname(e2e.BINARY), "whist_tests.exe")
        if not os.path.exists(binary):
            self.skipTest("no whist_tests.exe beside whist.exe")
        pane = self.open_pane("k05_s1", binary=binary, run_line=emulated_line(
            after=" --gtest_brief=1 --gtest_output=xml:gtest.xml > gtest.txt 2>&1"))
        self.start(pane, wait_for_prompt=False)
        rc = self.wait_for_end(pane)
        output = pane.work.file("gtest.txt") or ""
        self.assertEqual(rc, "0", output)
        report = pane.work.file("gtest.xml") or ""
        self.assertRegex(report, r'<testsuites tests="\d+" failures="0"')
        self.assertNotIn('<skipped', report, "a test found no console:\n" + output)

    def test_ctrl_c_at_the_k_prompt(self):
        pane = self.open_pane("k05_s1")
        self.start(pane)
        pane.type("0.7")
        pane.wait_for(lambda: pane.row(1).endswith("? 0.7"), "the echo of 0.7")
        pane.key("C-c")
        rc = self.wait_for_end(pane)
        grid = self.model_grid(b"0.7", "k05_s1")
        self.assertCellsMatch(pane, grid)
        self.assertConsoleGivenBack(pane, rc, grid)

    def test_ctrl_c_at_the_s_prompt(self):
        pane = self.open_pane("k05_s1")
        self.start(pane)
        pane.type("0.5")
        pane.key("Enter")
        pane.type("12")
        pane.wait_for(lambda: pane.row(2).endswith(") 12"), "the echo of 12")
        pane.key("C-c")
        rc = self.wait_for_end(pane)
        grid = self.model_grid(b"0.5\r12", "k05_s1")
        self.assertCellsMatch(pane, grid)
        self.assertConsoleGivenBack(pane, rc, grid)


if __name__ == "__main__":
    e2e.take_binary_argument()
    if not e2e.emulated():
        sys.exit("WHIST_EMULATOR is not set: this test runs whist.exe under an emulator")
    unittest.main()
