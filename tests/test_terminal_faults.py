"""How whist leaves a real terminal on every way a run can end or be
disturbed: a normal end, an error stop, the break key, the signals that end
it, a stop and continue under job control, a resize, and a thousand keys
typed ahead.

Each run happens in a tmux pane of 80 x 25 of its own, under a shell that
records `stty -g` before and after whist and its exit status, and prints a
mark where whist left the cursor. Afterwards the terminal must be as it was:
the same settings, the cursor visible, the attributes reset (the mark shows
in the default colours), the mark on the row below the program's output, and
the table files untouched."""

import os
import signal
import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "tools"))

import e2e  # noqa: E402
import tmux_pane  # noqa: E402
import whist_model  # noqa: E402

MARK = "MARK"  # printed by the shell right after the run
K_LINE = whist_model.P1 + "? "  # K is echoed from column 51
S_LINE = whist_model.P2  # S is echoed from column 69
FULL_RUN = b"0.5\r1\r"


def example_tables(omit=()):
    tables = {}
    for name in whist_model.TABLE_NAMES:
        if name not in omit:
            with open(os.path.join(tmux_pane.EXAMPLES, name), "rb") as f:
                tables[name] = f.read()
    return tables


def expected_grid(keys, omit=()):
    """The Cells of the model's screen after `keys`."""
    return tmux_pane.model_grid(whist_model.Run(keys, example_tables(omit)).screen)


def lowest_text_row(grid):
    return max((r + 1 for r, row in enumerate(grid) if any(c[0] != " " for c in row)), default=0)


def grid_problems(cells, grid, skip=()):
    """Where the pane's cells differ from the model's grid. A blank shows
    only its background, so its foreground does not count."""
    problems = []
    for r, row in enumerate(grid):
        for c, (ch, fg, bg, flags) in enumerate(row):
            if (r + 1, c + 1) in skip:
                continue
            got = cells[r][c] if r < len(cells) and c < len(cells[r]) else None
            if got is None:
                problems.append("row %d col %d: not shown" % (r + 1, c + 1))
            elif got[0] != ch:
                problems.append("row %d col %d: %r, expected %r" % (r + 1, c + 1, got[0], ch))
            elif got[2] != bg or 7 in got[3]:
                problems.append("row %d col %d %r: background %s %s, expected %s"
                                % (r + 1, c + 1, ch, got[2], got[3], bg))
            elif ch != " " and (got[1], got[3]) != (fg, flags):
                problems.append("row %d col %d %r: colour %s %s, expected %s %s"
                                % (r + 1, c + 1, ch, got[1], got[3], fg, flags))
    return problems


def picture_problems(got, expected):
    """Where two pictures of the pane (cells and cursor) differ."""
    (cells, cursor), (want_cells, want_cursor) = got, expected
    problems = [] if cursor == want_cursor else ["cursor %s, expected %s" % (cursor, want_cursor)]
    for r, (row, want_row) in enumerate(zip(cells, want_cells)):
        for c, (cell, want) in enumerate(zip(row, want_row)):
            if cell != want:
                problems.append("row %d col %d: %s, expected %s" % (r + 1, c + 1, cell, want))
    if len(cells) != len(want_cells):
        problems.append("%d rows, expected %d" % (len(cells), len(want_cells)))
    return problems


def cropped(picture, columns, rows):
    cells, _ = picture
    return [row[:columns] for row in cells[:rows]]


# The steps of each run that ends in the plain shell wrapper.

def answer(k, s):
    def steps(pane):
        type_k(pane, k)
        pane.type("\r")
        pane.wait_for_text(2, S_LINE.rstrip(" "))
        pane.type(s + "\r")
    return steps


def type_k(pane, k):
    pane.type(k)
    pane.wait_for_text(1, K_LINE + k)


def break_at_k(pane):
    # The terminal drops unread keys with the interrupt: the echo shows
    # that whist has taken them.
    type_k(pane, "0.7")
    pane.key("C-c")


def break_at_s(pane):
    type_k(pane, "0.5")
    pane.type("\r")
    pane.wait_for_text(2, S_LINE.rstrip(" "))
    pane.type("12")
    pane.wait_for_text(2, S_LINE + "12")
    pane.key("C-c")


def signal_at_k(number):
    def steps(pane):
        type_k(pane, "0.7")
        os.kill(pane.whist_pid(), number)
    return steps


class TerminalFaultTest(unittest.TestCase):
    maxDiff = None

    def open_run(self, command_of, omit=()):
        """A workspace and a pane; both go at the end of the test, whatever
        happens. `command_of(work)` gives the pane's command."""
        work = tmux_pane.open_workspace(self, e2e.BINARY)
        work.stage_examples(omit)
        command = command_of(work)
        tables = work.snapshot()
        listing = work.listing()
        pane = tmux_pane.open_pane(self, work, command)
        return work, pane, (tables, listing)

    def wrapped_run(self, omit=(), wait_for_go=False):
        return self.open_run(
            lambda work: work.write_script("{whist}", MARK, wait_for_go, stay=True), omit)

    def assertGivenBack(self, work, pane, start, status, grid, what="", shell_report=False,
                        prompt=""):
        """The run ended with `status`, showed `grid`, and gave the terminal
        back as it found it; the tables are as before. With `shell_report`
        one row in the default colours stands before the mark: the shell's
        word of the signal that ended whist, or whist's words after an
        error stop; an interactive shell writes its `prompt` after it."""
        tables, listing = start
        rc = pane.wait_for_end()
        self.assertEqual(rc, status, what + ": exit status")
        self.assertTrue(work.file("before"), what + ": no terminal settings recorded")
        self.assertEqual(work.file("after"), work.file("before"), what + ": stty -g changed")
        self.assertEqual(pane.display("#{cursor_flag}"), "1", what + ": cursor hidden")
        below = lowest_text_row(grid) + 1
        cells = pane.cells()
        shell_rows = [below] if shell_report else []
        mark_row = below + len(shell_rows)
        for row in shell_rows:
            self.assertNotEqual(pane.row(row), "", what + ": no word from the shell")
            self.assertEqual({cell[1:] for cell in cells[row - 1] if cell[0] != " "},
                             {(39, 49, ())}, "%s: the shell's row %d is not in the default "
                             "colours:\n%s" % (what, row, pane.text()))
        mark = cells[mark_row - 1][:len(MARK + prompt)]
        self.assertEqual(mark, [(ch, 39, 49, ()) for ch in MARK + prompt],
                         "%s: the mark is not on row %d in the default colours:\n%s"
                         % (what, mark_row, pane.text()))
        skip = {(r, c) for r in shell_rows for c in range(1, 81)}
        skip |= {(mark_row, c) for c in range(1, len(MARK + prompt) + 1)}
        problems = grid_problems(cells, grid, skip)
        self.assertEqual(problems[:20], [], "%s: %d cells differ; screen:\n%s"
                         % (what, len(problems), pane.text()))
        self.assertEqual(work.snapshot(), tables, what + ": a table file changed")
        added = sorted(set(work.listing()) - set(listing) - {"before", "after", "rc", "go"})
        self.assertEqual(added, [], what + ": files left behind")

    def test_every_end_gives_the_terminal_back(self):
        cases = [
            # name, tables left out, steps, keys the screen shows, exit status
            ("normal end", (), answer("0.5", "1"), FULL_RUN, 0),
            ("missing table", ("R3.DAT",), answer("0.5", "1"), FULL_RUN, 53),
            ("S = 4", (), answer("0.5", "4"), b"0.5\r4\r", 54),
            ("Ctrl+C at the K prompt", (), break_at_k, b"0.7", 130),
            ("Ctrl+C at the S prompt", (), break_at_s, b"0.5\r12", 130),
            ("SIGTERM", (), signal_at_k(signal.SIGTERM), b"0.7", 128 + signal.SIGTERM),
            ("SIGHUP", (), signal_at_k(signal.SIGHUP), b"0.7", 128 + signal.SIGHUP),
            ("SIGQUIT", (), signal_at_k(signal.SIGQUIT), b"0.7", 128 + signal.SIGQUIT),
        ]
        for name, omit, steps, keys, status in cases:
            with self.subTest(name):
                work, pane, start = self.wrapped_run(omit)
                try:
                    pane.wait_for_text(1, K_LINE.rstrip(" "))
                    steps(pane)
                    # After an error stop whist's words stand where a
                    # shell reports a signal.
                    self.assertGivenBack(work, pane, start, str(status),
                                         expected_grid(keys, omit), name,
                                         shell_report=status not in (0, 130))
                finally:
                    pane.close()

    def test_stop_and_continue(self):
        # Under an interactive shell, so that the job can be stopped and fg
        # brings it back. The job is the script around whist: two processes.
        def by_the_key(pane, work):
            pane.key("C-z")

        def script_first(pane, work):
            # The order the key's signal may take: the script's shell stops
            # at once, the shell at the prompt takes the terminal back, and
            # only then does whist handle its own stop signal.
            whist = pane.whist_pid()
            os.kill(work.parent_pid(whist), signal.SIGTSTP)
            pane.wait_for(lambda: "Stopped" in pane.text(), "the shell to report the stop")
            os.kill(whist, signal.SIGTSTP)

        for name, stop in (("Ctrl+Z", by_the_key),
                           ("the script stops before whist", script_first)):
            with self.subTest(name):
                self.stop_and_continue(stop, name)

    def stop_and_continue(self, stop, what):
        def command(work):
            work.write_script("{whist}", MARK, wait_for_go=False, stay=False)
            return "env PS1='$ ' HISTFILE=/dev/null bash --norc --noprofile -i"
        work, pane, start = self.open_run(command)
        try:
            pane.wait_for_text(1, "$")
            pane.type("sh run.sh\r")
            pane.wait_for_text(1, K_LINE.rstrip(" "))
            type_k(pane, "0.")
            before = pane.picture()
            self.assertEqual(before[1], (True, 1, 53), "cursor after the typed 0.")
            self.assertEqual(grid_problems(before[0], expected_grid(b"0.")), [])
            whist = pane.whist_pid()

            stop(pane, work)
            pane.wait_for(lambda: work.process_state(whist) == "T", "whist to stop")
            pane.wait_for(lambda: "Stopped" in pane.text(), "the shell to report the stop")
            self.assertEqual(pane.display("#{cursor_flag}"), "1", what + ": cursor hidden")
            self.assertEqual(pane.row(1), K_LINE + "0.", what + ": the program's row changed")
            # What the shell writes while whist is stopped comes in the
            # default colours.
            pane.type("echo PAUSED\r")
            pane.wait_for(lambda: "PAUSED" in pane.rows(), "the shell's answer")
            paused = pane.rows().index("PAUSED")
            self.assertEqual(pane.cells()[paused][:6], [(ch, 39, 49, ()) for ch in "PAUSED"],
                             "%s: attributes not reset while stopped:\n%s" % (what, pane.text()))

            pane.type("fg\r")
            tmux_pane.settle(lambda: not picture_problems(pane.picture(), before), 3)
            self.assertEqual(picture_problems(pane.picture(), before)[:20], [],
                             "%s: after fg, whist %s; screen:\n%s"
                             % (what, work.process_state(whist), pane.text()))
            pane.type("5\r1\r")
            self.assertGivenBack(work, pane, start, "0", expected_grid(FULL_RUN),
                                 what + ", after fg", prompt="$ ")
        finally:
            pane.close()

    def test_resize_and_back(self):
        work, pane, start = self.wrapped_run()
        pane.wait_for_text(1, K_LINE.rstrip(" "))
        type_k(pane, "0.5")
        pane.type("\r")
        pane.wait_for_text(2, S_LINE.rstrip(" "))
        pane.type("1")
        pane.wait_for_text(2, S_LINE + "1")
        before = pane.picture()
        self.assertEqual(before[1], (True, 2, 70), "cursor after the typed 1")
        self.assertEqual(grid_problems(before[0], expected_grid(b"0.5\r1")), [])

        pane.resize(60, 20)
        pane.wait_for(lambda: pane.size() == "60x20", "the pane at 60 x 20")
        small = cropped(before, 60, 20)
        pane.wait_for(lambda: pane.cells() == small, "the screen clipped to 60 x 20")
        self.assertTrue(work.whist_pids(), "whist ended on the resize")

        pane.resize(80, 25)
        pane.wait_for(lambda: pane.size() == "80x25", "the pane at 80 x 25 again")
        tmux_pane.settle(lambda: not picture_problems(pane.picture(), before), 3)
        self.assertEqual(picture_problems(pane.picture(), before)[:20], [],
                         "screen:\n" + pane.text())
        pane.type("\r")
        self.assertGivenBack(work, pane, start, "0", expected_grid(FULL_RUN), "after resizing")

    def test_a_thousand_keys_typed_ahead(self):
        # Typed before whist starts. The K line fills up to its 255
        # characters ("0.5" and 252 nines), the 490 eights find it full and
        # are dropped unseen, and 252 Backspaces take the nines away again:
        # K = 0.5, then S = 1. Backspace as Ctrl+H: the terminal's own erase
        # key (^?) would be acted on by the terminal itself while the keys
        # wait in its line buffer, before whist could see them.
        keys = "0.5" + "9" * 252 + "8" * 490 + "\b" * 252 + "\r1\r"
        self.assertEqual(len(keys), 1000)
        work, pane, start = self.wrapped_run(wait_for_go=True)
        pane.type(keys)
        work.go()
        self.assertGivenBack(work, pane, start, "0", expected_grid(FULL_RUN), "typed ahead")


if __name__ == "__main__":
    e2e.take_binary_argument()
    unittest.main()
