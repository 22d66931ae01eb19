"""The portable layers hold no mutable data: no object of the runtime,
numbers, console or app library lives in a writable data section, at
namespace or function scope. A run makes its state and passes it down; only
a host keeps what a signal handler must reach.

    test_mutable_data.py --nm NM --compiler CXX LIBRARY...

nm gives each object a letter for its kind of section: b and B (zero
filled), d and D (initialised data); an object that the linker keeps one
copy of (an inline variable, a function's static in a template) has u, V
or v, a letter of its binding instead. The section itself says whether the
object is writable: data read only once relocated (.data.rel.ro, where a
table of pointers to constant texts goes) is not.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

DATA = set("bBdDuVv")
WRITABLE_SECTION = re.compile(r"^\.(data|bss|tdata|tbss)(?!\.rel\.ro)")

# What the toolchain adds of its own: the names of sections, the pointer to
# the exception personality routine, and the sanitizers' records of each
# global, never an object of the program.
TOOLCHAIN = re.compile(r"^(\.|DW\.ref\.|__asan|___asan|__ubsan|__sancov|__odr_asan|\*\.L)")

ARGS = None


def writable_objects(nm, archive):
    """Each object in a writable section of an archive, as "member: name
    (letter, section)"."""
    listing = subprocess.run([nm, "-C", "--format=sysv", archive], check=True,
                             capture_output=True, text=True).stdout
    member = os.path.basename(archive)
    found = []
    for line in listing.splitlines():
        if line.startswith("Symbols from "):
            member = os.path.basename(line[len("Symbols from "):].rstrip(":").split("[")[-1])
            member = member.rstrip("]")
            continue
        fields = line.rsplit("|", 6)
        if len(fields) != 7:
            continue
        name, letter, section = fields[0].strip(), fields[2].strip(), fields[6].strip()
        if letter not in DATA or not WRITABLE_SECTION.match(section) or TOOLCHAIN.match(name):
            continue
        found.append("%s: %s (%s, %s)" % (member, name, letter, section))
    return found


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
