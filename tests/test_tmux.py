"""whist in a real terminal emulator: tmux, one server per test on a socket
of its own, an 80 x 25 pane. The program runs under a shell that records its
exit status and the terminal settings before and after it; the screen is read
back with its colours and compared cell by cell with the model's grid."""

import os
import re
import shutil
import subprocess
import sys
import time
import unittest
import uuid

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "tools"))

import e2e  # noqa: E402
import fixtures  # noqa: E402
import whist_model  # noqa: E402

DEADLINE = 10.0  # seconds for anything the program should do at once
MARK = "#"  # printed by the shell after the run, where the program left the cursor
SGR = re.compile(r"\x1b\[([0-9;:]*)m")
OTHER_ESCAPE = re.compile(r"\x1b(\[[0-9;:?]*[A-Za-z]|\][^\x07\x1b]*(\x07|\x1b\\))")


def quoted(text):
    return "'" + text.replace("'", "'\\''") + "'"


class Cell:
    __slots__ = ("char", "fg", "bg", "bold", "reverse")

    def __init__(self, char, state):
        self.char = char
        self.fg, self.bg, self.bold, self.reverse = state

    def __repr__(self):
        return "%r fg=%s bg=%s" % (self.char, self.fg, self.bg)


def parse_capture(text):
    """Rows of Cells from `capture-pane -p -e`; the attribute state carries
    over from one line to the next, as tmux writes only the changes."""
    state = [39, 49, False, False]
    rows = []
    for line in text.split("\n")[:25]:
        cells = []
        pos = 0
        for match in SGR.finditer(line):
            for ch in _plain(line[pos:match.start()]):
                cells.append(Cell(ch, tuple(state)))
            _apply_sgr(state, match.group(1))
            pos = match.end()
        for ch in _plain(line[pos:]):
            cells.append(Cell(ch, tuple(state)))
        rows.append(cells)
    while len(rows) < 25:
        rows.append([])
    return rows


def _plain(text):
    return OTHER_ESCAPE.sub("", text)


def _apply_sgr(state, params):
    codes = [int(p) if p else 0 for p in re.split(r"[;:]", params)] if params else [0]
    i = 0
    while i < len(codes):
        c = codes[i]
        if c == 0:
            state[:] = [39, 49, False, False]
        elif c == 1:
            state[2] = True
        elif c == 22:
            state[2] = False
        elif c == 7:
            state[3] = True
        elif c == 27:
            state[3] = False
        elif 30 <= c <= 37 or 90 <= c <= 97 or c == 39:
            state[0] = c
        elif 40 <= c <= 47 or 100 <= c <= 107 or c == 49:
            state[1] = c
        elif c in (38, 48):
            colour = ("256:%d" % codes[i + 2]) if codes[i + 1:i + 2] == [5] else "rgb"
            state[0 if c == 38 else 1] = colour
            i += 2 if codes[i + 1:i + 2] == [5] else 4
        i += 1


class TmuxPane:
    """A tmux server of its own with one 80 x 25 pane that runs whist in a
    workspace once `start` is called."""

    def __init__(self, test, fixture, run_line=None):
        if shutil.which("tmux") is None:
            test.fail("tmux is not installed")
        self.socket = "whist-e2e-%d-%s" % (os.getpid(), uuid.uuid4().hex[:12])
        self.env = {k: v for k, v in os.environ.items() if not k.startswith("TMUX")}
        self.env.setdefault("TERM", "xterm")
        self.work = e2e.Workspace(prefix="whist-tmux-")
        test.addCleanup(self.close)
        self.work.stage_fixture(fixture)
        script = (
            "while [ ! -e go ]; do sleep 0.02; done\n"
            "trap : INT\n"
            "stty -g > before\n"
            "%s\n"
            "echo $? > rc\n"
            "stty -g > after\n"
            "printf '%s'\n"
            "sleep 30\n" % ((run_line or "{whist}").format(whist=quoted(e2e.BINARY)), MARK))
        with open(os.path.join(self.work.path, "run.sh"), "w") as f:
            f.write(script)
        self.tmux("new-session", "-d", "-x", "80", "-y", "25", "-s", "e2e",
                  "-c", self.work.path, "sh run.sh")
        self.tmux("set-option", "-g", "status", "off")
        size = self.display("#{pane_width}x#{pane_height}")
        test.assertEqual(size, "80x25", "the pane is not 80 x 25")

    def tmux(self, *args):
        result = subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null"] + list(args),
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                env=self.env, timeout=DEADLINE)
        if result.returncode != 0:
            raise AssertionError("tmux %s: %s" % (" ".join(args), result.stderr.decode()))
        return result.stdout.decode("utf-8")

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=DEADLINE)
        socket_dir = os.path.join(self.env.get("TMUX_TMPDIR", "/tmp"), "tmux-%d" % os.getuid())
        try:
            os.unlink(os.path.join(socket_dir, self.socket))
        except OSError:
            pass
        self.work.close()

    def start(self, wait_for_prompt=True):
        open(os.path.join(self.work.path, "go"), "w").close()
        if wait_for_prompt:
            self.wait_for(lambda: whist_model.P1.strip() in self.capture_text(),
                          "the first prompt")

    def display(self, fmt):
        return self.tmux("display-message", "-p", "-t", "e2e", fmt).strip()

    def type(self, text):
        self.tmux("send-keys", "-t", "e2e", "-l", text)

    def key(self, *names):
        self.tmux("send-keys", "-t", "e2e", *names)

    def capture_text(self):
        return self.tmux("capture-pane", "-p", "-t", "e2e")

    def capture_cells(self):
        return parse_capture(self.tmux("capture-pane", "-p", "-e", "-t", "e2e"))

    def row_text(self, row):
        lines = self.capture_text().split("\n")
        return lines[row - 1].rstrip(" ") if row <= len(lines) else ""

    def cursor(self):
        """(visible, row, column), 1-based."""
        flag, x, y = self.display("#{cursor_flag} #{cursor_x} #{cursor_y}").split()
        return flag == "1", int(y) + 1, int(x) + 1

    def wait_for(self, condition, what):
        deadline = time.monotonic() + DEADLINE
        while time.monotonic() < deadline:
            if condition():
                return
            time.sleep(0.03)
        raise AssertionError("timed out waiting for %s; screen:\n%s" % (what, self.capture_text()))

    def file(self, name):
        path = os.path.join(self.work.path, name)
        if not os.path.exists(path):
            return None
        with open(path) as f:
            return f.read()

    def wait_for_end(self):
        self.wait_for(lambda: (self.file("after") or "").endswith("\n"), "the end of the run")
        self.wait_for(lambda: MARK in self.capture_text(), "the shell after the run")
        return self.file("rc").strip()


def model_cells(fixture):
    """(character, fg SGR, bg SGR) of every cell, from the model."""
    run = fixtures.model_run(fixture)
    grid = []
    for chars, attrs in zip(run.screen.chars, run.screen.attrs):
        text = bytes(chars).decode("cp866")
        grid.append([(ch,) + whist_model.ansi_colours(a) for ch, a in zip(text, attrs)])
    return run, grid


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

    def assertCellsMatch(self, pane, fixture):
        run, expected = model_cells(fixture)
        cells = pane.capture_cells()
        problems = []
        for r in range(25):
            for c in range(80):
                ch, fg, bg = expected[r][c]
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
                         % (len(problems), pane.capture_text()))
        return run

    def assertTerminalGivenBack(self, pane, rc, expected_text):
        """Status 0, the stty settings of before, a visible cursor on column 1
        below the lowest row with text, and the attributes reset: the shell's
        mark after the run stands there in the default colours."""
        self.assertEqual(rc, "0")
        self.assertEqual(pane.file("before"), pane.file("after"), "stty settings changed")
        row = lowest_text_row(expected_text) + 1
        visible, cursor_row, cursor_col = pane.cursor()
        self.assertTrue(visible, "cursor hidden after the run")
        self.assertEqual((cursor_row, cursor_col), (row, 2), "the mark is not at column 1 "
                         "of row %d:\n%s" % (row, pane.capture_text()))
        mark = pane.capture_cells()[row - 1][0]
        self.assertEqual((mark.char, mark.fg, mark.bg, mark.bold, mark.reverse),
                         (MARK, 39, 49, False, False), "attributes not reset")

    def test_full_run_cell_by_cell(self):
        fixture = "k05_s1"
        pane = TmuxPane(self, fixture)
        pane.start()
        self.assertEqual(pane.display("#{alternate_on}"), "0", "drawn on the alternate screen")
        self.assertEqual(pane.cursor(), (True, 1, 51), "cursor at the K entry")
        pane.type("0.5")
        pane.key("Enter")
        pane.wait_for(lambda: whist_model.P2.strip() in pane.capture_text(), "the second prompt")
        self.assertEqual(pane.cursor(), (True, 2, 69), "cursor at the S entry")
        pane.type("1")
        pane.key("Enter")
        rc = pane.wait_for_end()
        self.assertCellsMatch(pane, fixture)
        self.assertTerminalGivenBack(pane, rc, fixtures.read_expected(fixture))
        self.assertEqual(without_mark(pane.capture_text()),
                         fixtures.read_expected(fixture).rstrip("\n") + "\n")

    def test_error_report_in_light_grey(self):
        fixture = "missing_r3"
        pane = TmuxPane(self, fixture)
        pane.start()
        pane.type("0.5")
        pane.key("Enter")
        pane.type("1")
        pane.key("Enter")
        rc = pane.wait_for_end()
        self.assertCellsMatch(pane, fixture)
        self.assertTerminalGivenBack(pane, rc, fixtures.read_expected(fixture))

    def test_editing_keys(self):
        pane = TmuxPane(self, "k05_s1")
        pane.start()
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
            pane.wait_for(lambda: pane.row_text(1) == (prompt + echo).rstrip(" "),
                          "the echo %r" % echo)
        time.sleep(0.2)  # a late reaction to the ignored keys would show now
        self.assertEqual(pane.row_text(1), prompt + "0.25")
        self.assertEqual(pane.cursor(), (True, 1, 51 + 4))
        pane.key("Enter")
        pane.type("1")
        pane.key("Enter")
        rc = pane.wait_for_end()
        self.assertEqual(rc, "0")
        # K = 0.25 in row 1 of both tables.
        run = whist_model.Run(b"0.25\n1\n", fixtures.read_tables("k05_s1"))
        self.assertEqual(without_mark(pane.capture_text()), run.screen.dump().rstrip("\n") + "\n")

    def test_keys_typed_before_the_start(self):
        # The terminal holds the keys until the program reads them; none may
        # be lost when it switches the terminal to raw mode.
        fixture = "k05_s1"
        pane = TmuxPane(self, fixture)
        pane.type("0.5")
        pane.key("Enter")
        pane.type("1")
        pane.key("Enter")
        time.sleep(0.1)
        pane.start(wait_for_prompt=False)
        rc = pane.wait_for_end()
        self.assertCellsMatch(pane, fixture)
        self.assertTerminalGivenBack(pane, rc, fixtures.read_expected(fixture))

    def test_keys_from_a_pipe(self):
        # Standard input is a pipe, standard output the terminal.
        fixture = "k05_s1"
        pane = TmuxPane(self, fixture, run_line="printf '0.5\\n1\\n' | {whist}")
        pane.start(wait_for_prompt=False)
        rc = pane.wait_for_end()
        self.assertCellsMatch(pane, fixture)
        self.assertTerminalGivenBack(pane, rc, fixtures.read_expected(fixture))

    def test_break_at_the_k_prompt(self):
        pane = TmuxPane(self, "k05_s1")
        pane.start()
        pane.type("0.7")
        pane.wait_for(lambda: pane.row_text(1).endswith("? 0.7"), "the echo of 0.7")
        pane.key("C-c")
        rc = pane.wait_for_end()
        expected = whist_model.P1 + "? 0.7"
        self.assertEqual(without_mark(pane.capture_text()), expected + "\n")
        cells = pane.capture_cells()
        for c, cell in enumerate(cells[0][:len(expected)]):
            if cell.char != " ":
                self.assertEqual((cell.fg, cell.bg), (93, 40), "row 1 col %d" % (c + 1))
        self.assertTerminalGivenBack(pane, rc, expected)

    def test_break_at_the_s_prompt(self):
        pane = TmuxPane(self, "k05_s1")
        pane.start()
        pane.type("0.5")
        pane.key("Enter")
        pane.type("12")
        pane.wait_for(lambda: pane.row_text(2).endswith(") 12"), "the echo of 12")
        pane.key("C-c")
        rc = pane.wait_for_end()
        text = without_mark(pane.capture_text())
        self.assertEqual(text, whist_model.P1 + "? 0.5\n" + whist_model.P2 + "12\n")
        self.assertTerminalGivenBack(pane, rc, text)


if __name__ == "__main__":
    e2e.take_binary_argument()
    unittest.main()
