"""The terminal restored on the ends that an adversarial run found left it
raw or coloured: the break key while a table open or read waits (a FIFO,
the terminal itself as a table), the break key with no descriptor to
spare, and signals that end the process without a handler of their own
(SIGUSR1 and the like). Each run happens in a tmux pane under sh (dash,
which restores nothing itself); pane_checks says what "restored" means."""

import os
import signal
import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean

import e2e  # noqa: E402
import pane_checks  # noqa: E402
import process_wait  # noqa: E402
from pane_checks import answer_k, expected_grid, type_k  # noqa: E402

BREAK_STATUS = 130


def replace_table(name, make):
    """A workspace change: the table `name` replaced by what `make(path)` makes."""
    def prepare(work):
        path = os.path.join(work.path, name)
        os.unlink(path)
        make(path)
    return prepare


class TerminalSignalTest(pane_checks.PaneTest):
    def test_break_while_a_table_open_or_read_waits(self):
        cases = [
            ("a FIFO without a writer", os.mkfifo, ("fifo_open", "wait_for_partner")),
            ("the terminal as a table", lambda path: os.symlink("/dev/tty", path),
             ("n_tty_read", "wait_woken")),
        ]
        for what, make, waits_in in cases:
            with self.subTest(what):
                work, pane = self.open_run(prepare=replace_table("S3.DAT", make))
                try:
                    self.wait_for_k_prompt(pane)
                    answer_k(pane, "0.5")
                    pane.type("1\r")
                    whist = pane.whist_pid()
                    process_wait.wait_in_kernel(whist, *waits_in)
                    clock = process_wait.AnswerClock(whist)
                    pane.key("C-c")
                    # The terminal restored is the run's last step; what
                    # follows it (a sanitizer's work at the end) is not the
                    # answer to the key.
                    took = pane.wait_for_settings(work.file("before").strip(), clock)
                    self.assertLess(took, 1.0, what)
                    # The break came before the headings: the dialogue alone.
                    self.assertRestored(work, pane, expected_grid(b"0.5\r1"), BREAK_STATUS, what)
                finally:
                    pane.close()

    def test_break_with_no_descriptor_to_spare(self):
        # Descriptors 0, 1 and 2 and one more (which a dynamically linked
        # build's loader needs for a moment) are all there is: no room for
        # the two of a wake-up pipe.
        work, pane = self.open_run(run_line="(ulimit -n 4; exec {whist})")
        self.wait_for_k_prompt(pane)
        type_k(pane, "0.7")
        pane.key("C-c")
        self.assertRestored(work, pane, expected_grid(b"0.7"), BREAK_STATUS)

    def test_signals_without_a_handler_of_their_own(self):
        for number in (signal.SIGUSR1, signal.SIGALRM, signal.SIGXCPU):
            name = signal.Signals(number).name
            with self.subTest(name):
                work, pane = self.open_run()
                try:
                    self.wait_for_k_prompt(pane)
                    type_k(pane, "0.7")
                    os.kill(pane.whist_pid(), number)
                    self.assertRestored(work, pane, expected_grid(b"0.7"), 128 + number, name,
                                         shell_report=True)
                finally:
                    pane.close()


if __name__ == "__main__":
    e2e.take_binary_argument()
    unittest.main()
