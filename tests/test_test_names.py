"""The names of the tests stay the same from one listing to the next, so
that `ctest -R`, the timing CTest keeps of each test and the history of a
test's failures can follow them: `ctest -N` lists the same names twice in a
row, each unit test binary lists the same names on every start, and no name
holds a memory address (a parameter that GoogleTest names by its value
when its suite gives no name of its own)."""

import json
import os
import re
import subprocess
import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean

CTEST = os.environ.get("WHIST_CTEST", "ctest")
BUILD = os.environ.get("WHIST_BUILD_DIR", "")
ADDRESS = re.compile(r"0x[0-9a-fA-F]{4,}")
LISTED = re.compile(r"^\s*Test\s+#\d+: (.+?)\s*$", re.M)
TIMEOUT = 120  # seconds for one listing


def ctest_names():
    listing = subprocess.run([CTEST, "-N"], cwd=BUILD, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, check=True, timeout=TIMEOUT)
    return LISTED.findall(listing.stdout.decode())


def unit_test_binaries():
    """The commands that start each GoogleTest binary of the build, as CTest
    runs them (under an emulator for a cross build), without the filter."""
    shown = subprocess.run([CTEST, "--show-only=json-v1"], cwd=BUILD, stdout=subprocess.PIPE,
                           check=True, timeout=TIMEOUT)
    commands = set()
    for test in json.loads(shown.stdout)["tests"]:
        command = test.get("command", [])
        if any(word.startswith("--gtest_filter=") for word in command):
            commands.add(tuple(word for word in command if not word.startswith("--gtest_")))
    return sorted(commands)


def gtest_names(command):
    """The full names that a GoogleTest binary lists, without the comments
    in which it prints each parameter's value."""
    listing = subprocess.run(list(command) + ["--gtest_list_tests"], stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, check=True, timeout=TIMEOUT)
    names, suite = [], ""
    for line in listing.stdout.decode().splitlines():
        line = line.split("#")[0].rstrip()
        if not line or line.startswith("Running main()"):
            continue
        if line.startswith(" "):
            names.append(suite + line.strip())
        else:
            suite = line
    return names


class TestNamesTest(unittest.TestCase):
    def test_ctest_lists_the_same_names_twice_in_a_row(self):
        first = ctest_names()
        self.assertGreater(len(first), 0, "ctest -N listed no test")
        self.assertEqual(ctest_names(), first)

    def test_no_name_holds_an_address(self):
        self.assertEqual([name for name in ctest_names() if ADDRESS.search(name)], [])

    def test_each_binary_lists_the_same_names_on_every_start(self):
        binaries = unit_test_binaries()
        self.assertGreater(len(binaries), 0, "CTest runs no GoogleTest binary")
        names = set(ctest_names())
        for command in binaries:
            with self.subTest(binary=os.path.basename(command[-1])):
                first = gtest_names(command)
                self.assertEqual(gtest_names(command), first)
                # CTest knows each test by the name the binary gives it.
                self.assertEqual([name for name in first if name not in names], [])


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        sys.argv.pop(1)  # the binary's path, which this test does not need
    unittest.main()
