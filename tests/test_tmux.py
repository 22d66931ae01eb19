"""whist in a real terminal emulator: tmux, one server per test on a socket
of its own, an 80 x 25 pane. The program runs under a shell that records its
exit status and the terminal settings before and after it; the screen is read
back with its colours and compared cell by cell with the model's grid."""

import os
import sys
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "tools"))

import e2e  # noqa: E402
import fixtures  # noqa: E402
import tmux_pane  # noqa: E402
import whist_model  # noqa: E402

MARK = "#"  # printed by the shell after the run, where the program left the cursor


def open_pane(test, fixture, run_line="{whist}"):
    """A pane that runs whist on the tables of `fixture` once `start` is
    called; `run_line` is the shell line of the run."""
    work = tmux_pane.open_workspace(test, e2e.BINARY)
    work.stage_fixture(fixture)
    return tmux_pane.open_pane(test, work, work.write_script(run_line, MARK))


def start(pane, wait_for_prompt=True):
    pane.work.go()
    if wait_for_prompt:
        pane.wait_for(lambda: whist_model.P1.strip() in pane.text(), "the first prompt")


def model_cells(fixture):
    """The model's run and the Cells of its screen."""
    run = fixtures.model_run(fixture)
    return run, tmux_pane.model_grid(run.screen)


def without_mark(screen_text):
    """The screen text up to its last row with text, the shell's mark left out."""
    lines = [line.rstrip(" ") for line in screen_text.split("\n")]
    lines = ["" if line == MARK else line for line in lines]
    while lines and not lines[-1]:
        lines.pop()
    return "".join(line + "\n" for line in lines)


def lowest_text_row(screen_text):
    rows = screen_text.split("\n")
    return max((i + 1 for i, r in enumerate(rows[:25]) if r.strip()), default=0)


class TmuxTest(unittest.TestCase):
    maxDiff = None

    def assertCellsMatch(self, pane, fixture, skip_rows=()):
        """The pane shows the model's cells, except on `skip_rows`."""
        run, expected = model_cells(fixture)
        cells = pane.cells()
        problems = []
        for r in range(25):
            if r + 1 in skip_rows:
                continue
            for c in range(80):
                ch, fg, bg = expected[r][c][:3]
                got = cells[r][c] if c < len(cells[r]) else None
                if got is not None and got.char == MARK and c == 0 and ch == " ":
                    continue  # the shell's mark after the run
                got_char = got.char if got else " "
                if got_char != ch:
                    problems.append("row %d col %d: %r, expected %r" % (r + 1, c + 1, got_char, ch))
                elif got is not None and (got.bg != bg or got.reverse):
                    problems.append("row %d col %d %r: background %s, expected %s"
                                    % (r + 1, c + 1, ch, got.bg, bg))
                elif ch != " " and got.fg != fg:
                    problems.append("row %d col %d %r: colour %s, expected %s"
                                    % (r + 1, c + 1, ch, got.fg, fg))
        self.assertEqual(problems[:20], [], "%d differing cells; screen:\n%s"
                         % (len(problems), pane.text()))
        return run

    def assertTerminalGivenBack(self, pane, rc, expected_text, status="0", words=None):
        """The exit status, the stty settings of before, a visible cursor on
        column 1 below the lowest row with text (and below the `words` of an
        error stop, which stand there first), and the attributes reset: the
        shell's mark after the run stands there in the default colours."""
        self.assertEqual(rc, status)
        self.assertEqual(pane.work.file("before"), pane.work.file("after"),
                         "stty settings changed")
        row = lowest_text_row(expected_text) + 1
        if words is not None:
            self.assertEqual(pane.row(row), words)
            row += 1
        visible, cursor_row, cursor_col = pane.cursor()
        self.assertTrue(visible, "cursor hidden after the run")
        self.assertEqual((cursor_row, cursor_col), (row, 2), "the mark is not at column 1 "
                         "of row %d:\n%s" % (row, pane.text()))
        mark = pane.cells()[row - 1][0]
        self.assertEqual((mark.char, mark.fg, mark.bg, mark.bold, mark.reverse),
                         (MARK, 39, 49, False, False), "attributes not reset")

    def test_full_run_cell_by_cell(self):
        fixture = "k05_s1"
        pane = open_pane(self, fixture)
        start(pane)
        self.assertEqual(pane.display("#{alternate_on}"), "0", "drawn on the alternate screen")
        self.assertEqual(pane.cursor(), (True, 1, 51), "cursor at the K entry")
        pane.type("0.5")
        pane.key("Enter")
        pane.wait_for(lambda: whist_model.P2.strip() in pane.text(), "the second prompt")
        self.assertEqual(pane.cursor(), (True, 2, 69), "cursor at the S entry")
        pane.type("1")
        pane.key("Enter")
        rc = pane.wait_for_end()
        self.assertCellsMatch(pane, fixture)
        self.assertTerminalGivenBack(pane, rc, fixtures.read_expected(fixture))
        self.assertEqual(without_mark(pane.text()),
                         fixtures.read_expected(fixture).rstrip("\n") + "\n")

    def test_error_report_in_light_grey(self):
        fixture = "missing_r3"
        pane = open_pane(self, fixture)
        start(pane)
        pane.type("0.5")
        pane.key("Enter")
        pane.type("1")
        pane.key("Enter")
        rc = pane.wait_for_end()
        # Below the report (row 4) the words of the error stop (row 5).
        self.assertCellsMatch(pane, fixture, skip_rows=(5,))
        self.assertTerminalGivenBack(pane, rc, fixtures.read_expected(fixture), "53",
                                     "whist: R3.DAT: table file not found (error 53 at 204)")

    def test_editing_keys(self):
        pane = open_pane(self, "k05_s1")
        start(pane)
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
        prompt = whist_model.P1 + "? "
        for act, echo in steps:
            act()
            pane.wait_for(lambda: pane.row(1) == (prompt + echo).rstrip(" "),
                          "the echo %r" % echo)
        time.sleep(0.2)  # a late reaction to the ignored keys would show now
        self.assertEqual(pane.row(1), prompt + "0.25")
        self.assertEqual(pane.cursor(), (True, 1, 51 + 4))
        pane.key("Enter")
        pane.type("1")
        pane.key("Enter")
        rc = pane.wait_for_end()
        self.assertEqual(rc, "0")
        # K = 0.25 in row 1 of both tables.
        run = whist_model.Run(b"0.25\n1\n", fixtures.read_tables("k05_s1"))
        self.assertEqual(without_mark(pane.text()), run.screen.dump().rstrip("\n") + "\n")

    def test_keys_typed_before_the_start(self):
        # The terminal holds the keys until the program reads them; none may
        # be lost when it switches the terminal to raw mode.
        fixture = "k05_s1"
        pane = open_pane(self, fixture)
        pane.type("0.5")
        pane.key("Enter")
        pane.type("1")
        pane.key("Enter")
        time.sleep(0.1)
        start(pane, wait_for_prompt=False)
        rc = pane.wait_for_end()
        self.assertCellsMatch(pane, fixture)
        self.assertTerminalGivenBack(pane, rc, fixtures.read_expected(fixture))

    def test_keys_from_a_pipe(self):
        # Standard input is a pipe, standard output the terminal.
        fixture = "k05_s1"
        pane = open_pane(self, fixture, run_line="printf '0.5\\n1\\n' | {whist}")
        start(pane, wait_for_prompt=False)
        rc = pane.wait_for_end()
        self.assertCellsMatch(pane, fixture)
        self.assertTerminalGivenBack(pane, rc, fixtures.read_expected(fixture))

    def test_break_at_the_k_prompt(self):
        pane = open_pane(self, "k05_s1")
        start(pane)
        pane.type("0.7")
        pane.wait_for(lambda: pane.row(1).endswith("? 0.7"), "the echo of 0.7")
        pane.key("C-c")
        rc = pane.wait_for_end()
        expected = whist_model.P1 + "? 0.7"
        self.assertEqual(without_mark(pane.text()), expected + "\n")
        cells = pane.cells()
        for c, cell in enumerate(cells[0][:len(expected)]):
            if cell.char != " ":
                self.assertEqual((cell.fg, cell.bg), (93, 40), "row 1 col %d" % (c + 1))
        self.assertTerminalGivenBack(pane, rc, expected, "130")

    def test_break_at_the_s_prompt(self):
        pane = open_pane(self, "k05_s1")
        start(pane)
        pane.type("0.5")
        pane.key("Enter")
        pane.type("12")
        pane.wait_for(lambda: pane.row(2).endswith(") 12"), "the echo of 12")
        pane.key("C-c")
        rc = pane.wait_for_end()
        text = without_mark(pane.text())
        self.assertEqual(text, whist_model.P1 + "? 0.5\n" + whist_model.P2 + "12\n")
        self.assertTerminalGivenBack(pane, rc, text, "130")


if __name__ == "__main__":
    e2e.take_binary_argument()
    unittest.main()
