"""Waiting until a process of the tests sits in a given wait of the kernel
(a key wait in poll, an open of a FIFO, a read), so that a signal sent next
meets it there and not while it is still starting."""

import time

DEADLINE = 10.0  # seconds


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


def wait_for_key_wait(pid):
    """Until `pid` waits for a key: in poll."""
    return wait_in_kernel(pid, "poll")
