"""Running the whist binary from the end-to-end tests.

Every test script is started as `python3 tests/test_X.py <path-to-whist>`;
`take_binary_argument` removes the path from sys.argv before unittest sees it.
A binary built for another machine runs under the emulator that the
environment variable WHIST_EMULATOR names (a command and its arguments).
"""

import contextlib
import difflib
import hashlib
import os
import pwd
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

import fixtures

RUN_TIMEOUT = 20  # seconds; a run takes milliseconds, so only a hang gets near it
BINARY = None
EMULATOR = shlex.split(os.environ.get("WHIST_EMULATOR", ""))


def take_binary_argument():
    global BINARY
    if len(sys.argv) < 2:
        sys.exit("usage: %s <path-to-whist-binary> [unittest arguments]" % sys.argv[0])
    BINARY = os.path.abspath(sys.argv.pop(1))
    if not os.access(BINARY, os.X_OK):
        sys.exit("not an executable: %s" % BINARY)
    return BINARY


def program(binary=None):
    """The command that starts the binary, or a copy of it."""
    return EMULATOR + [binary or BINARY]


def windows_program():
    """Whether the binary is a Windows program, which wine runs: the rights
    of a POSIX user and the limits of a POSIX process do not reach it."""
    return BINARY is not None and BINARY.lower().endswith(".exe")


# What wine writes when it failed on its own, rarely and only on a loaded
# machine: its loader's assertion at the end of a process, a lost
# connection to its server. The program had no say in either.
WINE_FAULTS = (b"Inconsistency detected by ld.so", b"wine client error")


def wine_failed(result, windows=None):
    """Whether wine, not the program, failed the run: wine's words, or, for
    a Windows program, status 1 with nothing on standard error. The program
    ends with 1 only when a standard stream failed, and then says so on
    standard error; through the test's pipes only wine loses both."""
    if result.returncode == 0:
        return False
    if any(fault in result.stderr for fault in WINE_FAULTS):
        return True
    if windows is None:
        windows = windows_program()
    return windows and result.returncode == 1 and result.stderr == b""


def run_pipe(keys, cwd, args=(), command=None, preexec_fn=None, timeout=RUN_TIMEOUT, env=None):
    """Runs whist with `keys` on standard input and pipes for its output,
    in the test's environment or in `env`; a run that wine failed runs once
    more."""
    argv = (command or program()) + list(args)
    for _ in range(2):
        result = subprocess.run(argv, input=keys, cwd=cwd, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=timeout, preexec_fn=preexec_fn,
                                env=env)
        if not wine_failed(result):
            break
    # The folder the run looked for its tables in, for the words after one
    # not found.
    result.cwd = cwd
    return result


def host_path(path):
    """`path` as the program names it: the full path with its links
    followed, and for a Windows program under wine on wine's drive Z:."""
    real = os.path.realpath(path)
    return "Z:" + real.replace("/", "\\") if windows_program() else real


def looked_for_in(name, folder):
    """The line after the table `name` was not found in `folder`."""
    return "whist: %s was looked for in %s\n" % (name, host_path(folder))


@contextlib.contextmanager
def started(cwd, args=()):
    """whist started in `cwd` with pipes for its standard streams, for a
    test that writes its keys over time or signals it; ended on the way out
    if it still runs."""
    proc = subprocess.Popen(program() + list(args), cwd=cwd, stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        yield proc
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()


class Workspace:
    """A temporary directory of its own for one run, removed afterwards."""

    def __init__(self, prefix="whist-e2e-"):
        self.path = tempfile.mkdtemp(prefix=prefix)

    def close(self):
        for root, dirs, files in os.walk(self.path):
            for d in dirs:
                os.chmod(os.path.join(root, d), 0o755)
            for f in files:
                if not os.path.islink(os.path.join(root, f)):
                    os.chmod(os.path.join(root, f), 0o644)
        shutil.rmtree(self.path, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def write(self, name, content):
        with open(os.path.join(self.path, name), "wb") as f:
            f.write(content)

    def stage_tables(self, tables):
        for name, content in tables.items():
            self.write(name, content)

    def stage_fixture(self, name):
        """Lays out the tables of a fixture and applies its conditions."""
        self.stage_tables(fixtures.staged_tables(name))
        for condition in fixtures.read_conditions(name):
            target = os.path.join(self.path, condition[1]) if len(condition) > 1 else None
            if condition[0] == "directory":
                os.mkdir(target)
            elif condition[0] == "unreadable":
                os.chmod(target, 0)
            elif condition[0] == "size":
                os.truncate(target, int(condition[2]))
            elif condition[0] == "zeros":
                os.symlink("/dev/zero", target)

    def snapshot(self):
        """Content digest and modification time of every table file."""
        state = {}
        for name in sorted(os.listdir(self.path)):
            path = os.path.join(self.path, name)
            if os.path.isfile(path) and not os.path.islink(path) and name.endswith(".DAT"):
                st = os.stat(path)
                digest = None
                # A huge (sparse) table is judged by its size and time alone.
                if st.st_mode & 0o444 and st.st_size < 1 << 26:
                    digest = _digest(path)
                state[name] = (digest, st.st_size, st.st_mtime_ns)
        return state

    def listing(self):
        return sorted(os.listdir(self.path))


def _digest(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


REPORT = re.compile(r"Error (\d+)  at pgm-ctr: (\d+)(?: |$)", re.M)


def exit_status(end):
    """The exit status after a run that ended as `end` ("normal", "break"
    or ("error", number, place), as the model tells it)."""
    return {"normal": 0, "break": 130}[end] if isinstance(end, str) else end[1]


# The second line after a table that ended early and held tabs or semicolons.
SEPARATOR_HINT = "whist: tabs and semicolons separate no numbers: blanks, commas and line ends do\n"


# The line after the keys ended at an empty answer, by the question.
INPUT_ENDED = "whist: the input ended at the question for %s, before an answer\n"


def assert_outcome(test, result, end, what="", separator_hint=False, input_ended=None):
    """The exit status says how the run ended (`end` as the model tells
    it); standard error is empty, or after an error stop holds its one line
    of words, and then the line about separators when the model says so;
    after keys that ended at the empty answer to `input_ended` ("K" or "S")
    it says so."""
    test.assertEqual(result.returncode, exit_status(end), "%s: %r" % (what, result.stderr))
    if isinstance(end, str):
        words = INPUT_ENDED % input_ended if input_ended else ""
        test.assertEqual(result.stderr.decode("utf-8"), words, what)
        return
    _, number, location = end
    hint = re.escape(SEPARATOR_HINT) if separator_hint else ""
    if number == 53 and getattr(result, "cwd", None):
        # A table not found: the folder it was looked for in follows.
        hint = r"(?:whist: found [^\n]+\n)?" + re.escape(looked_for_in("NAME", result.cwd)) \
            .replace("NAME", r"\S+")
    test.assertRegex(result.stderr.decode("utf-8"),
                     r"\Awhist: [^\n]+ \(error %d at %d\)\n%s\Z" % (number, location, hint), what)


# The variables the language of the program's words is chosen by.
LANGUAGE_VARIABLES = ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE", "LANG")


def environment_with(**variables):
    """This process's environment, with the variables of the language set
    to `variables` alone (the others unset)."""
    env = {k: v for k, v in os.environ.items() if k not in LANGUAGE_VARIABLES}
    env.update(variables)
    return env


RUSSIAN = environment_with(LANG="ru_RU.UTF-8")
ENGLISH = environment_with(LANG="C.UTF-8")


def decode_screen(stdout):
    return stdout.decode("utf-8")


def screen_difference(actual, expected):
    """A readable difference of two screens, or '' when they are equal."""
    if actual == expected:
        return ""
    lines = difflib.unified_diff(expected.splitlines(), actual.splitlines(),
                                 "expected", "actual", lineterm="", n=30)
    return "\n" + "\n".join("|" + line for line in lines)


def unprivileged_command():
    """A command prefix that runs a program as the user nobody, for a test
    that needs a user whom file permissions bind (root is not one). setpriv
    comes with util-linux."""
    nobody = pwd.getpwnam("nobody")
    prefix = ["setpriv", "--reuid=%d" % nobody.pw_uid, "--regid=%d" % nobody.pw_gid,
              "--clear-groups"]
    if shutil.which(prefix[0]) is None:
        raise AssertionError("setpriv is not installed (Debian package util-linux)")
    probe = subprocess.run(prefix + ["id", "-u"], stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE, timeout=RUN_TIMEOUT)
    if probe.stdout.strip() != str(nobody.pw_uid).encode():
        raise AssertionError("setpriv cannot become the user nobody: %s" % probe.stderr.decode())
    return prefix


class FixtureRun:
    """One run of whist on a fixture: its tables staged in a workspace, its
    keys on standard input."""

    def __init__(self, name, command=None, preexec_fn=None, workspace_mode=None, env=None):
        self.name = name
        self.expected = fixtures.read_expected(name)
        with Workspace() as work:
            work.stage_fixture(name)
            if workspace_mode is not None:
                os.chmod(work.path, workspace_mode)
            tables_before = work.snapshot()
            listing_before = work.listing()
            started = time.monotonic()
            self.result = run_pipe(fixtures.read_keys(name), work.path, command=command,
                                   preexec_fn=preexec_fn, env=env)
            self.seconds = time.monotonic() - started
            self.tables_changed = tables_before != work.snapshot()
            self.files_added = sorted(set(work.listing()) - set(listing_before))
        self.screen = self.result.stdout.decode("utf-8", errors="replace")

    def check(self, test, expected=None):
        """The run ended with the model's status and words, left the tables
        as they were, and showed the expected screen."""
        expected = self.expected if expected is None else expected
        model = fixtures.model_run(self.name)
        end = model.end
        if not isinstance(end, str):
            # The report on the expected screen has the place to look for.
            number, place = REPORT.findall(expected)[-1]
            end = ("error", int(number), int(place))
        assert_outcome(test, self.result, end, self.name, model.separator_hint)
        test.assertFalse(self.tables_changed, "%s: a table file changed" % self.name)
        test.assertEqual(self.files_added, [], "%s: files left behind" % self.name)
        test.assertNotIn(b"\x1b", self.result.stdout)
        test.assertEqual(self.screen, expected, "%s:%s" % (self.name,
                         screen_difference(self.screen, expected)))
