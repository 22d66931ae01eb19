"""Nothing lost on a small window: when a run ends and the window was too
small for some of what it wrote, the final screen follows as text below
the shell's cursor, so every written row can be read on the terminal (on
it or in its scrollback). A window that holds everything gets no such text."""

import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean

import e2e  # noqa: E402
import fixtures  # noqa: E402
import pane_checks  # noqa: E402
import tmux_pane  # noqa: E402
import whist_model  # noqa: E402
from pane_checks import K_LINE, MARK  # noqa: E402

FULL_RUN = b"0.5\r1\r"


def written_rows(keys):
    """The model's final screen as text, down to its lowest written row."""
    rows = whist_model.Run(keys, fixtures.example_tables()).screen.dump().split("\n")[:25]
    while rows and not rows[-1]:
        rows.pop()
    return rows


class SmallWindowTest(pane_checks.PaneTest):
    def run_in_window(self, columns, rows):
        """A full run in a window of `columns` x `rows`; returns every line
        the terminal holds afterwards, its scrollback first, trailing empty
        lines left out."""
        work, pane = self.open_run(wait_for_go=True)
        pane.resize(columns, rows)
        pane.wait_for(lambda: pane.size() == "%dx%d" % (columns, rows), "the window's size")
        work.go()
        pane.wait_for(lambda: pane.row(1) == K_LINE.rstrip(" ")[:columns], "the prompt")
        pane.type("0.5\r1\r")
        self.assertEqual(pane.wait_for_end(), "0")
        everything = pane.tmux("capture-pane", "-p", "-J", "-S", "-", "-t", tmux_pane.TARGET)
        lines = [line.rstrip(" ") for line in everything.split("\n")]
        while lines and not lines[-1]:
            lines.pop()
        pane.close()
        return lines

    def test_too_few_rows_or_columns(self):
        expected = written_rows(FULL_RUN)
        self.assertEqual(len(expected), 19)
        for columns, rows in ((80, 15), (80, 18), (68, 25), (50, 10)):
            window = "%dx%d" % (columns, rows)
            with self.subTest(window=window):
                lines = self.run_in_window(columns, rows)
                # The rows as text, one block, and the shell's mark after them.
                self.assertEqual(lines[-len(expected) - 1:], expected + [MARK],
                                 "%s:\n%s" % (window, "\n".join(lines)))

    def test_a_window_that_holds_everything_gets_no_text(self):
        # 69 columns hold the longest row, the system prompt and its entry.
        for columns, rows in ((80, 25), (80, 19), (69, 19)):
            window = "%dx%d" % (columns, rows)
            with self.subTest(window=window):
                # The screen once, scrolled up by a row where none was left below it.
                self.assertEqual(self.run_in_window(columns, rows), written_rows(FULL_RUN) + [MARK])


if __name__ == "__main__":
    e2e.take_binary_argument()
    unittest.main()
