"""Nothing lost on a small window: when a run ends and the window was too
small for some of what it wrote, the final screen follows as text below
the shell's cursor, so every written row can be read on the terminal (on
it or in its scrollback). A window of 80 x 25 gets no such text."""

import os
import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "tools"))

import e2e  # noqa: E402
import tmux_pane  # noqa: E402
import whist_model  # noqa: E402

MARK = "MARK"
K_LINE = whist_model.P1 + "? "
FULL_RUN = b"0.5\n1\n"


def example_tables():
    tables = {}
    for name in whist_model.TABLE_NAMES:
        with open(os.path.join(tmux_pane.EXAMPLES, name), "rb") as f:
            tables[name] = f.read()
    return tables


def written_rows(keys):
    """The model's final screen as text, down to its lowest written row."""
    rows = whist_model.Run(keys, example_tables()).screen.dump().split("\n")[:25]
    while rows and not rows[-1]:
        rows.pop()
    return rows


class SmallWindowTest(unittest.TestCase):
    maxDiff = None

    def run_in_window(self, columns, rows, keys=FULL_RUN):
        """A full run in a window of `columns` x `rows`; returns every line
        the terminal holds afterwards, its scrollback first, and the pane."""
        work = tmux_pane.open_workspace(self, e2e.BINARY)
        work.stage_examples()
        pane = tmux_pane.open_pane(self, work, work.write_script("{whist}", MARK))
        pane.resize(columns, rows)
        pane.wait_for(lambda: pane.size() == "%dx%d" % (columns, rows), "the window's size")
        work.go()
        pane.wait_for(lambda: pane.text().startswith(K_LINE.rstrip(" ")[:columns]), "the prompt")
        k, s = keys.decode().split("\n")[:2]
        pane.type(k + "\r" + s + "\r")
        self.assertEqual(pane.wait_for_end(), "0")
        everything = pane.tmux("capture-pane", "-p", "-J", "-S", "-", "-t", tmux_pane.TARGET)
        return [line.rstrip(" ") for line in everything.split("\n")], pane

    def assertRowsFollowedByMark(self, lines, expected):
        """`expected` stands as one block of lines, and the mark right after it."""
        for start in range(len(lines)):
            if lines[start:start + len(expected)] == expected:
                self.assertEqual(lines[start + len(expected)], MARK, "\n".join(lines))
                return
        self.fail("the %d written rows are not on the terminal:\n%s"
                  % (len(expected), "\n".join(lines)))

    def test_too_few_rows_or_columns(self):
        expected = written_rows(FULL_RUN)
        self.assertEqual(len(expected), 19)
        for columns, rows in ((80, 15), (80, 18), (68, 25), (50, 10)):
            with self.subTest(window="%dx%d" % (columns, rows)):
                lines, pane = self.run_in_window(columns, rows)
                self.assertRowsFollowedByMark(lines, expected)
                pane.close()

    def test_a_window_that_holds_everything_gets_no_text(self):
        for columns, rows in ((80, 25), (80, 19), (69, 19)):
            with self.subTest(window="%dx%d" % (columns, rows)):
                lines, pane = self.run_in_window(columns, rows)
                while lines and not lines[-1]:
                    lines.pop()
                # The screen once, scrolled up by a row where no row was left below it.
                self.assertEqual(lines, written_rows(FULL_RUN) + [MARK])
                pane.close()


if __name__ == "__main__":
    e2e.take_binary_argument()
    unittest.main()
