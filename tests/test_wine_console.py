"""whist.exe in a Windows console: wine runs it in a tmux pane of 80 x 25,
where its console is the pane, with colours and key events. The runs of
test_tmux.py (a full run and an error stop cell by cell with colours, the
editing keys, keys typed ahead, keys from a pipe, the console restored)
and Ctrl+C at both prompts, checked as a person at the console sees them.
The unit tests that need a real console run here too, in a pane of their
own.

Started like every end-to-end script, with the path of whist.exe, and with
WHIST_EMULATOR naming the emulator (see tools/e2e.py); WHIST_CONSOLE_UNIT_TESTS
names the binary of the Windows host's unit tests."""

import os
import shlex
import subprocess
import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean

import e2e  # noqa: E402
import fixtures  # noqa: E402
import pane_checks  # noqa: E402
import test_tmux  # noqa: E402  (its module alone: its own tests are not collected here)
import tmux_pane  # noqa: E402
from pane_checks import K_LINE, S_LINE  # noqa: E402

STARTUP = 30.0  # seconds for the emulator to start a program in the pane
DESKTOP = None  # wine's desktop process, kept for the whole test


def setUpModule():
    """Starts wine's desktop process before any pane. A console program in
    a pane would start it otherwise, and it would inherit the pane's
    terminal: it reads keys from there too, and it goes when the pane goes,
    which leaves the consoles of later panes without keys."""
    global DESKTOP
    DESKTOP = subprocess.Popen(e2e.EMULATOR + ["explorer", "/desktop"], stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    tmux_pane.wait_until(desktop_running, "wine's desktop process", deadline=STARTUP)
    wait_for_keys_in_a_console()


def tearDownModule():
    DESKTOP.terminate()
    try:
        DESKTOP.wait(timeout=10)
    except subprocess.TimeoutExpired:
        DESKTOP.kill()
        DESKTOP.wait()


def wait_for_keys_in_a_console():
    """Until the desktop process has made its desktop, a console in a pane
    would start one of its own: a pane that takes a key shows that it is
    there. A pane that does not take one is closed, with whatever it started."""
    for _ in range(3):
        work = tmux_pane.Workspace(e2e.BINARY)
        pane = None
        try:
            work.stage_tables(fixtures.example_tables())
            pane = tmux_pane.Pane(work, emulated_line().format(whist=tmux_pane.quoted(work.binary)))
            tmux_pane.settle(lambda: pane.row(1) == K_LINE.rstrip(" "), STARTUP)
            pane.type("1")
            tmux_pane.settle(lambda: pane.row(1) == K_LINE + "1", 5.0)
            if pane.row(1) == K_LINE + "1":
                return
        finally:
            if pane:
                pane.close()
            work.close()
    raise AssertionError("no console in a pane takes keys under the emulator")


def desktop_running():
    """Whether the desktop process of this emulator's prefix is up."""
    prefix = dict(word.split("=", 1) for word in e2e.EMULATOR if "=" in word).get(
        "WINEPREFIX", os.environ.get("WINEPREFIX", ""))
    for entry in os.listdir("/proc"):
        try:
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                argv = f.read().split(b"\0")
            with open("/proc/%s/environ" % entry, "rb") as f:
                environment = f.read().split(b"\0")
        except OSError:
            continue
        if argv[0].lower().endswith(b"explorer.exe") and b"/desktop" in argv and \
                ("WINEPREFIX=" + prefix).encode() in environment:
            return True
    return False


def emulated_line():
    """The program ({whist}) under the emulator, with UTF-8 as the
    terminal's character set."""
    words = ["env", "LC_ALL=C.UTF-8"] + e2e.EMULATOR
    return " ".join(shlex.quote(word) for word in words) + " {whist}"


def as_console_colours(cell):
    """A pane cell with wine's way of writing the console's default colours
    undone: it writes the light grey foreground as the terminal's default
    foreground, and the black background as black or as the default
    background, whichever it had in force."""
    fg = 37 if cell.fg == tmux_pane.DEFAULT_FG else cell.fg
    bg = 40 if cell.bg == tmux_pane.DEFAULT_BG else cell.bg
    return tmux_pane.Cell(cell.char, fg, bg, cell.flags)


class WineConsoleTest(test_tmux.TmuxTest):
    """The runs of the terminal tests, whist.exe under wine in place of
    whist, and what is the console's own."""

    def shown_cells(self, pane):
        return [[as_console_colours(cell) for cell in row] for row in pane.cells()]

    def open_run(self, fixture=None, run_line="{whist}", **options):
        return super().open_run(fixture, run_line=run_line.replace("{whist}", emulated_line()),
                                **options)

    def start(self, work, pane):
        """Lets the script start whist.exe and waits for the first prompt,
        with the cursor after it: wine draws the text and places the cursor
        one after the other."""
        work.go()
        pane.wait_for(lambda: pane.row(1) == K_LINE.rstrip(" ") and pane.cursor() == (True, 1, 51),
                      "the first prompt", STARTUP)

    def test_ctrl_c_at_the_k_prompt(self):
        work, pane = self.open_run(wait_for_go=True)
        self.start(work, pane)
        pane_checks.type_k(pane, "0.7")
        pane.key("C-c")
        self.assertRestored(work, pane, pane_checks.expected_grid(b"0.7"), status=130)

    def test_ctrl_c_at_the_s_prompt(self):
        work, pane = self.open_run(wait_for_go=True)
        self.start(work, pane)
        pane_checks.answer_k(pane, "0.5")
        pane.type("12")
        pane.wait_for_text(2, S_LINE + "12")
        pane.key("C-c")
        self.assertRestored(work, pane, pane_checks.expected_grid(b"0.5\r12"), status=130)

    def test_help_in_russian_for_a_russian_user(self):
        # Windows speaks the user's display language, which wine takes from
        # the locale; the console shows the Cyrillic words as characters.
        line = emulated_line().replace("LC_ALL=C.UTF-8", "LC_ALL=ru_RU.UTF-8")
        work, pane = super().open_run(run_line=line + " --help")
        pane.wait_for(lambda: (work.file("after") or "").endswith("\n"), "the end of the help",
                      STARTUP)
        self.assertEqual(work.file("rc").strip(), "0", pane.text())
        shown = pane.text()
        for words in ("                     устройства не открываются",
                      "  --help, --version  показать этот текст или версию и выйти"):
            self.assertIn(words, shown)

    def test_unit_tests_that_need_a_console(self):
        # Their report goes to files; the console is the pane's.
        binary = os.environ.get("WHIST_CONSOLE_UNIT_TESTS", "")
        if not os.path.exists(binary):
            self.skipTest("WHIST_CONSOLE_UNIT_TESTS names no unit tests")
        report = " --gtest_brief=1 --gtest_output=xml:gtest.xml > gtest.txt 2>&1"
        work, pane = self.open_run(run_line="{whist}" + report, binary=binary)
        pane.wait_for(lambda: (work.file("after") or "").endswith("\n"), "the end of the tests",
                      120)
        output = work.file("gtest.txt") or ""
        self.assertEqual(work.file("rc").strip(), "0", output)
        xml = work.file("gtest.xml") or ""
        self.assertRegex(xml, r'<testsuites tests="[1-9]\d*" failures="0"', output)
        self.assertNotIn("<skipped", xml, "a test found no console:\n" + output)


if __name__ == "__main__":
    e2e.take_binary_argument()
    if not e2e.EMULATOR:
        sys.exit("WHIST_EMULATOR is not set: this test runs whist.exe under an emulator")
    unittest.main()
