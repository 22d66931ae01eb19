"""The bytes a full run writes to a terminal (a pseudo-terminal of 80 x 25
here), against a plain redraw of its final screen worked out from the
model: the erase in the page's colours, then for each row one position at
its first cell that differs from the erased blank and every cell up to the
last such cell, the colours sent where they change. The figure is printed;
the goal is at most 1.5 such redraws."""

import fcntl
import os
import re
import select
import struct
import subprocess
import sys
import termios
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean

import e2e  # noqa: E402
import fixtures  # noqa: E402
import whist_model  # noqa: E402

GOAL = 1.5
PAGE = 0x0A  # light green on black: the colours of the cleared screen


def sgr_length(was, now):
    """The bytes of the colour change from attribute `was` (None: not known)
    to `now`, sending only the parts that change."""
    if was is None:
        return len("\x1b[0;92;40m") + (2 if now & 0x80 else 0)
    parts = []
    if was & 0x0F != now & 0x0F:
        parts.append("90")
    if was & 0x70 != now & 0x70:
        parts.append("40")
    if was & 0x80 != now & 0x80:
        parts.append("5" if now & 0x80 else "25")
    return len("\x1b[%sm" % ";".join(parts)) if parts else 0


def plain_redraw(screen):
    total = sgr_length(None, PAGE) + len("\x1b[2J")
    colours = PAGE
    for row, (chars, attrs) in enumerate(zip(screen.chars, screen.attrs), start=1):
        differing = [c for c in range(len(chars)) if (chars[c], attrs[c]) != (0x20, PAGE)]
        if not differing:
            continue
        total += len("\x1b[%d;%dH" % (row, differing[0] + 1))
        for c in range(differing[0], differing[-1] + 1):
            total += sgr_length(colours, attrs[c])
            colours = attrs[c]
            total += len(bytes([chars[c]]).decode("cp866").encode("utf-8"))
    return total


def full_run_bytes(keys, env=None):
    """Everything whist writes to its terminal in a run in examples/, the
    keys typed once its first prompt shows."""
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    proc = subprocess.Popen([e2e.BINARY], cwd=fixtures.EXAMPLES_DIR, stdin=slave, stdout=slave,
                            stderr=slave, start_new_session=True,
                            env=dict(os.environ, **(env or {})))
    os.close(slave)
    written = b""
    typed = False
    deadline = time.monotonic() + e2e.RUN_TIMEOUT
    try:
        while time.monotonic() < deadline:
            ready, _, _ = select.select([master], [], [], 0.05)
            if ready:
                try:
                    chunk = os.read(master, 65536)
                except OSError:  # the terminal's other end has gone
                    break
                if not chunk:
                    break
                written += chunk
            # The prompt is drawn once the terminal is set up for keys.
            if not typed and "(ОПТ)".encode() in written:
                os.write(master, keys)
                typed = True
            if not ready and proc.poll() is not None:
                break
    finally:
        if proc.poll() is None:
            proc.kill()
        proc.wait()
        os.close(master)
    return proc.returncode, written


class TerminalBytesTest(unittest.TestCase):
    def test_a_full_run_against_one_redraw_of_its_final_screen(self):
        keys = b"0\r1\r"
        status, written = full_run_bytes(keys)
        self.assertEqual(status, 0)
        screen = whist_model.Run(keys, fixtures.example_tables()).screen
        redraw = plain_redraw(screen)
        ratio = len(written) / redraw
        print("\nfull run in examples/ (0, 1): %d bytes to the terminal; a plain redraw of "
              "its final screen: %d bytes; ratio %.2f" % (len(written), redraw, ratio))
        self.assertLessEqual(ratio, GOAL)

    def test_no_colour_when_the_user_asks_for_none(self):
        # NO_COLOR set and not empty: the same text, layout and cursor, every
        # cell in the terminal's own colours: no colour or attribute is sent.
        keys = b"0\r1\r"
        status, plain = full_run_bytes(keys, {"NO_COLOR": "1"})
        self.assertEqual(status, 0)
        self.assertNotRegex(plain, rb"\x1b\[[0-9;]*m")
        self.assertIn("О Т В Е Т".encode(), plain)
        _, coloured = full_run_bytes(keys, {"NO_COLOR": ""})
        self.assertRegex(coloured, rb"\x1b\[0;92;40m", "an empty NO_COLOR asks for nothing")
        without = re.sub(rb"\x1b\[[0-9;]*m", b"", coloured)
        self.assertEqual(len(re.findall(rb"\x1b\[\?25[hl]", plain)),
                         len(re.findall(rb"\x1b\[\?25[hl]", without)), "the cursor as shown")


if __name__ == "__main__":
    e2e.take_binary_argument()
    unittest.main()
