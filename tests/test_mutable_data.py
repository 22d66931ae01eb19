"""The portable layers hold no mutable data: no object of the runtime,
numbers, console or app library lives in a writable data section, at
namespace or function scope. A run makes its state and passes it down; only
a host keeps what a signal handler must reach.

    test_mutable_data.py --nm NM --compiler CXX LIBRARY...

nm lists each object with its section (tools/writable_data.py).
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import unittest


import writable_data  # noqa: E402

ARGS = None


def writable_objects(nm, archive):
    """Each object in writable data, as "member: name (letter, section)"."""
    return ["%s: %s (%s, %s)" % found for found in writable_data.writable_objects(nm, archive)]


class MutableDataTest(unittest.TestCase):
    maxDiff = None

    def test_no_library_of_the_program_holds_mutable_data(self):
        self.assertTrue(ARGS.libraries)
        for library in ARGS.libraries:
            with self.subTest(library=os.path.basename(library)):
                self.assertEqual(writable_objects(ARGS.nm, library), [])

    def test_the_check_finds_a_global_and_a_function_static(self):
        # The same compiler and nm on an object with a mutable global, a zero
        # one, a counter kept inside a function and an inline variable: all
        # four are named, and the constants beside them are not.
        scratch = tempfile.mkdtemp(prefix="whist-mutable-")
        try:
            source = os.path.join(scratch, "planted.cpp")
            with open(source, "w") as f:
                f.write("int planted = 7;\n"
                        "static int zero;\n"
                        "extern const int kept = 3;\n"
                        "inline int shared = 5;\n"
                        "extern const char* const kName = \"named\";\n"
                        "int count() { static int calls = 1; return ++calls + ++zero + ++shared; }\n")
            objects = os.path.join(scratch, "planted.o")
            subprocess.run([ARGS.compiler, "-std=c++20", "-O2", "-c", source, "-o", objects],
                           check=True)
            names = " ".join(writable_objects(ARGS.nm, objects))
            for name in ("planted", "zero", "count()::calls", "shared"):
                self.assertIn(name, names)
            self.assertNotIn("kept", names)
            self.assertNotIn("kName", names)
        finally:
            shutil.rmtree(scratch)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--nm", required=True)
    parser.add_argument("--compiler", required=True)
    parser.add_argument("libraries", nargs="*")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
