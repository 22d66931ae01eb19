"""The source tree keeps its layers: each folder includes only from itself
and the folders below it, and only the host's platform folders (and tests)
touch the operating system.

    runtime <- numbers <- console <- app                    the program
    seam <- console                                         the seam it draws on
    seam <- host <- host/posix, host/windows, host/web      its hosts
    app, host/web <- host/web/page                          the page's build: the constants of both
    main.cpp: the program on the host that CMake links (programHost(), seam/host.h)

The seam has two parts: the terminal (seam/terminal.h), which the console
takes, and the table files (seam/tables.h), which the program's tables
take; seam/host.h holds both with what a host knows when it starts.

No source outside host/ asks which platform it is on.

The program and its hosts meet only in seam/.
"""

import os
import re
import shutil
import sys
import tempfile
import unittest

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
SOURCE = re.compile(r"\.(h|cpp)$")
PLATFORM_IF = re.compile(r"^\s*#\s*(el)?if.*\b(_WIN32|__APPLE__|__linux__|__EMSCRIPTEN__)\b", re.M)

PROGRAM = ("runtime", "numbers", "console", "app")
PLATFORMS = ("host/posix", "host/windows", "host/web")

# What the files of each folder may include of the project.
ALLOWED = {
    "seam": {"seam"},
    "runtime": {"runtime"},
    "numbers": {"runtime", "numbers"},
    "console": {"seam", "runtime", "numbers", "console"},
    "app": {"seam", "runtime", "numbers", "console", "app"},
    "host": {"seam", "host"},
}
for _folder in PLATFORMS:
    ALLOWED[_folder] = {"seam", "host", _folder}
# The page's build prints the program's constants and the bridge's for the
# page (program_constants.cpp): like main.cpp, it stands above both.
ALLOWED["host/web/page"] = set(ALLOWED["app"]) | {"host", "host/web", "host/web/page"}

# Headers of an operating system, which only a platform folder and the
# tests use; and, for each platform folder, the headers of the others.
POSIX_HEADERS = (r"unistd\.h|termios\.h|poll\.h|fcntl\.h|pty\.h|util\.h|signal\.h|grp\.h|"
                 r"pwd\.h|dirent\.h|sys/.*")
SYSTEM_HEADERS = re.compile(r"^(%s|windows\.h|emscripten.*)$" % POSIX_HEADERS)
FOREIGN_HEADERS = {
    "host/posix": re.compile(r"^(windows\.h|emscripten.*)$"),
    "host/windows": re.compile(r"^(%s|emscripten.*)$" % POSIX_HEADERS),
    "host/web": re.compile(r"^(%s|windows\.h)$" % POSIX_HEADERS),
}


def folder_of(path):
    """The layer folder a file or an included header belongs to."""
    parts = path.split("/")
    if parts[0] == "host" and len(parts) > 2:
        return "host/" + parts[1]
    return parts[0] if len(parts) > 1 else ""


def sources(top, folder):
    root = os.path.join(top, folder)
    if not os.path.isdir(root):
        return
    for name in sorted(os.listdir(root)):
        if SOURCE.search(name):
            yield folder + "/" + name


def includes(top, path):
    with open(os.path.join(top, path), encoding="utf-8") as f:
        text = f.read()
    return INCLUDE.findall(text), text


def is_test(path):
    return path.endswith("_test.cpp")


def outside_the_hosts(top):
    """Every source of the tree outside host/ and the build directories."""
    for root, folders, names in os.walk(top):
        relative = os.path.relpath(root, top)
        folders[:] = sorted(f for f in folders if not (
            f.startswith((".", "build")) or f == "node_modules" or
            (relative == "." and f == "host")))
        for name in sorted(names):
            if SOURCE.search(name):
                yield os.path.normpath(os.path.join(relative, name))


def violations(top):
    """Every include or platform test that breaks a rule, as text."""
    found = ["%s asks which platform it is on" % path for path in outside_the_hosts(top)
             if PLATFORM_IF.search(includes(top, path)[1])]
    for folder, allowed in ALLOWED.items():
        for path in sources(top, folder):
            found_includes, _ = includes(top, path)
            for kind, header in found_includes:
                if kind == "<":
                    if is_test(path):
                        continue
                    foreign = FOREIGN_HEADERS.get(folder)
                    if folder not in PLATFORMS and SYSTEM_HEADERS.match(header):
                        found.append("%s includes <%s>, a header of a system" % (path, header))
                    elif foreign and foreign.match(header):
                        found.append("%s includes <%s> of another platform" % (path, header))
                    continue
                if header.startswith("tests/"):
                    if not is_test(path):
                        found.append("%s uses the test doubles (%s)" % (path, header))
                    continue
                if is_test(path):
                    continue  # a test may reach whatever it tests
                if folder_of(header) not in allowed:
                    found.append("%s includes %s, which is above it" % (path, header))
    return found


def diagram_rules(diagram):
    """What each folder of the diagram may include: itself and every folder
    below it, where "a <- b, c" puts a below b and c."""
    below = {}
    for line in diagram.splitlines():
        if "<-" not in line:
            continue
        chain = re.split(r"\s{2,}", line.strip())[0]
        steps = [[name.strip() for name in step.split(",")] for step in chain.split("<-")]
        for lower, upper in zip(steps, steps[1:]):
            for folder in lower + upper:
                below.setdefault(folder, set())
            for folder in upper:
                below[folder].update(lower)
    rules = {}
    for folder in below:
        reach, todo = {folder}, [folder]
        while todo:
            for lower in below[todo.pop()]:
                if lower not in reach:
                    reach.add(lower)
                    todo.append(lower)
        rules[folder] = reach
    return rules


class LayerTest(unittest.TestCase):
    maxDiff = None

    def test_each_folder_includes_only_from_itself_and_below(self):
        self.assertEqual(violations(TOP), [])

    def test_the_diagram_draws_the_rules(self):
        self.assertEqual(diagram_rules(__doc__), ALLOWED)

    def test_every_folder_of_the_source_has_its_rule(self):
        others = {"tests", "bench", "fuzz", "examples"}
        folders = [entry for entry in os.listdir(TOP) if os.path.isdir(os.path.join(TOP, entry))]
        folders += ["host/" + entry for entry in os.listdir(os.path.join(TOP, "host"))
                    if os.path.isdir(os.path.join(TOP, "host", entry))]
        for folder in sorted(folders):
            has_sources = any(SOURCE.search(name) for name in os.listdir(os.path.join(TOP, folder)))
            if has_sources and folder not in others:
                with self.subTest(folder=folder):
                    self.assertIn(folder, ALLOWED, "%s/ has sources but no rule" % folder)

    def test_the_check_finds_a_host_that_reaches_into_the_program(self):
        # The rules catch a fault where it would matter: a copy of the tree
        # with one upward include and one platform test added fails.
        scratch = tempfile.mkdtemp(prefix="whist-layers-")
        try:
            for folder in list(ALLOWED):
                os.makedirs(os.path.join(scratch, folder), exist_ok=True)
            with open(os.path.join(scratch, "host/posix/wrong.cpp"), "w") as f:
                f.write('#include "app/run.h"\n')
            with open(os.path.join(scratch, "host/break.h"), "w") as f:
                f.write('#include "runtime/program_end.h"\n')
            with open(os.path.join(scratch, "console/wrong.cpp"), "w") as f:
                f.write('#if defined(_WIN32)\n#include "host/posix/terminal.h"\n#endif\n')
            with open(os.path.join(scratch, "app/wrong.cpp"), "w") as f:
                f.write('#include <unistd.h>\n')
            with open(os.path.join(scratch, "main.cpp"), "w") as f:
                f.write('#ifdef __EMSCRIPTEN__\nextern "C" int whist_check();\n#endif\n')
            with open(os.path.join(scratch, "host/windows/entry.cpp"), "w") as f:
                f.write('#if defined(_WIN32)\n#endif\n')
            self.assertEqual(sorted(violations(scratch)), [
                "app/wrong.cpp includes <unistd.h>, a header of a system",
                "console/wrong.cpp asks which platform it is on",
                "console/wrong.cpp includes host/posix/terminal.h, which is above it",
                "host/break.h includes runtime/program_end.h, which is above it",
                "host/posix/wrong.cpp includes app/run.h, which is above it",
                "main.cpp asks which platform it is on",
            ])
        finally:
            shutil.rmtree(scratch)


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        sys.argv.pop(1)  # the binary's path, which this test does not need
    unittest.main()
