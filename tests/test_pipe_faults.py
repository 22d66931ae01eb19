"""Faults that an adversarial run found through pipes: closed standard
descriptors, a break while a table open or read waits, keys whose escape
sequences arrive in pieces, a decimal comma, a small stack. Each screen is
compared with the model's."""

import os
import resource
import signal
import subprocess
import sys
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "tools"))

import e2e  # noqa: E402
import fixtures  # noqa: E402
import process_wait  # noqa: E402
import whist_model  # noqa: E402

EXAMPLES = fixtures.EXAMPLES_DIR
BREAK_WITHIN = 0.1  # seconds from the interrupt to the end of a waiting run
WINE_TAKES_A_CLOSED_OUTPUT = ("wine takes a descriptor that was closed at its start for a file "
                              "of its own, which the program then finds as its output")



def closing(*fds):
    def close():
        for fd in fds:
            os.close(fd)
    return close


class PipeFaultCase(unittest.TestCase):
    maxDiff = None

    def assertModelScreen(self, stdout, keys, tables=None, then_break=False):
        run = whist_model.Run(keys, fixtures.example_tables() if tables is None else tables,
                              then_break=then_break)
        screen = e2e.decode_screen(stdout)
        self.assertEqual(screen, run.screen.dump(), e2e.screen_difference(screen, run.screen.dump()))
        return run


class ClosedDescriptorTest(PipeFaultCase):
    def test_closed_input_is_the_end_of_input(self):
        # The wake-up pipe once took descriptor 0, and the key wait slept on
        # it for good.
        result = e2e.run_pipe(None, EXAMPLES, preexec_fn=closing(0), timeout=5)
        if e2e.windows_program():
            # Wine gives a Windows program a handle in place of a descriptor
            # closed at its start, whose reads fail: an input that cannot be
            # read, and said so.
            self.assertEqual(result.returncode, 1)
            self.assertEqual(result.stderr, b"whist: cannot read the keys from standard input: "
                             b"Input/output error\n")
        else:
            self.assertEqual(result.returncode, 130)
            self.assertEqual(result.stderr.decode(), e2e.INPUT_ENDED % "K")
        self.assertModelScreen(result.stdout, b"")

    def test_a_closed_output_loses_the_screen_and_says_so(self):
        # The screen cannot reach its reader: status 1, and the words on
        # standard error; nothing else goes where the output would have.
        if e2e.windows_program():
            self.skipTest(WINE_TAKES_A_CLOSED_OUTPUT)
        lost = b"whist: cannot write the final screen to standard output: Bad file descriptor\n"
        cases = [
            ("output", (1,), b"0.5\n1\n", {}, 1, lost),
            ("output and error", (1, 2), b"0.5\n1\n", {}, 1, b""),
            ("output, missing table", (1,), b"0.5\n1\n", {"S3.DAT": None}, 1,
             lost + b"whist: S3.DAT: table file not found (error 53 at 202)\n"
             b"whist: S3.DAT was looked for in {folder}\n"),
        ]
        for what, fds, keys, changed, status, err in cases:
            with self.subTest(what), e2e.Workspace() as work:
                for name, content in dict(fixtures.example_tables(), **changed).items():
                    if content is not None:
                        work.write(name, content)
                result = e2e.run_pipe(keys, work.path, preexec_fn=closing(*fds))
                self.assertEqual(result.returncode, status)
                self.assertEqual(result.stdout, b"")
                self.assertEqual(result.stderr, b"" if 2 in fds else err.replace(
                    b"{folder}", e2e.host_path(work.path).encode()))


    def test_the_answers_to_the_command_line_are_lost_with_a_closed_output(self):
        if e2e.windows_program():
            self.skipTest(WINE_TAKES_A_CLOSED_OUTPUT)
        for argument, what in (("--help", "the help"), ("--version", "the version")):
            with self.subTest(argument):
                result = e2e.run_pipe(b"", EXAMPLES, args=[argument], preexec_fn=closing(1))
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stderr.decode(), "whist: cannot write %s to standard output: "
                                 "Bad file descriptor\n" % what)


class ClosedPipeTest(PipeFaultCase):
    def test_an_output_pipe_without_a_reader_is_a_broken_pipe(self):
        # The reader has gone before the screen is written: status 1, and
        # the same words on every platform.
        with e2e.started(EXAMPLES) as proc:
            proc.stdout.close()
            _, err = proc.communicate(b"0.5\n1\n", timeout=e2e.RUN_TIMEOUT)
        self.assertEqual(proc.returncode, 1)
        self.assertEqual(err.decode(), "whist: cannot write the final screen to standard output: "
                         "Broken pipe\n")


    def test_the_answers_to_the_command_line_into_a_pipe_without_a_reader(self):
        # The reader is gone before the program starts: the answer that is
        # not a run fails as the run's screen does, with status 1 and words,
        # where it once died of the signal without either.
        for argument, what in (("--help", "the help"), ("--version", "the version"),
                               ("--check", "the check")):
            with self.subTest(argument):
                reading, writing = os.pipe()
                os.close(reading)
                try:
                    result = subprocess.run(e2e.program() + [argument], cwd=EXAMPLES,
                                            stdin=subprocess.DEVNULL, stdout=writing,
                                            stderr=subprocess.PIPE, timeout=e2e.RUN_TIMEOUT)
                finally:
                    os.close(writing)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stderr.decode(), "whist: cannot write %s to standard "
                                 "output: Broken pipe\n" % what)


class UnreadableInputTest(PipeFaultCase):
    def test_an_input_that_cannot_be_read_is_no_end_of_input(self):
        # A directory as standard input: status 1 and words, not the quiet
        # end of a break.
        if e2e.windows_program():
            self.skipTest("a directory cannot be a standard handle of a Windows program")
        directory = os.open(EXAMPLES, os.O_RDONLY)
        try:
            result = subprocess.run(e2e.program(), stdin=directory, cwd=EXAMPLES,
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                    timeout=e2e.RUN_TIMEOUT)
        finally:
            os.close(directory)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.decode(),
                         "whist: cannot read the keys from standard input: Is a directory\n")
        self.assertModelScreen(result.stdout, b"", then_break=True)


class FullOutputTest(PipeFaultCase):
    def test_an_output_that_is_full_for_a_moment_gets_the_whole_screen(self):
        # A parent with an event loop sets its end of the pipe non-blocking
        # and reads when it gets round to it: the program waits and goes on.
        reading, writing = os.pipe()
        os.set_blocking(writing, False)
        filler = b"x" * 4096
        filled = 0
        try:
            while True:
                filled += os.write(writing, filler)
        except BlockingIOError:
            pass
        proc = subprocess.Popen(e2e.program(), stdin=subprocess.PIPE, stdout=writing,
                                stderr=subprocess.PIPE, cwd=EXAMPLES)
        os.close(writing)
        proc.stdin.write(b"0.5\n1\n")
        proc.stdin.flush()
        process_wait.wait_until_read(proc.pid, proc.stdin.fileno())
        proc.stdin.close()
        process_wait.wait_asleep(proc.pid)
        self.assertIsNone(proc.poll(), "the program did not wait for room")
        got = b""
        while True:
            chunk = os.read(reading, 65536)
            if not chunk:
                break
            got += chunk
        os.close(reading)
        status = proc.wait(timeout=e2e.RUN_TIMEOUT)
        self.assertEqual(proc.stderr.read(), b"")
        proc.stderr.close()
        self.assertEqual(status, 0)
        self.assertEqual(got[:filled], b"x" * filled)
        self.assertModelScreen(got[filled:], b"0.5\n1\n")


class BreakWhileATableWaitsTest(PipeFaultCase):
    def run_on_fifo(self, keep_writer):
        """A run whose S3.DAT is a FIFO: without a writer its open waits,
        with one that never writes its read waits. The interrupt comes
        there. Returns (result, seconds from the interrupt to the end)."""
        with e2e.Workspace() as work:
            for name, content in fixtures.example_tables().items():
                if name != "S3.DAT":
                    work.write(name, content)
            fifo = os.path.join(work.path, "S3.DAT")
            os.mkfifo(fifo)
            writer = os.open(fifo, os.O_RDWR) if keep_writer else None
            try:
                with e2e.started(work.path) as proc:
                    proc.stdin.write(b"0.5\n1\n")
                    proc.stdin.flush()
                    process_wait.wait_in_kernel(proc.pid, "pipe_read" if keep_writer
                                                else "fifo_open", "wait_for_partner")
                    sent = time.monotonic()
                    proc.send_signal(signal.SIGINT)
                    proc.wait(timeout=e2e.RUN_TIMEOUT)
                    seconds = time.monotonic() - sent
                    out, err = proc.communicate(timeout=e2e.RUN_TIMEOUT)
            finally:
                if writer is not None:
                    os.close(writer)
        return proc.returncode, out, err, seconds

    def test_the_break_ends_a_waiting_open_or_read(self):
        if e2e.windows_program():
            self.skipTest("a FIFO is a POSIX file: Windows has none among its files")
        for keep_writer, what in ((False, "open"), (True, "read")):
            with self.subTest(what):
                status, out, err, seconds = self.run_on_fifo(keep_writer)
                self.assertEqual(status, 130)
                self.assertEqual(err, b"")
                self.assertLess(seconds, BREAK_WITHIN)
                # The dialogue and nothing after it: the break came before
                # the headings, as it would have in the key wait after S.
                self.assertModelScreen(out, b"0.5\n1", then_break=True)


class SplitEscapeSequenceTest(PipeFaultCase):
    def test_a_sequence_in_pieces_is_one_key(self):
        # "12", Left arrow, Enter: K = 1, however the bytes are spread in time.
        for pieces in ([b"12\x1b", b"[D\n1\n"], [b"12\x1b[", b"D\n1\n"],
                       [b"12\x1b", b"[", b"D\n1\n"]):
            with self.subTest(pieces=pieces):
                with e2e.started(EXAMPLES) as proc:
                    for piece in pieces:
                        proc.stdin.write(piece)
                        proc.stdin.flush()
                        time.sleep(0.2)
                    out, err = proc.communicate(timeout=e2e.RUN_TIMEOUT)
                self.assertEqual(proc.returncode, 0, err)
                run = self.assertModelScreen(out, b"".join(pieces))
                self.assertEqual(run.screen.dump(), whist_model.Run(
                    b"1\n1\n", fixtures.example_tables()).screen.dump())

    def test_a_lone_escape_at_the_end_of_input_is_esc(self):
        result = e2e.run_pipe(b"12\x1b", EXAMPLES)
        self.assertEqual(result.returncode, 130)
        self.assertModelScreen(result.stdout, b"12\x1b")


class DecimalCommaTest(PipeFaultCase):
    def test_a_comma_entry_is_the_number_with_a_point(self):
        for typed, same_as in ((b"0,5\n1\n", b"0.5\n1\n"), (b"0,25\n1,0\n", b"0.25\n1.0\n")):
            with self.subTest(typed=typed):
                result = e2e.run_pipe(typed, EXAMPLES)
                self.assertEqual(result.returncode, 0)
                # The entry stands as typed; the tables are those of the point.
                lines = e2e.decode_screen(result.stdout).split("\n")
                expected = whist_model.Run(same_as, fixtures.example_tables()).screen.dump().split("\n")
                self.assertTrue(lines[0].endswith("? " + typed.split(b"\n")[0].decode()))
                self.assertEqual(lines[2:], expected[2:])
                self.assertModelScreen(result.stdout, typed)


class SmallStackTest(PipeFaultCase):
    def test_a_56_kib_stack_is_enough(self):
        def small_stack():
            resource.setrlimit(resource.RLIMIT_STACK, (56 * 1024, 56 * 1024))

        version = e2e.run_pipe(b"", EXAMPLES, args=["--version"], preexec_fn=small_stack)
        self.assertEqual(version.returncode, 0)
        run = e2e.run_pipe(b"0.5\n1\n", EXAMPLES, preexec_fn=small_stack)
        self.assertEqual(run.returncode, 0)
        self.assertModelScreen(run.stdout, b"0.5\n1\n")


if __name__ == "__main__":
    e2e.take_binary_argument()
    unittest.main()
