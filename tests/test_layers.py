"""The source tree keeps its layers: each folder includes only from the
folders below it, and only the host's platform folders (and tests) touch the
operating system.

    runtime <- numbers <- console <- app        host implements console's seams
"""

import os
import re
import sys
import unittest

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)

# What each folder's own files may include of the project.
ALLOWED = {
    "runtime": {"runtime"},
    "numbers": {"runtime", "numbers"},
    "console": {"runtime", "numbers", "console"},
    "app": {"runtime", "numbers", "console", "app"},
    # A platform's host reaches the program only through the seam.
    "host/windows": {"platform", "host"},
}
# Headers of the operating system, which only host/<platform>/ and the tests use.
SYSTEM_HEADERS = re.compile(r"^(unistd\.h|termios\.h|poll\.h|fcntl\.h|pty\.h|util\.h|signal\.h|"
                            r"grp\.h|pwd\.h|dirent\.h|windows\.h|sys/.*)$")
SOURCE = re.compile(r"\.(h|cpp)$")


def sources(folder):
    root = os.path.join(TOP, folder)
    for name in sorted(os.listdir(root)):
        if SOURCE.search(name):
            yield os.path.join(folder, name)


def includes(path):
    with open(os.path.join(TOP, path), encoding="utf-8") as f:
        return INCLUDE.findall(f.read())


def is_test(path):
    return path.endswith("_test.cpp")


class LayerTest(unittest.TestCase):
    def test_each_layer_includes_only_from_below(self):
        for folder, allowed in ALLOWED.items():
            for path in sources(folder):
                for kind, header in includes(path):
                    if kind != '"':
                        continue
                    top = header.split("/")[0]
                    if top == "tests" and is_test(path):
                        continue  # the shared test helpers
                    if path == "app/main.cpp" and top == "host":
                        continue  # the one place that picks a host
                    with self.subTest(path=path, header=header):
                        self.assertIn(top, allowed)

    def test_only_the_platform_folders_touch_the_operating_system(self):
        for folder in ("runtime", "numbers", "console", "app", "host"):
            for path in sources(folder):
                if is_test(path):
                    continue
                for kind, header in includes(path):
                    with self.subTest(path=path, header=header):
                        self.assertFalse(kind == "<" and SYSTEM_HEADERS.match(header),
                                         "%s includes <%s>" % (path, header))

    def test_each_platform_folder_touches_its_own_system_alone(self):
        foreign = {"host/posix": re.compile(r"^windows\.h$"),
                   "host/windows": re.compile(r"^(unistd\.h|termios\.h|poll\.h|fcntl\.h|pty\.h|"
                                              r"util\.h|grp\.h|pwd\.h|dirent\.h|sys/.*)$")}
        for folder, headers in foreign.items():
            for path in sources(folder):
                for kind, header in includes(path):
                    with self.subTest(path=path, header=header):
                        self.assertFalse(kind == "<" and headers.match(header),
                                         "%s includes <%s>" % (path, header))

    def test_no_program_source_uses_the_test_doubles(self):
        for folder in ("runtime", "numbers", "console", "app", "host", "host/posix",
                       "host/windows"):
            for path in sources(folder):
                if is_test(path):
                    continue
                for kind, header in includes(path):
                    with self.subTest(path=path, header=header):
                        self.assertFalse(header.startswith("tests/"))


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        sys.argv.pop(1)  # the binary's path, which this test does not need
    unittest.main()
