"""The measure of the break's tests: the time from a key to the terminal
restored, the program's last step, counts what the program does in answer
to the key and not what a process does after it (a sanitizer's leak check
at the end of the process). A stand-in for whist on a pseudo-terminal takes
the terminal, waits for Ctrl+C, and lingers before or after giving the
terminal back."""

import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean

import e2e  # noqa: E402
import process_wait  # noqa: E402
import pty_run  # noqa: E402

LINGER = 1.0  # seconds
STAND_IN = r"""
import signal, sys, termios, time
before, after = float(sys.argv[1]), float(sys.argv[2])
found = termios.tcgetattr(0)
run = list(found)
run[3] &= ~(termios.ICANON | termios.ECHO)
termios.tcsetattr(0, termios.TCSANOW, run)
signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGINT})
sys.stdout.buffer.write(b"ready")
sys.stdout.flush()
signal.sigwait({signal.SIGINT})
time.sleep(before)
termios.tcsetattr(0, termios.TCSANOW, found)
time.sleep(after)
sys.exit(130)
"""


class AnswerClockTest(unittest.TestCase):
    def answer(self, before, after):
        """The clock's seconds from Ctrl+C to the stand-in's terminal given
        back, lingering `before` and `after` that."""
        with tempfile.TemporaryDirectory() as place:
            run = pty_run.PtyRun(place, command=[sys.executable, "-c", STAND_IN],
                                 args=[str(before), str(after)])
            try:
                run.wait_for_output(b"ready")
                self.assertNotEqual(run.modes(), run.modes_before)
                clock = process_wait.AnswerClock(run.proc.pid)
                run.type(b"\x03")
                took = run.wait_for_restore(clock)
                status, _ = run.wait_for_end()
                self.assertEqual(status, 130)
                return took
            finally:
                run.close()

    def test_what_follows_the_terminal_restored_is_not_counted(self):
        self.assertLess(self.answer(0, LINGER), LINGER / 2)

    def test_what_comes_before_it_is(self):
        self.assertGreater(self.answer(LINGER, 0), LINGER / 2)


if __name__ == "__main__":
    e2e.take_binary_argument()
    unittest.main()
