"""What every test of whist in a tmux pane checks: the screen cell by cell
with its colours against the model's grid, and at the end of the run the
terminal restored as whist found it.

A run happens under the shell script of tmux_pane.Workspace, which records
`stty -g` before and after whist and its exit status, then prints MARK where
whist left the cursor."""

import unittest

import e2e
import fixtures
import tmux_pane
import whist_model

MARK = "MARK"
K_LINE = whist_model.COEFFICIENT_PROMPT + "? "  # K is echoed from column 51
S_LINE = whist_model.SYSTEM_PROMPT  # S is echoed from column 69
FULL_RUN = b"0.5\r1\r"
# Text in the colours a shell writes with: no colour set, no attribute.
DEFAULT_COLOURS = (tmux_pane.DEFAULT_FG, tmux_pane.DEFAULT_BG, ())
# An interactive shell, for job control: its prompt, and the command that starts it.
SHELL_PROMPT = "$ "
INTERACTIVE_SHELL = "env PS1='%s' dash -i" % SHELL_PROMPT


def expected_grid(keys, tables=None):
    """The Cells of the model's screen after `keys` and then an end other
    than that of the input (a break, a signal), on the example tables unless
    other `tables` are given."""
    tables = fixtures.example_tables() if tables is None else tables
    return tmux_pane.model_grid(whist_model.Run(keys, tables, then_break=True).screen)


def fixture_grid(fixture):
    return tmux_pane.model_grid(fixtures.model_run(fixture).screen)


def lowest_text_row(grid):
    return max((r + 1 for r, row in enumerate(grid) if any(c.char != " " for c in row)), default=0)


def in_default_colours(text):
    return [tmux_pane.Cell(ch, *DEFAULT_COLOURS) for ch in text]


def grid_problems(cells, grid, skip=()):
    """Where the pane's cells differ from the model's grid, leaving out the
    (row, column) places in `skip`. A blank shows only its background, so
    its foreground does not count; nor does the background of a blank that
    tmux does not report (after a row's last written cell)."""
    problems = []
    for r, row in enumerate(grid):
        for c, want in enumerate(row):
            if (r + 1, c + 1) in skip:
                continue
            got = cells[r][c] if r < len(cells) and c < len(cells[r]) else None
            where = "row %d col %d" % (r + 1, c + 1)
            if got is None:
                problems.append(where + ": not shown")
            elif got.char != want.char:
                problems.append("%s: %r, expected %r" % (where, got.char, want.char))
            elif (got.bg is not None and got.bg != want.bg) or got.reverse:
                problems.append("%s %r: background %s %s, expected %s"
                                % (where, want.char, got.bg, got.flags, want.bg))
            elif want.char != " " and (got.fg, got.flags) != (want.fg, want.flags):
                problems.append("%s %r: colour %s %s, expected %s %s"
                                % (where, want.char, got.fg, got.flags, want.fg, want.flags))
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


def type_k(pane, k):
    pane.type(k)
    pane.wait_for_text(1, K_LINE + k)


def type_editing_keys(pane):
    """Types at the K prompt, each key once the echo of the one before it
    shows: characters, Backspace, Ctrl+H, Left arrow, Esc, and keys that
    change nothing. The entry ends as "0.25", K = 0.25."""
    steps = [
        (lambda: pane.type("123"), "123"),
        (lambda: pane.key("BSpace"), "12"),
        (lambda: pane.type("9"), "129"),
        (lambda: pane.key("C-h"), "12"),
        (lambda: pane.key("Left"), "1"),
        (lambda: pane.type("0.5"), "10.5"),
        (lambda: pane.key("Escape"), ""),
        (lambda: pane.type("0.2"), "0.2"),
        # Keys without a character and Tab do nothing: the next key's echo
        # comes right after "0.2".
        (lambda: pane.key("Right", "Up", "Home", "End", "DC", "F1", "F5", "Tab", "IC"), "0.2"),
        # Cyrillic letters are typed and erased like any other character.
        (lambda: pane.type("ДЖ"), "0.2ДЖ"),
        (lambda: pane.key("BSpace"), "0.2Д"),
        (lambda: pane.key("BSpace"), "0.2"),
        (lambda: pane.type("5"), "0.25"),
    ]
    for act, echo in steps:
        act()
        pane.wait_for(lambda: pane.row(1) == (K_LINE + echo).rstrip(" "), "the echo %r" % echo)


def answer_k(pane, k):
    """Types K and Enter; returns once the system prompt shows."""
    type_k(pane, k)
    pane.type("\r")
    pane.wait_for_text(2, S_LINE.rstrip(" "))


class PaneTest(unittest.TestCase):
    maxDiff = None

    def open_run(self, fixture=None, run_line="{whist}", wait_for_go=False, after_run=(),
                 interactive=False, prepare=None, binary=None):
        """A workspace with the tables of `fixture` (the example tables
        without one) and a pane; both go at the end of the test, whatever
        happens. `prepare(work)` may change the workspace before the run.
        The pane runs the script around whist (or `binary`) at once, or once
        the file "go" exists (`wait_for_go`); with `interactive` it runs an
        interactive shell in which the test starts the script."""
        work = tmux_pane.open_workspace(self, binary or e2e.BINARY)
        if fixture is None:
            work.stage_tables(fixtures.example_tables())
        else:
            work.stage_fixture(fixture)
        if prepare is not None:
            prepare(work)
        command = work.write_script(run_line, MARK, wait_for_go, stay=not interactive,
                                    after_run=after_run)
        pane = tmux_pane.open_pane(self, work, INTERACTIVE_SHELL if interactive else command)
        return work, pane

    def start(self, work, pane):
        """Lets the script start whist and waits for the first prompt."""
        work.go()
        self.wait_for_k_prompt(pane)

    @staticmethod
    def wait_for_k_prompt(pane):
        pane.wait_for_text(1, K_LINE.rstrip(" "))

    def shown_cells(self, pane):
        """The pane's cells as the model's grid is held to them."""
        return pane.cells()

    def assertCells(self, pane, grid, what="", skip=()):
        problems = grid_problems(self.shown_cells(pane), grid, skip)
        self.assertEqual(problems[:20], [], "%s: %d cells differ; screen:\n%s"
                         % (what, len(problems), pane.text()))

    def assertDefaultColours(self, pane, row, what):
        """Every character of the pane's `row` is in the default colours."""
        cells = pane.cells()[row - 1]
        self.assertEqual({(c.fg, c.bg, c.flags) for c in cells if c.char != " "},
                         {DEFAULT_COLOURS}, "%s: row %d is not in the default colours:\n%s"
                         % (what, row, pane.text()))

    def assertRestored(self, work, pane, grid, status=0, what="", shell_report=False,
                        prompt="", words=None, added=()):
        """The run ended with `status`, showed `grid`, and gave the terminal
        back as it found it: the settings of before, the cursor visible, the
        attributes reset, so that the shell's mark stands in the default
        colours on the row below the program's output, with the cursor after
        it; the tables are as before and no file but those `added` is left
        behind. With
        `shell_report` the shell tells of the signal that ended whist on one
        row before the mark; after an error stop whist's `words` stand there
        (one row for each of their lines);
        an interactive shell writes its `prompt` after the mark."""
        rc = pane.wait_for_end()
        self.assertEqual(rc, str(status), what + ": exit status")
        self.assertTrue(work.file("before"), what + ": no terminal settings recorded")
        self.assertEqual(work.file("after"), work.file("before"), what + ": stty -g changed")
        below = lowest_text_row(grid) + 1
        word_lines = words.split("\n") if words else []
        shell_rows = [below + i for i in range(max(len(word_lines), 1))] \
            if shell_report or words else []
        for row in shell_rows:
            self.assertNotEqual(pane.row(row), "", what + ": no word from the shell")
            self.assertDefaultColours(pane, row, what)
        for row, line in enumerate(word_lines, start=below):
            self.assertEqual(pane.row(row), line, what + ": the words of the error stop")
        mark_row = below + len(shell_rows)
        shown = MARK + prompt
        self.assertEqual(pane.cells()[mark_row - 1][:len(shown)], in_default_colours(shown),
                         "%s: the mark is not on row %d in the default colours:\n%s"
                         % (what, mark_row, pane.text()))
        self.assertEqual(pane.cursor(), (True, mark_row, len(shown) + 1),
                         what + ": the cursor is hidden or not after the mark")
        skip = {(r, c) for r in shell_rows for c in range(1, 81)}
        skip |= {(mark_row, c) for c in range(1, len(shown) + 1)}
        self.assertCells(pane, grid, what, skip)
        self.assertEqual(work.snapshot(), work.tables_before, what + ": a table file changed")
        left = set(work.listing()) - set(work.listing_before) - set(work.SCRIPT_FILES) - set(added)
        self.assertEqual(sorted(left), [], what + ": files left behind")
