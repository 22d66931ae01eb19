"""The set-up: tools/ensure-packages finds which Debian packages of the groups
asked for are missing, installs them as root, names the one command that
installs them for anyone else, and tells in words what is needed where there
is no dpkg. It runs here with stand-ins for dpkg-query, id and apt-get as
the only commands on its PATH, beside a list of packages of the test's own.
Then the project's own list: well formed, and holding what the tests name
when a tool is missing."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean

import e2e  # noqa: E402
import test_install  # noqa: E402

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCRIPT = os.path.join(TOP, "tools", "ensure-packages")
LIST = os.path.join(TOP, "tools", "packages.txt")

SAMPLE_LIST = """\
# A list of the test's own.

[test]
cmake         # CMake, the build
tmux          # tmux, the tests in a terminal

[ci]
wine          # wine, the tests for Windows
"""
INSTALLED = "install ok installed"

# dpkg-query -W -f=FORMAT NAME: the statuses of NAME in the file `statuses`
# beside it ("NAME STATUS" lines; one for each architecture it is installed
# for), or no package found. Without a NAME, the lines of the file
# `provides`: each package's status and what it provides, as the script's
# format asks for them.
FAKE_DPKG_QUERY = """\
#!/bin/sh
[ "$1" = -W ] || exit 2
if [ -z "$3" ]; then
  while IFS= read -r line; do printf '%s\\n' "$line"; done < "${0%/*}/provides"
  exit 0
fi
found=1
while read -r name status; do
  if [ "$name" = "$3" ]; then printf '%s\\n' "$status"; found=0; fi
done < "${0%/*}/statuses"
[ "$found" = 0 ] || echo "dpkg-query: no packages found matching $3" >&2
exit "$found"
"""
# id -u: the user id in the file `uid`.
FAKE_ID = """\
#!/bin/sh
[ "$1" = -u ] || exit 2
read -r uid < "${0%/*}/uid"
echo "$uid"
"""
# apt-get: each call's arguments as a line of `apt-get.log`; the status in
# the file `apt-get.status`.
FAKE_APT_GET = """\
#!/bin/sh
echo "$*" >> "${0%/*}/apt-get.log"
read -r status < "${0%/*}/apt-get.status"
exit "$status"
"""


# locale -a: the lines of the file `locales`.
FAKE_LOCALE = """\
#!/bin/sh
[ "$1" = -a ] || exit 2
while IFS= read -r line; do printf '%s\\n' "$line"; done < "${0%/*}/locales"
"""
LOCALE_LINE = "locale ru_RU.UTF-8   # the tests in Russian"


class Machine:
    """A scratch folder with the script and a list beside it, and a bin
    folder of stand-ins that is the script's whole PATH."""

    def __init__(self, statuses, uid, dpkg=True, apt_status=0, provides=(), locales=None):
        self.path = tempfile.mkdtemp(prefix="whist-setup-")
        self.bin = os.path.join(self.path, "bin")
        os.mkdir(self.bin)
        tools = os.path.join(self.path, "tools")
        os.mkdir(tools)
        self.script = os.path.join(tools, "ensure-packages")
        shutil.copy2(SCRIPT, self.script)
        self.write(os.path.join(tools, "packages.txt"),
                   SAMPLE_LIST if locales is None else SAMPLE_LIST.replace("[ci]", LOCALE_LINE + "\n[ci]"))
        fakes = {"id": FAKE_ID, "apt-get": FAKE_APT_GET}
        if locales is not None:
            fakes["locale"] = FAKE_LOCALE
            self.write(os.path.join(self.bin, "locales"), "".join(name + "\n" for name in locales))
        if dpkg:
            fakes["dpkg-query"] = FAKE_DPKG_QUERY
        for name, text in fakes.items():
            self.write(os.path.join(self.bin, name), text, mode=0o755)
        self.write(os.path.join(self.bin, "statuses"),
                   "".join("%s %s\n" % (name, status) for name, each in statuses.items()
                           for status in ([each] if isinstance(each, str) else each)))
        self.write(os.path.join(self.bin, "provides"), "".join(line + "\n" for line in provides))
        self.write(os.path.join(self.bin, "uid"), "%d\n" % uid)
        self.write(os.path.join(self.bin, "apt-get.status"), "%d\n" % apt_status)

    @staticmethod
    def write(path, text, mode=0o644):
        with open(path, "w") as f:
            f.write(text)
        os.chmod(path, mode)

    def run(self, *groups):
        return subprocess.run([self.script] + list(groups), env={"PATH": self.bin},
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              timeout=e2e.RUN_TIMEOUT)

    def apt_get_calls(self):
        log = os.path.join(self.bin, "apt-get.log")
        if not os.path.exists(log):
            return []
        with open(log) as f:
            return f.read().splitlines()

    def close(self):
        shutil.rmtree(self.path, ignore_errors=True)


def outcome(groups, statuses, uid=1000, dpkg=True, apt_status=0, provides=(), locales=None):
    """(exit status, standard output, standard error, apt-get's calls)."""
    machine = Machine(statuses, uid, dpkg, apt_status, provides, locales)
    try:
        result = machine.run(*groups)
        return result.returncode, result.stdout.decode(), result.stderr.decode(), \
            machine.apt_get_calls()
    finally:
        machine.close()


ALL_INSTALLED = {"cmake": INSTALLED, "tmux": INSTALLED, "wine": INSTALLED}


class EnsurePackagesTest(unittest.TestCase):
    maxDiff = None

    def test_a_user_is_told_the_one_command_for_what_is_missing(self):
        cases = [
            ("nothing missing", ["test"], ALL_INSTALLED, (0, "", "", [])),
            ("nothing missing, two groups", ["test", "ci"], ALL_INSTALLED, (0, "", "", [])),
            ("one missing", ["test"], {"cmake": INSTALLED, "wine": INSTALLED},
             (1, "", "sudo apt-get install tmux\n", [])),
            ("removed, its settings kept", ["test", "ci"],
             {"cmake": "deinstall ok config-files", "tmux": INSTALLED},
             (1, "", "sudo apt-get install cmake wine\n", [])),
            ("half installed", ["test"], {"cmake": "install ok half-installed", "tmux": INSTALLED},
             (1, "", "sudo apt-get install cmake\n", [])),
            ("installed for two architectures", ["test"],
             {"cmake": INSTALLED, "tmux": (INSTALLED, INSTALLED)},
             (0, "", "", [])),
            ("only the groups asked for", ["ci"], {}, (1, "", "sudo apt-get install wine\n", [])),
        ]
        for what, groups, statuses, expected in cases:
            with self.subTest(what):
                self.assertEqual(outcome(groups, statuses), expected)

    def test_a_package_another_one_provides_is_there(self):
        # As a nodejs of another origin provides npm, and conflicts with it.
        cmake_only = {"cmake": INSTALLED}
        cases = [
            ("provided", ["ii  tmux-next, tmux,"], (0, "", "", [])),
            ("provided at a version", ["ii  tmux-next, tmux (= 3.3),"], (0, "", "", [])),
            ("by a package removed", ["rc  tmux-next, tmux,"], (1, "", "sudo apt-get install tmux\n", [])),
            ("only a name that begins alike", ["ii  tmux-plugins,", "ii  tmuxp, tmux-ng,"],
             (1, "", "sudo apt-get install tmux\n", [])),
        ]
        for what, provides, expected in cases:
            with self.subTest(what):
                self.assertEqual(outcome(["test"], cmake_only, provides=provides), expected)

    def test_root_installs_what_is_missing(self):
        status, stdout, stderr, calls = outcome(["test", "ci"], {"tmux": INSTALLED}, uid=0)
        self.assertEqual(status, 0, stderr)
        self.assertEqual(calls, ["update -q", "install -y -q --no-install-recommends cmake wine"])

    def test_root_with_nothing_missing_calls_no_apt_get(self):
        self.assertEqual(outcome(["test"], ALL_INSTALLED, uid=0), (0, "", "", []))

    def test_a_failed_install_fails(self):
        status, _, _, calls = outcome(["test"], {}, uid=0, apt_status=100)
        self.assertEqual(calls, ["update -q"])
        self.assertNotEqual(status, 0)

    def test_without_dpkg_it_says_in_words_what_is_needed(self):
        status, stdout, stderr, calls = outcome(["test"], {}, dpkg=False)
        self.assertEqual((status, stdout, calls), (0, "", []))
        self.assertIn("no Debian or Ubuntu system", stderr)
        self.assertTrue(stderr.endswith("\n  CMake, the build\n  tmux, the tests in a terminal\n"),
                        stderr)
        self.assertNotIn("wine", stderr)

    def test_a_user_is_told_the_command_for_a_missing_locale(self):
        cases = [
            ("there", ["test"], ["C", "ru_RU.utf8"], (0, "")),
            ("there, as named", ["test"], ["ru_RU.UTF-8"], (0, "")),
            ("missing", ["test"], ["C", "C.utf8", "ru_RU.koi8r"],
             (1, "sudo locale-gen ru_RU.UTF-8   (its line uncommented in /etc/locale.gen)\n")),
            ("not the group's", ["ci"], ["C"], (0, "")),
        ]
        for what, groups, locales, expected in cases:
            with self.subTest(what):
                status, _, stderr, _ = outcome(groups, ALL_INSTALLED, locales=locales)
                self.assertEqual((status, stderr), expected)

    def test_a_group_not_in_the_list(self):
        status, stdout, stderr, calls = outcome(["test", "tests"], {})
        self.assertEqual((status, stdout, calls), (2, "", []))
        self.assertRegex(stderr, r"no group tests in .*packages\.txt, only: test ci\n$")


class PackageListTest(unittest.TestCase):
    def groups(self):
        """Each group of the list and the names of its packages; its
        locales are in the group "locales"."""
        groups = {"locales": []}
        group = None
        with open(LIST) as f:
            for line in f:
                line = line.split("#")[0].strip()
                if line.startswith("["):
                    group = line.strip("[]")
                    groups[group] = []
                elif line.startswith("locale "):
                    groups["locales"].append(line.split()[1])
                elif line:
                    groups[group].append(line)
        return groups

    def test_the_list_is_well_formed(self):
        groups = self.groups()
        for locale in groups.pop("locales"):
            with self.subTest(locale=locale):
                self.assertRegex(locale, r"^[a-z]{2,3}_[A-Z]{2}\.UTF-8$")
        self.assertEqual(list(groups), ["test", "ci", "package", "web", "test-web"])
        names = [name for members in groups.values() for name in members]
        self.assertEqual(len(names), len(set(names)))
        for name in names:
            with self.subTest(name=name):
                self.assertRegex(name, r"^[a-z0-9][a-z0-9+.-]+$")

    def test_make_test_gets_the_russian_locale_and_its_tools(self):
        self.assertIn("ru_RU.UTF-8", self.groups()["locales"])
        for package in ("locales", "gettext"):
            with self.subTest(package=package):
                self.assertIn(package, self.groups()["test"])

    def test_make_test_gets_the_packages_the_tests_name(self):
        named = [package for _, package in test_install.MANUAL_TOOLS] + ["util-linux"]
        for package in named:
            with self.subTest(package=package):
                self.assertIn(package, self.groups()["test"])

    def recipe(self, target):
        """The commands of a target of the Makefile, in order."""
        with open(os.path.join(TOP, "Makefile")) as f:
            text = f.read()
        body = re.search(r"^%s:[^\n]*\n((?:\t[^\n]*\n)+)" % re.escape(target), text, re.M)
        self.assertIsNotNone(body, target)
        return [line.strip() for line in body.group(1).splitlines()]

    def asked_for(self, target):
        """The packages the target's first command asks for."""
        first = self.recipe(target)[0].split()
        self.assertEqual(first[0], "tools/ensure-packages", target)
        groups = self.groups()
        return [name for group in first[1:] for name in groups[group]]

    def test_make_web_asks_only_for_what_building_the_page_takes(self):
        asked = self.asked_for("web")
        for package in ("emscripten", "node-acorn", "esbuild", "zopfli"):
            self.assertIn(package, asked)
        # The browsers and their drivers are the tests' alone.
        for package in ("chromium", "chromium-driver", "firefox-esr", "webkit2gtk-driver",
                        "python3-selenium", "xvfb", "npm"):
            with self.subTest(package=package):
                self.assertNotIn(package, asked)
                self.assertIn(package, self.asked_for("test-web"))

    def test_make_package_asks_for_everything_before_it_writes_anything(self):
        asked = self.asked_for("package")
        # The tools the package's build looks for (cmake/), and the page it
        # holds; make, CMake and the compiler are every build's.
        for package in ("strip-nondeterminism", "dpkg-dev", "emscripten", "esbuild", "zopfli"):
            with self.subTest(package=package):
                self.assertIn(package, asked)
        with open(os.path.join(TOP, "cmake", "finish_packages.cmake")) as f:
            self.assertIn("find_program(WHIST_STRIP_NONDETERMINISM strip-nondeterminism)",
                          f.read())

    def test_each_package_says_what_it_is_for(self):
        with open(LIST) as f:
            entries = [line for line in f if re.match(r"^[a-z0-9]", line)]
        for entry in entries:
            with self.subTest(entry=entry.split()[0]):
                self.assertRegex(entry, r"^(locale )?\S+\s+# \S")


if __name__ == "__main__":
    e2e.take_binary_argument()
    unittest.main()
