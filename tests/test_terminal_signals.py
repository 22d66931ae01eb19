"""The terminal given back on the ends that an adversarial run found left it
raw or coloured: the break key while a table open or read waits (a FIFO,
the terminal itself as a table), the break key with no descriptor to
spare, and a signal that ends the process without a handler of its own
(SIGUSR1). Each run happens in an 80 x 25 tmux pane under sh (dash, which
restores nothing itself), and the shell records the terminal settings
before and after it."""

import os
import signal
import sys
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "tools"))

import e2e  # noqa: E402
import process_wait  # noqa: E402
import tmux_pane  # noqa: E402
import whist_model  # noqa: E402

MARK = "MARK"
K_LINE = whist_model.P1 + "? "
BREAK_STATUS = "130"


class TerminalSignalTest(unittest.TestCase):
    maxDiff = None

    def start(self, run_line="{whist}", prepare=None):
        """A pane whose shell runs `run_line` on the example tables, after
        `prepare(work)`; returns (work, pane) once whist shows its prompt."""
        work = tmux_pane.open_workspace(self, e2e.BINARY)
        work.stage_examples()
        if prepare:
            prepare(work)
        pane = tmux_pane.open_pane(self, work, work.write_script(run_line, MARK))
        work.go()
        pane.wait_for_text(1, K_LINE.rstrip(" "))
        return work, pane

    def answer(self, pane, k, s):
        pane.type(k)
        pane.wait_for_text(1, K_LINE + k)
        pane.type("\r" + s + "\r")

    def assertGivenBack(self, work, pane, status, shell_rows=0):
        """The exit status; the settings of before; the cursor visible; the
        shell's mark (after `shell_rows` rows of the shell's own) in the
        default colours on column 1 below the program's rows."""
        rc = pane.wait_for_end()
        self.assertEqual(rc, status, pane.text())
        self.assertEqual(work.file("after"), work.file("before"), "stty -g changed")
        visible, row, column = pane.cursor()
        self.assertTrue(visible, "cursor hidden")
        rows = pane.rows()
        mark_row = rows.index(MARK) + 1 if MARK in rows else None
        self.assertIsNotNone(mark_row, pane.text())
        self.assertEqual((row, column), (mark_row, len(MARK) + 1))
        program_rows = max(i + 1 for i, text in enumerate(rows[:mark_row - 1 - shell_rows]) if text)
        self.assertEqual(mark_row, program_rows + shell_rows + 1, pane.text())
        cells = pane.cells()[mark_row - 1][:len(MARK)]
        self.assertEqual(cells, [(ch, 39, 49, ()) for ch in MARK], "attributes not reset")

    def test_break_while_a_table_open_or_read_waits(self):
        def fifo(work):
            os.unlink(os.path.join(work.path, "S3.DAT"))
            os.mkfifo(os.path.join(work.path, "S3.DAT"))

        def terminal(work):
            os.unlink(os.path.join(work.path, "S3.DAT"))
            os.symlink("/dev/tty", os.path.join(work.path, "S3.DAT"))

        for what, prepare, waits_in in (("FIFO without a writer", fifo, ("fifo_open",
                                                                         "wait_for_partner")),
                                        ("the terminal as a table", terminal, ("n_tty_read",
                                                                               "wait_woken"))):
            with self.subTest(what):
                work, pane = self.start(prepare=prepare)
                self.answer(pane, "0.5", "1")
                whist = pane.whist_pid()
                process_wait.wait_in_kernel(whist, *waits_in)
                sent = time.monotonic()
                pane.key("C-c")
                pane.wait_for(lambda: not work.whist_pids(), "whist to end")
                self.assertLess(time.monotonic() - sent, 1.0)
                self.assertGivenBack(work, pane, BREAK_STATUS)
                self.assertEqual(pane.row(2), whist_model.P2 + "1")
                self.assertEqual(pane.row(4), "")
                pane.close()

    def test_break_with_no_descriptor_to_spare(self):
        # Descriptors 0, 1 and 2 are all there is: no wake-up pipe.
        work, pane = self.start("(ulimit -n 3; exec {whist})")
        pane.type("0.7")
        pane.wait_for_text(1, K_LINE + "0.7")
        pane.key("C-c")
        self.assertGivenBack(work, pane, BREAK_STATUS)
        self.assertEqual(pane.row(1), K_LINE + "0.7")

    def test_a_signal_without_a_handler_of_its_own(self):
        for number in (signal.SIGUSR1, signal.SIGALRM, signal.SIGXCPU):
            with self.subTest(signal=number):
                work, pane = self.start()
                pane.type("0.7")
                pane.wait_for_text(1, K_LINE + "0.7")
                os.kill(pane.whist_pid(), number)
                # The shell tells of the signal on a row of its own.
                self.assertGivenBack(work, pane, str(128 + number), shell_rows=1)
                pane.close()


if __name__ == "__main__":
    e2e.take_binary_argument()
    unittest.main()
