"""The portable layers hold no mutable data: no object of the runtime,
numbers, console or app library lives in a writable data section, at
namespace or function scope. A run makes its state and passes it down; only
a host keeps what a signal handler must reach.

    test_mutable_data.py --nm NM --compiler CXX LIBRARY...

nm lists each object's symbols with a letter for its section: b and B (zero
filled), d and D (initialised data) are the writable ones, the ones checked.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

WRITABLE = set("bBdD")
MEMBER = re.compile(r"^(.*):$")
SYMBOL = re.compile(r"^[0-9A-Fa-f]*\s+(\S)\s+(.+)$")

# What an instrumented build adds of its own: the sanitizers' records of
# each global and each source location, never an object of the program.
INSTRUMENTATION = re.compile(r"^(\.L|__asan|___asan|__ubsan|__sancov|__odr_asan|\*\.L)|\.Lubsan_")

ARGS = None


def writable_objects(nm, archive):
    """Each object of a writable section in an archive, as "member: name"."""
    listing = subprocess.run([nm, "-C", archive], check=True, capture_output=True,
                             text=True).stdout
    member = os.path.basename(archive)
    found = []
    for line in listing.splitlines():
        header = MEMBER.match(line)
        if header:
            member = header.group(1)
            continue
        symbol = SYMBOL.match(line)
        if not symbol or symbol.group(1) not in WRITABLE:
            continue
        name = symbol.group(2)
        if INSTRUMENTATION.search(name):
            continue
        found.append("%s: %s (%s)" % (member, name, symbol.group(1)))
    return found


class MutableDataTest(unittest.TestCase):
    maxDiff = None

    def test_no_library_of_the_program_holds_mutable_data(self):
        self.assertTrue(ARGS.libraries)
        for library in ARGS.libraries:
            with self.subTest(library=os.path.basename(library)):
                self.assertEqual(writable_objects(ARGS.nm, library), [])

    def test_the_check_finds_a_global_and_a_function_static(self):
        # The same compiler and nm on an archive of one object with a mutable
        # global, a zero one, and a counter kept inside a function: all three
        # are named, and the constant beside them is not.
        scratch = tempfile.mkdtemp(prefix="whist-mutable-")
        try:
            source = os.path.join(scratch, "planted.cpp")
            with open(source, "w") as f:
                f.write("int planted = 7;\n"
                        "static int zero;\n"
                        "extern const int kept = 3;\n"
                        "int count() { static int calls = 1; return ++calls + ++zero; }\n")
            objects = os.path.join(scratch, "planted.o")
            subprocess.run([ARGS.compiler, "-std=c++20", "-O2", "-c", source, "-o", objects],
                           check=True)
            names = " ".join(writable_objects(ARGS.nm, objects))
            for name in ("planted", "zero", "count()::calls"):
                self.assertIn(name, names)
            self.assertNotIn("kept", names)
        finally:
            shutil.rmtree(scratch)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--nm", required=True)
    parser.add_argument("--compiler", required=True)
    parser.add_argument("libraries", nargs="*")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
