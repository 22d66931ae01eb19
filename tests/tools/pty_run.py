"""whist on a pseudo-terminal of 80 x 25 that is its controlling terminal,
as a shell starts it: the terminal's keys reach it as a user types them
(Ctrl+C a signal while the signal keys are on), and everything it writes
is read as it comes, so that it never waits for room."""

import fcntl
import os
import select
import struct
import subprocess
import termios
import time

import e2e

K_PROMPT = "(ОПТ)".encode()  # drawn once the terminal is set up for keys


class PtyRun:
    """One run in `cwd`. `stdin` and `stdout` are the pseudo-terminal unless
    a descriptor is given for either; `modes` changes the terminal's
    settings before the run (a function of the list tcgetattr gives);
    `command` runs in place of whist."""

    def __init__(self, cwd, env=None, modes=None, stdin=None, stdout=None, args=(), command=None):
        self.master, self.slave = os.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        if modes:
            termios.tcsetattr(self.slave, termios.TCSANOW, modes(termios.tcgetattr(self.slave)))
        self.modes_before = termios.tcgetattr(self.slave)
        self.written = b""
        slave = self.slave

        def controlling_terminal():
            fcntl.ioctl(slave, termios.TIOCSCTTY, 0)

        self.proc = subprocess.Popen(
            (command or e2e.program()) + list(args), cwd=cwd, stdin=slave if stdin is None else stdin,
            stdout=slave if stdout is None else stdout, stderr=subprocess.PIPE,
            start_new_session=True, preexec_fn=controlling_terminal,
            env=dict(os.environ, **(env or {})))
        self.status = None

    def drain(self, seconds=0.0):
        """Reads what whist has written, for `seconds` at least."""
        end = time.monotonic() + seconds
        while True:
            ready, _, _ = select.select([self.master], [], [], max(0.0, end - time.monotonic()))
            if ready:
                try:
                    chunk = os.read(self.master, 65536)
                except OSError:  # the terminal's other end has gone
                    chunk = b""
                self.written += chunk
                if chunk:
                    continue
            if time.monotonic() >= end:
                return

    def wait_for_output(self, needle, timeout=e2e.RUN_TIMEOUT):
        end = time.monotonic() + timeout
        while needle not in self.written:
            if time.monotonic() > end or self.proc.poll() is not None:
                raise AssertionError("no %r in what whist wrote: %r" % (needle, self.written[-400:]))
            self.drain(0.01)

    def type(self, keys):
        os.write(self.master, keys)

    def wait_for_end(self, timeout=e2e.RUN_TIMEOUT):
        """The exit status, and the seconds it took to come; None on a hang."""
        start = time.monotonic()
        while time.monotonic() - start < timeout:
            pid, status = os.waitpid(self.proc.pid, os.WNOHANG)
            if pid:
                took = time.monotonic() - start
                self.proc.returncode = self.status = os.waitstatus_to_exitcode(status)
                self.drain(0.05)
                return self.status, took
            self.drain(0.001)
        return None, timeout

    def wait_for_restore(self, clock, timeout=e2e.RUN_TIMEOUT):
        """Reads what whist writes until the terminal's settings are the ones
        it found again, its last step before the process ends; the seconds
        of `clock` (process_wait.AnswerClock) then, or None on a hang."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if self.modes() == self.modes_before:
                return clock.seconds()
            self.drain(0.001)
        return None

    def modes(self):
        return termios.tcgetattr(self.slave)

    def close(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self.proc.stderr.close()
        os.close(self.master)
        os.close(self.slave)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
