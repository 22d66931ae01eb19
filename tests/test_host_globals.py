"""The POSIX host holds what a signal handler must reach in one object, and
nothing else of it is mutable at namespace or function scope: `nm` of its
library shows that object as its only writable data."""

import sys
import unittest


import writable_data  # noqa: E402

LIBRARY = None
NM = "nm"
THE_ONE = "posixHostState"


def writable_symbols(library):
    """The names of the library's objects in writable data."""
    return [name for _, name, _, _ in writable_data.writable_objects(NM, library)]


class HostGlobalsTest(unittest.TestCase):
    def test_one_object_is_all_the_mutable_state(self):
        self.assertEqual(writable_symbols(LIBRARY), [THE_ONE])


if __name__ == "__main__":
    LIBRARY = sys.argv.pop(1)
    if len(sys.argv) > 1:
        NM = sys.argv.pop(1)
    unittest.main()
