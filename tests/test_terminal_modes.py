"""The terminals of a run that draw nothing in colour or take no keys: a
terminal that only shows the screen (the keys come through a pipe) echoes
nothing typed at it and gets its settings back; a terminal that takes no
escape sequence (TERM=dumb) gets the prompts and what is typed as plain
text, then the final screen as the text a pipe gets. Each run is on a
pseudo-terminal that is its controlling terminal, as under a shell."""

import os
import sys
import termios
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean

import e2e  # noqa: E402
import fixtures  # noqa: E402
import pty_run  # noqa: E402
import whist_model  # noqa: E402


class TerminalModesTest(unittest.TestCase):
    def test_a_terminal_that_only_shows_the_screen_echoes_nothing(self):
        keys_read, keys_write = os.pipe()
        try:
            with pty_run.PtyRun(fixtures.EXAMPLES_DIR, stdin=keys_read) as run:
                os.close(keys_read)
                keys_read = None
                run.wait_for_output(pty_run.K_PROMPT)
                during = run.modes()
                run.type(b"zz")
                run.drain(0.2)
                self.assertNotIn(b"zz", run.written)
                os.write(keys_write, b"0\n1\n")
                os.close(keys_write)
                keys_write = None
                status, _ = run.wait_for_end()
                self.assertEqual(status, 0)
                self.assertNotIn(b"zz", run.written)
                # Nothing else of the terminal's settings changes, and they
                # are restored whole at the end.
                self.assertEqual(during[3] | termios.ECHO, run.modes_before[3])
                self.assertEqual(during[:3], run.modes_before[:3])
                self.assertEqual(run.modes(), run.modes_before)
        finally:
            for fd in (keys_read, keys_write):
                if fd is not None:
                    os.close(fd)

    def test_a_dumb_terminal_gets_plain_text(self):
        with pty_run.PtyRun(fixtures.EXAMPLES_DIR, env={"TERM": "dumb"}) as run:
            run.wait_for_output(pty_run.K_PROMPT)
            run.type(b"02\x7f\r")
            run.wait_for_output(b"\b \b")
            run.type(b"1\r")
            status, _ = run.wait_for_end()
            self.assertEqual(status, 0)
            self.assertNotIn(b"\x1b", run.written)
            text = run.written.replace(b"\r\n", b"\n").decode()
            model = whist_model.Run(b"0\r1\r", fixtures.example_tables()).screen.dump()
            rows = model.split("\n")
            # The two entries as typed, a line each, then the whole screen.
            self.assertEqual(text, rows[0] + "2\b \b\n" + rows[1] + "\n" + model)
            self.assertEqual(run.modes(), run.modes_before)


if __name__ == "__main__":
    e2e.take_binary_argument()
    unittest.main()
