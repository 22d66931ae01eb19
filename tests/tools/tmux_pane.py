"""Runs of whist in a real terminal: a tmux server on a socket of its own
with one pane of 80 x 25, started with no configuration file, and a
workspace of its own holding the tables and a copy of the binary (so that
its path names this run's processes alone).

Whist runs under a shell script that records `stty -g` before and after it
and its exit status, then prints a mark where whist left the cursor.

The pane's screen is read back cell by cell with its colours: a Cell is
(character, foreground SGR, background SGR, other SGR flags). The checks
made on what a pane shows are in pane_checks.py."""

import array
import collections
import contextlib
import fcntl
import os
import re
import shutil
import signal
import subprocess
import termios
import time
import uuid

import e2e
import process_wait
import whist_model

DEADLINE = 10.0  # seconds for anything that should happen at once
POLL = 0.02
TARGET = "w"  # the name the pane goes by in the tmux commands

DEFAULT_FG, DEFAULT_BG = 39, 49
SGR = re.compile(r"\x1b\[([0-9;:]*)m")
OTHER_ESCAPE = re.compile(r"\x1b(\[[0-9;:?]*[A-Za-z]|\][^\x07\x1b]*(\x07|\x1b\\)|[()][0-9A-Za-z])")
# SGR codes that switch a flag off, with the flags they switch off.
FLAG_OFF = {22: (1, 2), 23: (3,), 24: (4,), 25: (5,), 27: (7,), 28: (8,), 29: (9,)}


def quoted(text):
    """`text` as one word for the shell."""
    return "'" + text.replace("'", "'\\''") + "'"


def settle(condition, deadline):
    """Polls until `condition` holds or the time is up; the caller then
    asserts what it finds, with the full difference in its message."""
    end = time.monotonic() + deadline
    while not condition() and time.monotonic() < end:
        time.sleep(POLL)


def wait_until(condition, what, describe=lambda: "", deadline=DEADLINE):
    end = time.monotonic() + deadline
    while True:
        if condition():
            return
        if time.monotonic() > end:
            raise AssertionError("timed out waiting for %s%s" % (what, describe()))
        time.sleep(POLL)


class Workspace(e2e.Workspace):
    """A workspace for one run in a pane, with a copy of whist of its own."""

    def __init__(self, binary):
        super().__init__(prefix="whist-tmux-")
        self.binary = os.path.join(self.path, "whist")
        shutil.copy2(binary, self.binary)
        self.mark = None
        self.tables_before = self.listing_before = None

    def file(self, name):
        """The text of a file of the workspace, or None while there is none."""
        try:
            with open(os.path.join(self.path, name)) as f:
                return f.read()
        except FileNotFoundError:
            return None

    # The files that the script around a run writes.
    SCRIPT_FILES = ("go", "before", "rc", "after", "leftover")

    def write_script(self, run_line, mark, wait_for_go=True, stay=True, after_run=()):
        """Writes the shell lines around one run: `run_line`, in which
        {whist} stands for the binary, runs once the file "go" exists (with
        `wait_for_go`); the lines `after_run` follow the record of the
        settings after it; then `mark` is printed and, with `stay`, the
        shell waits so that the screen stays. Records the tables as they are
        before the run. Returns the pane's command."""
        self.mark = mark
        lines = ["ulimit -c 0", "trap : INT"]
        if wait_for_go:
            lines.append("while [ ! -e go ]; do sleep 0.01; done")
        lines += ["stty -g > before", run_line.format(whist=quoted(self.binary)),
                  "echo $? > rc", "stty -g > after"]
        lines += list(after_run) + ["printf %s " + quoted(mark)]
        if stay:
            lines.append("sleep 30")
        self.write("run.sh", ("\n".join(lines) + "\n").encode())
        self.tables_before = self.snapshot()
        self.listing_before = self.listing()
        return "sh run.sh"

    def go(self):
        self.write("go", b"")

    def whist_pids(self):
        """The processes running this workspace's copy of whist."""
        pids = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open("/proc/%s/cmdline" % entry, "rb") as f:
                    argv0 = f.read().split(b"\0")[0]
            except OSError:
                continue
            if argv0.decode(errors="replace") == self.binary:
                pids.append(int(entry))
        return pids

    @staticmethod
    def process_state(pid):
        """The state letter of a process (R, S, T, ...), or None once it is gone."""
        try:
            with open("/proc/%d/stat" % pid) as f:
                return f.read().rsplit(")", 1)[1].split()[0]
        except (OSError, IndexError):
            return None

    @staticmethod
    def parent_pid(pid):
        with open("/proc/%d/stat" % pid) as f:
            return int(f.read().rsplit(")", 1)[1].split()[1])

    @staticmethod
    def ignored_signals(pid):
        """The signals a process ignores."""
        with open("/proc/%d/status" % pid) as f:
            mask = int(next(line for line in f if line.startswith("SigIgn:")).split()[1], 16)
        return {n for n in range(1, 65) if mask >> (n - 1) & 1}


def open_workspace(test, binary):
    """A workspace that goes at the end of the test, whatever happens."""
    work = Workspace(binary)
    test.addCleanup(work.close)
    return work


def open_pane(test, work, command):
    """An 80 x 25 pane running `command` in `work`; it goes at the end of
    the test, whatever happens."""
    if shutil.which("tmux") is None:
        test.fail("tmux is not installed")
    pane = Pane(work, command)
    test.addCleanup(pane.close)
    test.assertEqual(pane.size(), "80x25", "the pane is not 80 x 25")
    return pane


class Pane:
    """A tmux server of its own whose one pane runs `command` in the
    workspace. close() ends the server and with it everything in the pane,
    also when the pane could not be set up."""

    def __init__(self, work, command):
        self.work = work
        self.socket = "whist-tmux-%d-%s" % (os.getpid(), uuid.uuid4().hex[:12])
        self.env = {k: v for k, v in os.environ.items() if not k.startswith("TMUX")}
        self.env.setdefault("TERM", "xterm")
        try:
            self.tmux("new-session", "-d", "-x", "80", "-y", "25", "-s", TARGET,
                      "-c", work.path, command)
            self.tmux("set-option", "-g", "status", "off")
        except BaseException:
            self.close()
            raise

    def tmux(self, *args):
        result = subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null"] + list(args),
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=self.env,
                                timeout=DEADLINE)
        if result.returncode != 0:
            raise AssertionError("tmux %s: %s" % (" ".join(args), result.stderr.decode()))
        return result.stdout.decode("utf-8", errors="replace")

    def close(self):
        try:
            subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null", "kill-server"],
                           env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           timeout=DEADLINE)
        except subprocess.TimeoutExpired:
            pass
        socket_dir = os.path.join(self.env.get("TMUX_TMPDIR", "/tmp"), "tmux-%d" % os.getuid())
        try:
            os.unlink(os.path.join(socket_dir, self.socket))
        except OSError:
            pass
        # A whist that outlived its terminal is this run's own process.
        for pid in self.work.whist_pids():
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass

    def display(self, fmt):
        return self.tmux("display-message", "-p", "-t", TARGET, fmt).strip()

    def size(self):
        return self.display("#{pane_width}x#{pane_height}")

    def resize(self, columns, rows):
        self.tmux("resize-window", "-t", TARGET, "-x", str(columns), "-y", str(rows))

    def tty_settings(self):
        """The settings of the pane's terminal, as `stty -g` gives them."""
        with self._terminal() as fd:
            result = subprocess.run(["stty", "-g"], stdin=fd, stdout=subprocess.PIPE,
                                    stderr=subprocess.PIPE, timeout=DEADLINE)
        if result.returncode != 0:
            raise AssertionError("stty: " + result.stderr.decode())
        return result.stdout.decode()

    def wait_for_settings(self, settings, clock):
        """Until the pane's terminal has the settings `settings` (as `stty -g`
        writes them) again; the seconds of `clock`
        (process_wait.AnswerClock) then."""
        flags = [int(field, 16) for field in settings.split(":")[:4]]
        with self._terminal() as fd:
            wait_until(lambda: termios.tcgetattr(fd)[:4] == flags,
                       "the terminal's settings %s" % settings)
            return clock.seconds()

    def queued_input(self):
        """How many bytes wait on the pane's terminal for a reader."""
        with self._terminal() as fd:
            count = array.array("i", [0])
            fcntl.ioctl(fd, termios.FIONREAD, count)
            return count[0]

    @contextlib.contextmanager
    def _terminal(self):
        """The pane's terminal, opened so that it never becomes the
        controlling terminal of the test."""
        fd = os.open(self.display("#{pane_tty}"), os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
        try:
            yield fd
        finally:
            os.close(fd)

    def type(self, text):
        self.tmux("send-keys", "-t", TARGET, "-l", text)

    def key(self, *names):
        self.tmux("send-keys", "-t", TARGET, *names)

    def text(self):
        return self.tmux("capture-pane", "-p", "-t", TARGET)

    def rows(self):
        """The pane's rows as text, trailing blanks removed."""
        return [line.rstrip(" ") for line in self.text().split("\n")]

    def row(self, number):
        rows = self.rows()
        return rows[number - 1] if number <= len(rows) else ""

    def cells(self):
        """Every cell of the pane, row by row."""
        width, height = (int(n) for n in self.size().split("x"))
        return parse_capture(self.tmux("capture-pane", "-p", "-e", "-N", "-t", TARGET),
                             width, height)

    def cursor(self):
        """(visible, row, column), 1-based."""
        flag, x, y = self.display("#{cursor_flag} #{cursor_x} #{cursor_y}").split()
        return flag == "1", int(y) + 1, int(x) + 1

    def picture(self):
        """Everything the pane shows: its cells and its cursor."""
        return self.cells(), self.cursor()

    def wait_for(self, condition, what, deadline=DEADLINE):
        wait_until(condition, what, lambda: "; screen:\n" + self.text(), deadline)

    def wait_for_text(self, row, text):
        self.wait_for(lambda: self.row(row) == text, "row %d to read %r" % (row, text))

    def wait_for_end(self):
        """The exit status as the shell reported it, once the run is over and
        the shell has printed its mark."""
        wait_until(lambda: (self.work.file("after") or "").endswith("\n"), "the end of the run",
                   lambda: self.where_the_run_is() + "; screen:\n" + self.text())
        self.wait_for(lambda: self.work.mark in self.text(), "the shell's mark after the run")
        return self.work.file("rc").strip()

    def where_the_run_is(self):
        """For a run that did not end: each whist process with its state and
        the kernel function it sleeps in, and what the shell has recorded."""
        processes = ["whist %d: state %s in %r" % (pid, self.work.process_state(pid),
                                                   process_wait.kernel_wait(pid))
                     for pid in self.work.whist_pids()]
        return "; %s; rc %r, after %r" % (", ".join(processes) or "no whist process",
                                          self.work.file("rc"), self.work.file("after"))

    def whist_pid(self):
        found = []
        self.wait_for(lambda: found.extend(self.work.whist_pids()) or found, "the whist process")
        return found[0]


class Cell(collections.namedtuple("Cell", "char fg bg flags")):
    """One cell: its character, foreground and background as SGR codes (an
    indexed or direct colour as the tuple of its parameters), and the SGR
    codes of its other attributes, sorted."""
    __slots__ = ()

    @property
    def bold(self):
        return 1 in self.flags

    @property
    def reverse(self):
        return 7 in self.flags


# A cell that tmux does not report: it leaves out the cells after the last
# one written on a row, also those that an erase left in its background.
UNREPORTED = (" ", None, None, ())


def parse_capture(text, width, height):
    """Rows of Cells from `capture-pane -p -e -N`; tmux writes only the
    changes of attributes, so the state carries over from cell to cell. The
    cells it leaves out are UNREPORTED: a blank whose colours are not told."""
    state = [DEFAULT_FG, DEFAULT_BG, set()]
    rows = []
    for line in text.split("\n")[:height]:
        cells = []
        pos = 0
        for match in SGR.finditer(line):
            cells += [cell_of(ch, state) for ch in OTHER_ESCAPE.sub("", line[pos:match.start()])]
            apply_sgr(state, match.group(1))
            pos = match.end()
        cells += [cell_of(ch, state) for ch in OTHER_ESCAPE.sub("", line[pos:])]
        rows.append((cells + [Cell(*UNREPORTED)] * width)[:width])
    while len(rows) < height:
        rows.append([Cell(*UNREPORTED)] * width)
    return rows


def model_grid(screen):
    """The Cells the model's `screen` should show: the colours as SGR codes,
    a blinking attribute as the flag 5."""
    grid = []
    for chars, attrs in zip(screen.chars, screen.attrs):
        text = bytes(chars).decode("cp866")
        grid.append([Cell(ch, *whist_model.ansi_colours(a), (5,) if a & 0x80 else ())
                     for ch, a in zip(text, attrs)])
    return grid


def cell_of(ch, state):
    return Cell(ch, state[0], state[1], tuple(sorted(state[2])))


def apply_sgr(state, params):
    codes = [int(p) if p else 0 for p in re.split(r"[;:]", params)] if params else [0]
    i = 0
    while i < len(codes):
        c = codes[i]
        if c == 0:
            state[:] = [DEFAULT_FG, DEFAULT_BG, set()]
        elif c in FLAG_OFF:
            state[2].difference_update(FLAG_OFF[c])
        elif 1 <= c <= 9:
            state[2].add(c)
        elif 30 <= c <= 37 or 90 <= c <= 97 or c == 39:
            state[0] = c
        elif 40 <= c <= 47 or 100 <= c <= 107 or c == 49:
            state[1] = c
        elif c in (38, 48):
            indexed = codes[i + 1:i + 2] == [5]
            value = tuple(codes[i + 1:i + (3 if indexed else 5)])
            state[0 if c == 38 else 1] = value
            i += 2 if indexed else 4
        i += 1
