"""whist in a real terminal emulator: tmux, one server per test on a socket
of its own, an 80 x 25 pane. The screen is read back with its colours and
compared cell by cell with the model's grid; the cursor stands where the
entries put it; the keys reach the program however they come. How the
terminal is restored on every kind of end is test_terminal_faults.py's."""

import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean

import e2e  # noqa: E402
import fixtures  # noqa: E402
import pane_checks  # noqa: E402
from pane_checks import S_LINE, MARK  # noqa: E402


def without_mark(screen_text):
    """The screen text up to its last row with text, the shell's mark left out."""
    lines = [line.rstrip(" ") for line in screen_text.split("\n")]
    lines = ["" if line == MARK else line for line in lines]
    while lines and not lines[-1]:
        lines.pop()
    return "".join(line + "\n" for line in lines)


class TmuxTest(pane_checks.PaneTest):
    def test_full_run_cell_by_cell(self):
        fixture = "k05_s1"
        work, pane = self.open_run(fixture, wait_for_go=True)
        self.start(work, pane)
        self.assertEqual(pane.display("#{alternate_on}"), "0", "drawn on the alternate screen")
        self.assertEqual(pane.cursor(), (True, 1, 51), "cursor at the K entry")
        pane.type("0.5")
        pane.key("Enter")
        pane.wait_for_text(2, S_LINE.rstrip(" "))
        pane.wait_for(lambda: pane.cursor() == (True, 2, 69), "the cursor at the S entry")
        pane.type("1")
        pane.key("Enter")
        self.assertRestored(work, pane, pane_checks.fixture_grid(fixture))
        self.assertEqual(without_mark(pane.text()),
                         fixtures.read_expected(fixture).rstrip("\n") + "\n")

    def test_error_report_in_light_grey(self):
        fixture = "missing_r3"
        work, pane = self.open_run(fixture, wait_for_go=True)
        self.start(work, pane)
        pane.type("0.5")
        pane.key("Enter")
        pane.type("1")
        pane.key("Enter")
        self.assertRestored(work, pane, pane_checks.fixture_grid(fixture), 53, fixture,
                             words="whist: R3.DAT: table file not found (error 53 at 204)\n" +
                             e2e.looked_for_in("R3.DAT", work.path).rstrip("\n"))

    def test_editing_keys(self):
        work, pane = self.open_run(wait_for_go=True)
        self.start(work, pane)
        pane_checks.type_editing_keys(pane)
        self.assertEqual(pane.cursor(), (True, 1, 51 + 4))
        pane.key("Enter")
        pane.type("1")
        pane.key("Enter")
        # K = 0.25 in row 1 of both tables.
        self.assertRestored(work, pane, pane_checks.expected_grid(b"0.25\r1\r"))

    def test_keys_typed_before_the_start(self):
        # The terminal holds the keys until the program reads them; none may
        # be lost when it switches the terminal to raw mode.
        fixture = "k05_s1"
        work, pane = self.open_run(fixture, wait_for_go=True)
        pane.type("0.5")
        pane.key("Enter")
        pane.type("1")
        pane.key("Enter")
        pane.wait_for(lambda: pane.queued_input() == 6, "the keys to wait on the terminal")
        work.go()
        self.assertRestored(work, pane, pane_checks.fixture_grid(fixture))

    def test_keys_from_a_pipe(self):
        # Standard input is a pipe, standard output the terminal.
        fixture = "k05_s1"
        work, pane = self.open_run(fixture, run_line="printf '0.5\\n1\\n' | {whist}")
        self.assertRestored(work, pane, pane_checks.fixture_grid(fixture))


if __name__ == "__main__":
    e2e.take_binary_argument()
    unittest.main()
