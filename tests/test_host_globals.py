"""The POSIX host holds what a signal handler must reach in one object, and
nothing else of it is mutable at namespace or function scope: `nm` of its
library shows that object as its only writable data."""

import subprocess
import sys
import unittest

LIBRARY = None
NM = "nm"
THE_ONE = "posixHostState"


def writable_symbols(library):
    """The names of the library's objects in writable data (.data, .bss)."""
    listing = subprocess.run([NM, "-C", library], check=True, capture_output=True, text=True)
    names = []
    for line in listing.stdout.splitlines():
        parts = line.split(None, 2)
        # Names that begin with two underscores are the compiler's own (a
        # sanitizer's marks beside each object).
        if len(parts) == 3 and parts[1] in "BbDd" and not parts[2].startswith("__"):
            names.append(parts[2])
    return names


class HostGlobalsTest(unittest.TestCase):
    def test_one_object_is_all_the_mutable_state(self):
        self.assertEqual(writable_symbols(LIBRARY), [THE_ONE])


if __name__ == "__main__":
    LIBRARY = sys.argv.pop(1)
    if len(sys.argv) > 1:
        NM = sys.argv.pop(1)
    unittest.main()
