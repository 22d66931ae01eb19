"""Waiting until a process of the tests sits in a given wait of the kernel
(a key wait in poll, an open of a FIFO, a read), so that a signal sent next
meets it there and not while it is still starting."""

import array
import fcntl
import os
import signal
import termios
import time

import e2e

DEADLINE = 10.0  # seconds
READ = "0"  # the number of the read system call on x86-64, as /proc shows it
STEADY = 0.1  # seconds a wait of wine's server must last to be the key wait


def _run_queue_seconds(path):
    """The seconds that the thread whose schedstat is `path` stood ready to
    run but waited for a processor; 0 where the kernel keeps no such count
    or the thread has gone."""
    try:
        with open(path) as f:
            return int(f.read().split()[1]) / 1e9
    except (OSError, IndexError, ValueError):
        return 0.0


class AnswerClock:
    """The time a process takes to answer something (a key, a signal): the
    wall time since the clock was started, less the time that the process
    or the test watching it stood ready to run while another had the
    processor. That wait is the machine's load: a busy machine, or many
    sanitized processes at once, lengthens it and little else."""

    def __init__(self, pid):
        self._schedstats = ("/proc/%d/schedstat" % pid, "/proc/thread-self/schedstat")
        self._queued = self._run_queue()
        self._start = time.monotonic()

    def _run_queue(self):
        return sum(_run_queue_seconds(path) for path in self._schedstats)

    def seconds(self):
        wall = time.monotonic() - self._start
        return wall - (self._run_queue() - self._queued)


def kernel_wait(pid):
    """The kernel function the process sleeps in ("do_sys_poll",
    "pipe_read", ...), "" while it runs, None once it is gone."""
    try:
        with open("/proc/%d/wchan" % pid) as f:
            return f.read().strip().lstrip("0")
    except OSError:
        return None


def wait_in_kernel(pid, *names):
    """Waits until `pid` sleeps in one of the kernel functions `names` (or a
    function whose name contains one of them); fails after DEADLINE."""
    end = time.monotonic() + DEADLINE
    seen = None
    while time.monotonic() < end:
        seen = kernel_wait(pid)
        if seen is None:
            raise AssertionError("process %d ended before it waited in %s" % (pid, names))
        if any(name in seen for name in names):
            return seen
        time.sleep(0.005)
    raise AssertionError("process %d never waited in %s (last: %r)" % (pid, names, seen))


def wait_until_read(pid, keys):
    """Until `pid` has read every byte written to the pipe whose writing
    end is the descriptor `keys`; fails after DEADLINE."""
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        waiting = array.array("i", [0])
        fcntl.ioctl(keys, termios.FIONREAD, waiting)
        if waiting[0] == 0:
            return
        if kernel_wait(pid) is None:
            raise AssertionError("process %d ended before it read its input" % pid)
        time.sleep(0.005)
    raise AssertionError("process %d never read its input" % pid)


def wait_asleep(pid):
    """Until `pid` sleeps in a wait of the kernel for STEADY seconds on end:
    it waits for something that is not coming by itself; fails after
    DEADLINE, or when the process ends first."""
    end = time.monotonic() + DEADLINE
    since = None
    while time.monotonic() < end:
        seen = kernel_wait(pid)
        if seen is None:
            raise AssertionError("process %d ended instead of waiting" % pid)
        now = time.monotonic()
        since = (since or now) if seen else None
        if since is not None and now - since >= STEADY:
            return seen
        time.sleep(0.005)
    raise AssertionError("process %d never waited for long" % pid)


def reads_its_input(pid):
    """Whether a thread of `pid` sleeps in a read of what its standard
    input is (through any descriptor of it)."""
    try:
        keys = os.readlink("/proc/%d/fd/0" % pid)
        threads = os.listdir("/proc/%d/task" % pid)
    except OSError:
        return False
    for thread in threads:
        try:
            with open("/proc/%d/task/%s/syscall" % (pid, thread)) as f:
                call = f.read().split()
            if call[0] == READ and os.readlink("/proc/%d/fd/%d" % (pid, int(call[1], 16))) == keys:
                return True
        except (OSError, IndexError, ValueError):
            continue
    return False


def break_in_key_wait(cwd, keys):
    """whist started in `cwd` with `keys` on its standard input, which
    stays open; SIGINT, the break request, once it waits for the next key.
    Returns (exit status, standard output, standard error)."""
    with e2e.started(cwd) as proc:
        proc.stdin.write(keys)
        proc.stdin.flush()
        wait_for_key_wait(proc.pid)
        proc.send_signal(signal.SIGINT)
        # The input stays open until the run has ended: its end would enter
        # what the entry holds, and under wine the break comes a moment late.
        proc.wait(timeout=e2e.RUN_TIMEOUT)
        out, err = proc.communicate(timeout=e2e.RUN_TIMEOUT)
    return proc.returncode, out, err


def waits_for_keys_under_wine(pid):
    """A Windows program's key wait under wine: a thread of its own reads
    the keys, and the main thread waits for it in a call of wine's server
    (a read of the server's pipe), which it also makes, briefly, for other
    things: the wait has to last."""
    end = time.monotonic() + STEADY
    while time.monotonic() < end:
        if "pipe_read" not in (kernel_wait(pid) or "") or not reads_its_input(pid):
            return False
        time.sleep(0.005)
    return True


def wait_for_key_wait(pid):
    """Until `pid` waits for a key: in poll, or under wine as above."""
    if not e2e.windows_program():
        return wait_in_kernel(pid, "poll")
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        if kernel_wait(pid) is None:
            raise AssertionError("process %d ended before it waited for a key" % pid)
        if waits_for_keys_under_wine(pid):
            return "pipe_read"
        time.sleep(0.005)
    raise AssertionError("process %d never waited for its keys" % pid)
