"""A run that wine itself failed is run once more, and only such a run: the
unit tests' wrapper (tests/tools/rerun_on_wine_fault) and the pipe runs of
e2e.run_pipe. A stand-in for wine fails with wine's words, or with the
program's own, as many times as the test asks, then succeeds."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
HERE = os.path.dirname(os.path.abspath(__file__))

import e2e  # noqa: E402

WRAPPER = os.path.join(HERE, "tools", "rerun_on_wine_fault")

# Fails with its words and status the first `failures` times it runs
# (counted in the file beside it), then writes "passed" and ends with 0.
STAND_IN = """#!/bin/sh
count=$(cat "$0.count" 2>/dev/null || echo 0)
echo $((count + 1)) > "$0.count"
if [ "$count" -lt {failures} ]; then
  [ -n "{words}" ] && echo "{words}" >&2
  exit {status}
fi
cat > /dev/null
echo passed
"""

CASES = [
    # words of the failure, status, failures -> status at the end, runs
    ("Inconsistency detected by ld.so: dl-fini.c: 87: _dl_fini: Assertion", 127, 1, 0, 2),
    ("wine client error:47c: write: Bad file descriptor", 1, 1, 0, 2),
    ("wine client error:0: recvmsg: Connection reset by peer", 1, 2, 1, 2),  # once more only
    ("whist: R3.DAT: table file not found (error 53 at 204)", 53, 1, 53, 1),  # the program's own
]


class RerunTest(unittest.TestCase):
    def stand_in(self, folder, words, status, failures):
        path = os.path.join(folder, "wine.exe")
        with open(path, "w") as f:
            f.write(STAND_IN.format(failures=failures, words=words, status=status))
        os.chmod(path, 0o755)
        return path

    def runs(self, path):
        with open(path + ".count") as f:
            return int(f.read())

    def test_the_unit_tests_wrapper(self):
        # A test binary that ends at once without a word never ran: wine
        # failed to start it.
        for words, status, failures, end, runs in CASES + [("", 1, 1, 0, 2), ("", 1, 2, 1, 2)]:
            with self.subTest(words=words), tempfile.TemporaryDirectory() as folder:
                path = self.stand_in(folder, words, status, failures)
                result = subprocess.run([WRAPPER, path], capture_output=True, text=True, timeout=20)
                self.assertEqual(result.returncode, end)
                self.assertEqual(self.runs(path), runs)
                self.assertEqual("passed" in result.stdout, end == 0)
                # The words of every run are kept.
                if words:
                    self.assertEqual(result.stderr.count(words), min(failures, runs))

    def test_a_windows_program_silent_at_status_1_lost_its_streams_to_wine(self):
        for status, error, windows, failed in (
                (1, b"", True, True),
                (1, b"", False, False),  # a POSIX program silent at 1 is the program's fault
                (1, b"whist: cannot write the final screen to standard output: Broken pipe\n",
                 True, False),
                (53, b"", True, False),
                (0, b"", True, False)):
            with self.subTest(status=status, error=error, windows=windows):
                result = subprocess.CompletedProcess([], status, b"", error)
                self.assertEqual(e2e.wine_failed(result, windows), failed)

    def test_a_test_binary_that_wrote_before_it_failed_ran(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "test.exe")
            with open(path, "w") as f:
                f.write('#!/bin/sh\necho x >> "$0.count"\necho "Running main()"\nexit 1\n')
            os.chmod(path, 0o755)
            result = subprocess.run([WRAPPER, path], capture_output=True, text=True, timeout=20)
            self.assertEqual(result.returncode, 1)
            self.assertEqual(result.stdout, "Running main()\n")
            with open(path + ".count") as f:
                self.assertEqual(f.read(), "x\n")

    def test_the_pipe_runs(self):
        # A Windows program silent at status 1 lost its streams to wine; a
        # POSIX program silent at 1 is the program's own fault.
        silent = ("", 1, 1, 0, 2) if e2e.windows_program() else ("", 1, 1, 1, 1)
        for words, status, failures, end, runs in CASES + [silent]:
            with self.subTest(words=words), tempfile.TemporaryDirectory() as folder:
                path = self.stand_in(folder, words, status, failures)
                result = e2e.run_pipe(b"0.5\n1\n", folder, command=[path])
                self.assertEqual(result.returncode, end)
                self.assertEqual(self.runs(path), runs)


if __name__ == "__main__":
    e2e.take_binary_argument()
    unittest.main()
