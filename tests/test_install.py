"""The install: what `cmake --install` puts below DESTDIR and the prefix, a
manual page that groff reads without a warning and man renders, and an
installed program that runs on the installed example tables. On Windows the
program, the README and the tables lie in one folder, the one the zip
holds, and there is no manual page."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "tools"))

import e2e  # noqa: E402
import fixtures  # noqa: E402
import whist_model  # noqa: E402

PREFIX = "/usr"
SECTIONS = ["NAME", "SYNOPSIS", "DESCRIPTION", "KEYS", "FILES", "EXIT STATUS", "EXAMPLES"]


def layout():
    """(the program, the README, the folder of the example tables, the
    manual page or None), relative to the prefix."""
    if e2e.windows_program():
        return "whist.exe", "README.md", "examples", None
    return "bin/whist", "share/doc/whist/README.md", "share/doc/whist/examples", \
        "share/man/man1/whist.1"


class InstallTest(unittest.TestCase):
    maxDiff = None

    @classmethod
    def setUpClass(cls):
        cls.destdir = tempfile.mkdtemp(prefix="whist-install-")
        build = os.path.dirname(e2e.BINARY)
        # The build tree was configured for its own prefix; the manual page
        # names that one.
        cls.result = subprocess.run(["cmake", "--install", build, "--prefix", PREFIX],
                                    env=dict(os.environ, DESTDIR=cls.destdir),
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                    timeout=e2e.RUN_TIMEOUT)
        cls.root = cls.destdir + PREFIX

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.destdir, ignore_errors=True)

    def path(self, *parts):
        return os.path.join(self.root, *parts)

    def test_the_files_in_their_places(self):
        self.assertEqual(self.result.returncode, 0, self.result.stdout.decode())
        program, readme, examples, manual = layout()
        installed = sorted(os.path.relpath(os.path.join(d, f), self.root)
                           for d, _, files in os.walk(self.destdir) for f in files)
        tables = [examples + "/" + name for name in whist_model.TABLE_NAMES]
        self.assertEqual(installed, sorted([program, readme] + tables + ([manual] if manual else [])))
        self.assertTrue(os.access(self.path(program), os.X_OK))
        for name in whist_model.TABLE_NAMES:
            with open(self.path(examples, name), "rb") as f:
                self.assertEqual(f.read(), fixtures.example_tables()[name], name)

    def test_the_manual_page(self):
        manual = layout()[3]
        if manual is None:
            self.skipTest("Windows has no manual pages: the README tells how to use the program")
        page = self.path(manual)
        lint = subprocess.run(["groff", "-ww", "-z", "-man", page], stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, timeout=e2e.RUN_TIMEOUT)
        self.assertEqual((lint.returncode, lint.stdout.decode()), (0, ""))
        shown = subprocess.run(["man", "-l", page], env=dict(os.environ, MANWIDTH="80"),
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               timeout=e2e.RUN_TIMEOUT)
        self.assertEqual(shown.returncode, 0, shown.stderr.decode())
        lines = shown.stdout.decode().splitlines()
        self.assertEqual([line for line in lines if line in SECTIONS], SECTIONS)
        self.assertLessEqual(max(len(line) for line in lines), 80)
        # It names where the example tables are.
        self.assertIn("/share/doc/whist/examples", shown.stdout.decode())

    def test_the_installed_program_on_the_installed_tables(self):
        program, _, examples, _ = layout()
        result = e2e.run_pipe(b"0.5\n1\n", self.path(examples),
                              command=e2e.program(self.path(program)))
        self.assertEqual(result.returncode, 0, result.stderr)
        expected = whist_model.Run(b"0.5\n1\n", fixtures.example_tables()).screen.dump()
        self.assertEqual(e2e.decode_screen(result.stdout), expected)


if __name__ == "__main__":
    e2e.take_binary_argument()
    unittest.main()
