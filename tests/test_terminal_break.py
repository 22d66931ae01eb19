"""Ctrl+C typed at the terminal while a table open or read waits: a named
pipe with no writer (the open waits), one whose writer is idle (the read
waits) and the terminal itself as a table (the read waits), with the terminal's signal keys on and off (stty -isig). Each run
ends as a break does, with status 130, and has given the terminal's settings
back as they were, -isig included, within 100 ms of the key. The 100 ms are
the program's own: what the machine's load adds, and what a sanitizer does
once the terminal is restored, are not the program's answer. The runs are on a
pseudo-terminal that is their controlling terminal, as under a shell."""

import os
import sys
import termios
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean

import e2e  # noqa: E402
import fixtures  # noqa: E402
import process_wait  # noqa: E402
import pty_run  # noqa: E402

BREAK_STATUS = 130
WITHIN = 0.1  # seconds from the key to the terminal restored
# Where the kernel has the process sleep: a read of a pipe, an open of one,
# a read of the terminal.
WAITS = {"an idle writer": ("pipe_read", "pipe_wait"),
         "no writer": ("fifo_open", "wait_for_partner"),
         "the terminal": ("n_tty_read", "wait_woken")}


def signal_keys(on):
    def change(modes):
        if on:
            modes[3] |= termios.ISIG
        else:
            modes[3] &= ~termios.ISIG
        return modes
    return change


class BreakWhileATableWaitsTest(unittest.TestCase):
    def test_ctrl_backslash_with_the_signal_keys_on_quits_as_in_a_key_wait(self):
        with e2e.Workspace() as work:
            work.stage_tables(fixtures.example_tables())
            os.unlink(os.path.join(work.path, "S3.DAT"))
            run, _ = self.run_until_the_wait(work, "no writer", True)
            try:
                run.type(b"\x1c")
                status, _ = run.wait_for_end(timeout=5)
                self.assertEqual(status, -3)  # SIGQUIT
                self.assertEqual(run.modes(), run.modes_before)
            finally:
                run.close()

    def run_until_the_wait(self, work, table, isig):
        """whist answered 0 and 1 (the system of S3.DAT), S3.DAT a named
        pipe with no writer or `an idle writer`, or the terminal itself;
        back once it waits in the open or the read."""
        path = os.path.join(work.path, "S3.DAT")
        writer = None
        if table == "the terminal":
            os.symlink("/dev/tty", path)
        else:
            os.mkfifo(path)
        if table == "an idle writer":
            # Open for reading and writing: a writer that never writes, and
            # no wait for a reader to come.
            writer = os.open(path, os.O_RDWR)
        run = pty_run.PtyRun(work.path, modes=signal_keys(isig))
        run.wait_for_output(pty_run.K_PROMPT)
        run.type(b"0\r1\r")
        process_wait.wait_in_kernel(run.proc.pid, *WAITS[table])
        return run, writer

    def test_ctrl_c_ends_a_wait_in_the_open_or_the_read(self):
        for table in WAITS:
            for isig in (True, False):
                what = "%s, stty %sisig" % (table, "" if isig else "-")
                with self.subTest(what), e2e.Workspace() as work:
                    work.stage_tables(fixtures.example_tables())
                    os.unlink(os.path.join(work.path, "S3.DAT"))
                    run, writer = self.run_until_the_wait(work, table, isig)
                    try:
                        run.drain(0.05)
                        if not isig:
                            # Ctrl+\ and Ctrl+Z are keys then, as in a key
                            # wait, where the line editor ignores them.
                            run.type(b"\x1c\x1a")
                            run.drain(0.2)
                            self.assertIsNone(run.proc.poll(), what)
                            waits = process_wait.kernel_wait(run.proc.pid)
                            self.assertTrue(any(name in waits for name in WAITS[table]),
                                            (what, waits))
                        self.assertNotEqual(run.modes(), run.modes_before, what)
                        clock = process_wait.AnswerClock(run.proc.pid)
                        run.type(b"\x03")
                        took = run.wait_for_restore(clock)
                        self.assertIsNotNone(took, "%s: the terminal was never restored" % what)
                        print("\n%s: terminal restored %.1f ms after Ctrl+C" % (what, took * 1000))
                        status, _ = run.wait_for_end()
                        self.assertEqual(status, BREAK_STATUS, what)
                        self.assertLess(took, WITHIN, what)
                        self.assertEqual(run.modes(), run.modes_before, what)
                        self.assertEqual(run.proc.stderr.read(), b"", what)
                    finally:
                        run.close()
                        if writer is not None:
                            os.close(writer)


if __name__ == "__main__":
    e2e.take_binary_argument()
    unittest.main()
