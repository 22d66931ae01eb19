"""The install: what `cmake --install` puts below DESTDIR and the prefix, a
manual page that groff reads without a warning and man renders, and an
installed program that runs on the installed example tables."""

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
        installed = sorted(os.path.relpath(os.path.join(d, f), self.root)
                           for d, _, files in os.walk(self.destdir) for f in files)
        examples = ["share/doc/whist/examples/" + name for name in whist_model.TABLE_NAMES]
        self.assertEqual(installed, sorted(["bin/whist", "share/man/man1/whist.1",
                                            "share/doc/whist/README.md"] + examples))
        self.assertTrue(os.access(self.path("bin", "whist"), os.X_OK))
        for name in whist_model.TABLE_NAMES:
            with open(self.path("share/doc/whist/examples", name), "rb") as f:
                self.assertEqual(f.read(), fixtures.example_tables()[name], name)

    def test_the_manual_page(self):
        page = self.path("share/man/man1/whist.1")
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
        examples = self.path("share/doc/whist/examples")
        result = e2e.run_pipe(b"0.5\n1\n", examples, command=e2e.program(self.path("bin", "whist")))
        self.assertEqual(result.returncode, 0, result.stderr)
        expected = whist_model.Run(b"0.5\n1\n", fixtures.example_tables()).screen.dump()
        self.assertEqual(e2e.decode_screen(result.stdout), expected)


if __name__ == "__main__":
    e2e.take_binary_argument()
    unittest.main()
