"""How whist leaves a real terminal on every way a run can end or be
disturbed: an error stop, the break key, the signals that end it, signals
ignored by whoever started it, a stop and continue under job control, a
resize, keys waiting on the terminal at a break, and a thousand keys typed
ahead. (A normal end and the error report before the headings are in
test_tmux.py.)

Each run happens in a tmux pane of 80 x 25 of its own; afterwards the
terminal must be as it was (pane_checks.PaneTest.assertRestored)."""

import os
import signal
import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean

import e2e  # noqa: E402
import fixtures  # noqa: E402
import pane_checks  # noqa: E402
import tmux_pane  # noqa: E402
import whist_model  # noqa: E402
from pane_checks import FULL_RUN, K_LINE, S_LINE, answer_k, expected_grid, type_k  # noqa: E402


def cropped(picture, columns, rows):
    cells, _ = picture
    return [row[:columns] for row in cells[:rows]]


# The steps of each run that ends in the plain shell wrapper.

def answer(k, s):
    def steps(pane):
        answer_k(pane, k)
        pane.type(s + "\r")
    return steps


def break_at_k(pane):
    # The terminal drops unread keys with the interrupt: the echo shows
    # that whist has taken them.
    type_k(pane, "0.7")
    pane.key("C-c")


def break_at_s(pane):
    answer_k(pane, "0.5")
    pane.type("12")
    pane.wait_for_text(2, S_LINE + "12")
    pane.key("C-c")


def signal_at_k(number):
    def steps(pane):
        type_k(pane, "0.7")
        os.kill(pane.whist_pid(), number)
    return steps


class TerminalFaultTest(pane_checks.PaneTest):
    def test_every_end_gives_the_terminal_back(self):
        cases = [
            # name, steps, keys the screen shows, exit status
            ("S = 4, an error after the headings", answer("0.5", "4"), b"0.5\r4\r", 54),
            ("Ctrl+C at the K prompt", break_at_k, b"0.7", 130),
            ("Ctrl+C at the S prompt", break_at_s, b"0.5\r12", 130),
            ("SIGTERM", signal_at_k(signal.SIGTERM), b"0.7", 128 + signal.SIGTERM),
            ("SIGHUP", signal_at_k(signal.SIGHUP), b"0.7", 128 + signal.SIGHUP),
            ("SIGQUIT", signal_at_k(signal.SIGQUIT), b"0.7", 128 + signal.SIGQUIT),
        ]
        for name, steps, keys, status in cases:
            with self.subTest(name):
                work, pane = self.open_run()
                try:
                    self.wait_for_k_prompt(pane)
                    steps(pane)
                    words = None
                    if status == 54:
                        words = ("whist: S names no table (1, 2 and 3 name the systems) "
                                 "(error 54 at 230)")
                    self.assertRestored(work, pane, expected_grid(keys), status, name,
                                         shell_report=status > 128 and status != 130, words=words)
                finally:
                    pane.close()

    def test_signals_ignored_at_start_stay_ignored(self):
        # A job that a script starts in the background has the interrupt and
        # quit keys ignored; whist must not take them up again.
        for number in (signal.SIGINT, signal.SIGQUIT):
            name = signal.Signals(number).name
            with self.subTest(name):
                work, pane = self.open_run(run_line="trap '' INT QUIT\n{whist}")
                try:
                    self.wait_for_k_prompt(pane)
                    type_k(pane, "0.5")
                    whist = pane.whist_pid()
                    taken_up = {signal.SIGINT, signal.SIGQUIT} - work.ignored_signals(whist)
                    self.assertEqual(sorted(signal.Signals(n).name for n in taken_up), [],
                                     "no longer ignored")
                    os.kill(whist, number)
                    pane.type("\r")
                    pane.wait_for_text(2, S_LINE.rstrip(" "))
                    pane.type("1\r")
                    self.assertRestored(work, pane, expected_grid(FULL_RUN), 0, name)
                finally:
                    pane.close()

    def test_an_output_to_a_file_still_shows_the_screen_on_the_terminal(self):
        # `whist > tables.txt` typed at a terminal: the prompts and the
        # tables on the terminal, as in any run, and the final screen's text
        # in the file at the end.
        work, pane = self.open_run(run_line="{whist} > tables.txt")
        try:
            self.wait_for_k_prompt(pane)
            answer("0.5", "1")(pane)
            self.assertRestored(work, pane, expected_grid(FULL_RUN), 0, "output to a file",
                                 added=["tables.txt"])
            expected = whist_model.Run(FULL_RUN, fixtures.example_tables()).screen.dump()
            self.assertEqual(work.file("tables.txt"), expected)
        finally:
            pane.close()

    def test_with_the_signal_keys_off_ctrl_c_is_still_the_break(self):
        # `stty -isig`: the terminal sends Ctrl+C as its byte, not as a signal.
        run_line = "stty -isig\n{whist}\nstatus=$?\nstty isig\n(exit $status)"
        work, pane = self.open_run(run_line=run_line)
        try:
            self.wait_for_k_prompt(pane)
            break_at_s(pane)
            self.assertRestored(work, pane, expected_grid(b"0.5\r12"), 130, "Ctrl+C without ISIG")
        finally:
            pane.close()

    def test_keys_waiting_at_a_break_are_discarded(self):
        # The break arrives while keys wait on the terminal unread: whist is
        # held (SIGSTOP) while they are typed and the interrupt is sent. After
        # whist, the script takes whatever the terminal still holds, without
        # waiting, and keeps it in the file "leftover".
        take_what_waits = ["stty -icanon min 0 time 0", "cat > leftover", 'stty "$(cat after)"']
        work, pane = self.open_run(after_run=take_what_waits)
        self.wait_for_k_prompt(pane)
        type_k(pane, "0.5")
        whist = pane.whist_pid()
        os.kill(whist, signal.SIGSTOP)
        pane.wait_for(lambda: work.process_state(whist) == "T", "whist to stop")
        pane.type("9\r1\r")
        pane.wait_for(lambda: pane.queued_input() == 4, "the keys to wait on the terminal")
        os.kill(whist, signal.SIGINT)
        os.kill(whist, signal.SIGCONT)
        self.assertRestored(work, pane, expected_grid(b"0.5"), 130, "break with keys waiting")
        self.assertEqual(work.file("leftover"), "", "keys waiting at the break reached the shell")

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

        # Twice in one run: each stop must find its handler in place.
        for name, stops in (("Ctrl+Z twice", [by_the_key, by_the_key]),
                            ("the script stops before whist", [script_first])):
            with self.subTest(name):
                self.stop_and_continue(stops, name)

    def stop_and_continue(self, stops, what):
        work, pane = self.open_run(interactive=True)
        try:
            pane.wait_for_text(1, pane_checks.SHELL_PROMPT.rstrip(" "))
            pane.type("sh run.sh\r")
            self.wait_for_k_prompt(pane)
            type_k(pane, "0.")
            before = pane.picture()
            self.assertEqual(before[1], (True, 1, 53), "cursor after the typed 0.")
            self.assertCells(pane, expected_grid(b"0."), "before the stop")
            whist = pane.whist_pid()
            for count, stop in enumerate(stops, start=1):
                stage = "%s, stop %d" % (what, count)
                stop(pane, work)
                pane.wait_for(lambda: work.process_state(whist) == "T", "whist to stop")
                pane.wait_for(lambda: "Stopped" in pane.text(), "the shell to report the stop")
                self.assertStoppedRestored(work, pane, stage)
                pane.type("fg\r")
                tmux_pane.settle(lambda: not pane_checks.picture_problems(pane.picture(), before),
                                 3)
                self.assertEqual(pane_checks.picture_problems(pane.picture(), before)[:20], [],
                                 "%s: after fg, whist %s; screen:\n%s"
                                 % (stage, work.process_state(whist), pane.text()))
            pane.type("5\r1\r")
            self.assertRestored(work, pane, expected_grid(FULL_RUN), 0, what + ", after fg",
                                 prompt=pane_checks.SHELL_PROMPT)
        finally:
            pane.close()

    def assertStoppedRestored(self, work, pane, what):
        """While whist is stopped the terminal is the shell's again: the
        settings of before (this shell leaves them as whist left them), the
        cursor visible, and what the shell writes in the default colours."""
        self.assertEqual(pane.tty_settings(), work.file("before"),
                         what + ": the terminal settings are not those of before")
        self.assertEqual(pane.display("#{cursor_flag}"), "1", what + ": cursor hidden")
        # The shell may report the stop right after it.
        self.assertTrue(pane.row(1).startswith(K_LINE + "0."), what + ": the program's row changed")
        pane.type("echo PAUSED\r")
        pane.wait_for(lambda: "PAUSED" in pane.rows(), "the shell's answer")
        self.assertDefaultColours(pane, pane.rows().index("PAUSED") + 1,
                                  what + ": attributes not reset while stopped")

    def test_resize_and_back(self):
        work, pane = self.open_run()
        self.wait_for_k_prompt(pane)
        answer_k(pane, "0.5")
        pane.type("1")
        pane.wait_for_text(2, S_LINE + "1")
        before = pane.picture()
        self.assertEqual(before[1], (True, 2, 70), "cursor after the typed 1")
        self.assertCells(pane, expected_grid(b"0.5\r1"), "before the resize")

        pane.resize(60, 20)
        pane.wait_for(lambda: pane.size() == "60x20", "the pane at 60 x 20")
        small = cropped(before, 60, 20)
        pane.wait_for(lambda: pane.cells() == small, "the screen clipped to 60 x 20")
        self.assertTrue(work.whist_pids(), "whist ended on the resize")

        pane.resize(80, 25)
        pane.wait_for(lambda: pane.size() == "80x25", "the pane at 80 x 25 again")
        tmux_pane.settle(lambda: not pane_checks.picture_problems(pane.picture(), before), 3)
        self.assertEqual(pane_checks.picture_problems(pane.picture(), before)[:20], [],
                         "screen:\n" + pane.text())
        pane.type("\r")
        self.assertRestored(work, pane, expected_grid(FULL_RUN), 0, "after resizing")

    def test_a_thousand_keys_typed_ahead(self):
        # Typed before whist starts. The K line fills up to its 255
        # characters ("0.5" and 252 nines), the 490 eights find it full and
        # are dropped unseen, and 252 Backspaces take the nines away again:
        # K = 0.5, then S = 1. Backspace as Ctrl+H: the terminal's own erase
        # key (^?) would be acted on by the terminal itself while the keys
        # wait in its line buffer, before whist could see them.
        keys = "0.5" + "9" * 252 + "8" * 490 + "\b" * 252 + "\r1\r"
        self.assertEqual(len(keys), 1000)
        work, pane = self.open_run(wait_for_go=True)
        pane.type(keys)
        pane.wait_for(lambda: pane.queued_input() == len(keys), "the keys to wait on the terminal")
        work.go()
        self.assertRestored(work, pane, expected_grid(FULL_RUN), 0, "typed ahead")


if __name__ == "__main__":
    e2e.take_binary_argument()
    unittest.main()
