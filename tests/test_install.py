"""The install: what `cmake --install` puts below DESTDIR and the prefix, a
manual page that groff reads without a warning and man renders by its file
and by its name, the Debian documents (the copyright file with the licence,
the changelog of this version, both compressed as Debian wants where it
wants that), a README whose links lead to installed files, and an installed
program that runs on the installed example tables. On Windows the program,
the README, the licence and the tables lie in one folder, the one the zip
holds, and there is no manual page."""

import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean

import e2e  # noqa: E402
import fixtures  # noqa: E402
import whist_model  # noqa: E402

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PREFIX = "/usr"
SECTIONS = ["NAME", "SYNOPSIS", "DESCRIPTION", "KEYS", "FILES", "EXIT STATUS", "EXAMPLES"]
RUSSIAN_SECTIONS = ["ИМЯ", "ОБЗОР", "ОПИСАНИЕ", "КЛАВИШИ", "ФАЙЛЫ", "КОД ВЫХОДА", "ПРИМЕРЫ"]
DOC = "share/doc/whist"
MANUAL = "share/man/man1/whist.1.gz"
RUSSIAN_MANUAL = "share/man/ru/man1/whist.1.gz"
# Each manual page: its file, its sections, its locale, its source, and
# how groff reads it (the Russian one as UTF-8, into UTF-8).
MANUALS = [(MANUAL, SECTIONS, "C.UTF-8", "whist.1", []),
           (RUSSIAN_MANUAL, RUSSIAN_SECTIONS, "ru_RU.UTF-8", "ru/whist.1", ["-k", "-Tutf8"])]
# The tools that read a manual page, and the Debian packages they come in.
MANUAL_TOOLS = [("groff", "groff-base"), ("man", "man-db")]
COPYRIGHT_FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
MARKDOWN_LINK = re.compile(r"\[[^\]]*\]\(([^)\s]+)\)")
# A picture the README shows with HTML, for a width of its own.
HTML_PICTURE = re.compile(r"<img\s[^>]*\bsrc=\"([^\"]+)\"")


def layout():
    """The installed files relative to the prefix: the program, the README,
    the folder of the example tables, and the rest of the documents."""
    if e2e.windows_program():
        return "whist.exe", "README.md", "examples", \
            ["README.ru.md", "LICENSE", "docs/whist-page.png", "docs/whist-phone.png"]
    return "bin/whist", DOC + "/README.md", DOC + "/examples", \
        [MANUAL, RUSSIAN_MANUAL, DOC + "/README.ru.md", DOC + "/copyright", DOC + "/changelog.gz",
         DOC + "/docs/whist-page.png", DOC + "/docs/whist-phone.png"]


def missing_manual_tools(path=None):
    """What to install to read the manual page when a tool for it is not on
    `path` (the PATH when None); None when they are all there."""
    missing = [(tool, package) for tool, package in MANUAL_TOOLS
               if shutil.which(tool, path=path) is None]
    if not missing:
        return None
    tools = [tool for tool, _ in missing]
    packages = [package for _, package in missing]
    return "%s not found: the manual page is read with the Debian package%s %s " \
        "(sudo apt-get install %s)" % (" and ".join(tools), "s" if len(packages) > 1 else "",
                                       " and ".join(packages), " ".join(packages))


def gzip_header(path):
    """(flags, modification time, extra flags) of a gzip member's header."""
    with open(path, "rb") as f:
        header = f.read(10)
    return header[3], int.from_bytes(header[4:8], "little"), header[8]


def paragraphs(text):
    """The paragraphs of a Debian control-style file, each a dict of its
    fields; a field's continuation lines follow its first line."""
    result = []
    for block in re.split(r"\n\s*\n", text.strip("\n")):
        fields = {}
        name = None
        for line in block.split("\n"):
            if line.startswith((" ", "\t")):
                fields[name] += "\n" + line
                continue
            name, _, value = line.partition(":")
            fields[name] = value.strip()
        result.append(fields)
    return result


def licence_text(field):
    """A License field's text as plain lines: the name on its first line
    dropped, each line's leading blank too, a lone dot an empty line."""
    lines = field.split("\n")[1:]
    return "\n".join("" if line.strip() == "." else line[1:] for line in lines) + "\n"


class ManualToolsTest(unittest.TestCase):
    def test_a_missing_tool_is_named_with_its_debian_package(self):
        with tempfile.TemporaryDirectory(prefix="whist-path-") as empty:
            with_man = os.path.join(empty, "with-man")
            os.mkdir(with_man)
            with open(os.path.join(with_man, "man"), "w") as f:
                f.write("#!/bin/sh\n")
            os.chmod(os.path.join(with_man, "man"), 0o755)
            cases = [
                (with_man, "groff not found: the manual page is read with the Debian package "
                           "groff-base (sudo apt-get install groff-base)"),
                (empty, "groff and man not found: the manual page is read with the Debian "
                        "packages groff-base and man-db (sudo apt-get install groff-base man-db)"),
            ]
            for path, message in cases:
                with self.subTest(path=os.path.basename(path)):
                    self.assertEqual(missing_manual_tools(path), message)


class InstallTest(unittest.TestCase):
    maxDiff = None

    @classmethod
    def setUpClass(cls):
        cls.destdir = tempfile.mkdtemp(prefix="whist-install-")
        cls.build = os.path.dirname(e2e.BINARY)
        # The build tree was configured for its own prefix; the manual page
        # names that one.
        cls.result = subprocess.run(["cmake", "--install", cls.build, "--prefix", PREFIX],
                                    env=dict(os.environ, DESTDIR=cls.destdir),
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                    timeout=e2e.RUN_TIMEOUT)
        cls.root = cls.destdir + PREFIX

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.destdir, ignore_errors=True)

    def path(self, *parts):
        return os.path.join(self.root, *parts)

    def read(self, *parts):
        with open(self.path(*parts), encoding="utf-8") as f:
            return f.read()

    def skip_on_windows(self, why):
        if e2e.windows_program():
            self.skipTest(why)

    def test_the_files_in_their_places(self):
        self.assertEqual(self.result.returncode, 0, self.result.stdout.decode())
        program, readme, examples, documents = layout()
        installed = sorted(os.path.relpath(os.path.join(d, f), self.root)
                           for d, _, files in os.walk(self.destdir) for f in files)
        tables = [examples + "/" + name for name in whist_model.TABLE_NAMES]
        self.assertEqual(installed, sorted([program, readme] + tables + documents))
        self.assertTrue(os.access(self.path(program), os.X_OK))
        for name in whist_model.TABLE_NAMES:
            with open(self.path(examples, name), "rb") as f:
                self.assertEqual(f.read(), fixtures.example_tables()[name], name)

    def test_the_manual_page(self):
        self.skip_on_windows("Windows has no manual pages: the README tells how to use the program")
        missing = missing_manual_tools()
        if missing:
            self.fail(missing)
        for manual, sections, locale, _, device in MANUALS:
            with gzip.open(self.path(manual)) as f:
                source = f.read()
            lint = subprocess.run(["groff"] + device + ["-ww", "-z", "-man"], input=source,
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                  timeout=e2e.RUN_TIMEOUT)
            self.assertEqual((lint.returncode, lint.stdout.decode()), (0, ""), manual)
            # By its file, and by its name in the installed manual's folder
            # under its locale.
            readers = {"file": ["man", "-l", self.path(manual)], "name": ["man", "whist"]}
            for how, command in readers.items():
                with self.subTest(manual=manual, how=how):
                    env = e2e.environment_with(LANG=locale, MANWIDTH="80",
                                               MANPATH=self.path("share/man"))
                    shown = subprocess.run(command, env=env, stdout=subprocess.PIPE,
                                           stderr=subprocess.PIPE, timeout=e2e.RUN_TIMEOUT)
                    self.assertEqual(shown.returncode, 0, shown.stderr.decode())
                    lines = shown.stdout.decode().splitlines()
                    self.assertEqual([line for line in lines if line in sections], sections)
                    self.assertLessEqual(max(len(line) for line in lines), 80)
                    # It names where the example tables are.
                    self.assertIn("/share/doc/whist/examples", shown.stdout.decode())

    def test_compressed_as_debian_wants(self):
        """gzip -9n: no file name and no time stamp in the header, so that
        a rebuild gives the same bytes, and the best compression."""
        self.skip_on_windows("the Windows folder holds no compressed file")
        sources = {manual: os.path.join(self.build, source) for manual, _, _, source, _ in MANUALS}
        sources.update({
                   DOC + "/changelog.gz": os.path.join(TOP, "packaging", "debian", "changelog")})
        for installed, source in sources.items():
            with self.subTest(installed=installed):
                flags, mtime, extra_flags = gzip_header(self.path(installed))
                self.assertEqual((flags, mtime, extra_flags), (0, 0, 2))
                with gzip.open(self.path(installed)) as f, open(source, "rb") as g:
                    self.assertEqual(f.read(), g.read())

    def test_the_licence_goes_with_the_program(self):
        with open(os.path.join(TOP, "LICENSE"), encoding="utf-8") as f:
            licence = f.read()
        if e2e.windows_program():
            self.assertEqual(self.read("LICENSE"), licence)
            return
        header, files, expat = paragraphs(self.read(DOC, "copyright"))
        self.assertEqual((header["Format"], header["Upstream-Name"]), (COPYRIGHT_FORMAT, "whist"))
        self.assertEqual((files["Files"], files["License"]), ("*", "Expat"))
        holder = re.search(r"^Copyright \(c\) (.+)$", licence, re.M).group(1)
        self.assertEqual(files["Copyright"], holder)
        self.assertEqual(expat["License"].split("\n")[0], "Expat")
        self.assertEqual(licence_text(expat["License"]), licence[licence.index("Permission"):])

    def test_the_changelog_names_this_version(self):
        self.skip_on_windows("the zip holds no changelog")
        with gzip.open(self.path(DOC, "changelog.gz"), "rt", encoding="utf-8") as f:
            first = f.readline()
        version = subprocess.run(e2e.program(self.path(layout()[0])) + ["--version"],
                                 stdout=subprocess.PIPE, timeout=e2e.RUN_TIMEOUT)
        self.assertEqual(version.returncode, 0)
        self.assertRegex(first, r"^whist \(%s\) unstable; urgency=\w+$"
                         % re.escape(version.stdout.decode().split()[1]))

    def test_the_readme_links_only_installed_files(self):
        readme = layout()[1]
        for read in (readme, os.path.join(os.path.dirname(readme), "README.ru.md")):
            text = self.read(read)
            for target in MARKDOWN_LINK.findall(text) + HTML_PICTURE.findall(text):
                if re.match(r"^(\w+:|#)", target):
                    continue
                with self.subTest(readme=read, target=target):
                    linked = os.path.join(os.path.dirname(self.path(read)), target.split("#")[0])
                    self.assertTrue(os.path.exists(linked), "not installed: " + target)

    def test_the_installed_program_on_the_installed_tables(self):
        program, _, examples, _ = layout()
        result = e2e.run_pipe(b"0.5\n1\n", self.path(examples),
                              command=e2e.program(self.path(program)))
        self.assertEqual(result.returncode, 0, result.stderr)
        expected = whist_model.Run(b"0.5\n1\n", fixtures.example_tables()).screen.dump()
        self.assertEqual(e2e.decode_screen(result.stdout), expected)

    def test_a_table_not_found_names_the_installed_examples(self):
        # In a folder without tables the installed program names the folder
        # it looked in and the example tables its install put beside it.
        program, _, examples, _ = layout()
        with e2e.Workspace() as work:
            result = e2e.run_pipe(b"", work.path, args=["--k", "0", "--system", "1"],
                                  command=e2e.program(self.path(program)))
        self.assertEqual(result.returncode, 53)
        self.assertEqual(result.stderr.decode(),
                         "whist: S4.DAT: table file not found (error 53 at 201)\n" +
                         e2e.looked_for_in("S4.DAT", work.path) +
                         "whist: the example tables are in %s\n" % e2e.host_path(self.path(examples)))

    def test_the_program_of_the_build_names_no_examples(self):
        # Run from its build tree, the program has no install beside it.
        with e2e.Workspace() as work:
            result = e2e.run_pipe(b"", work.path, args=["--k", "0", "--system", "1"])
        self.assertEqual(result.stderr.decode(),
                         "whist: S4.DAT: table file not found (error 53 at 201)\n" +
                         e2e.looked_for_in("S4.DAT", work.path))


if __name__ == "__main__":
    e2e.take_binary_argument()
    unittest.main()
