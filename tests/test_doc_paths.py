"""The documents for developers name only files that are there: every path in
docs/*.md is a file or folder of the tree.

What a path is: in code spans and code blocks, a word with a slash or a file
name with an extension of the tree's kinds; in the prose, a word with a
slash that ends in such an extension or in a slash. A path with a slash is
read from the top of the tree; a bare file name must be the name of some
file of the tree. Braces name several files (`test_host.{h,cpp}`) and a
star any (`examples/*.DAT`). Left alone are what no clone holds: the
system's paths (absolute, or a package's `usr/...` as lintian names them),
system headers (`<pty.h>`), the build directories (`build/`,
`build-web/`, ...), the files a command makes as it runs (MADE), and
words that only look like file names (NO_FILE).

Started like every end-to-end script, with the path of the whist binary; this
one does not run it.
"""

import fnmatch
import glob
import os
import re
import subprocess
import sys
import unittest

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DOCS = os.path.join(TOP, "docs")

CODE_BLOCK = re.compile(r"^```[^\n]*\n(.*?)^```", re.M | re.S)
CODE_SPAN = re.compile(r"`([^`\n]+)`")
SYSTEM_HEADER = re.compile(r"<[\w./]+>")
WORD = re.compile(r"[\w.{},*/+-]+")
EXTENSIONS = re.compile(
    r"\.(cpp|h|py|sh|md|json|txt|cmake|in|DAT|png|html|js|css|yml|clang-format|clang-tidy)$")
BUILT = re.compile(r"^(build|build-[\w-]+)/")
# Paths of an installed system, absolute or as lintian names them in a
# package; files that commands in the documents make as they run.
INSTALLED = ("/", "usr/", "http:", "https:")
MADE = {"deps.dot", "compile_commands.json",
        # the site that make_site.py makes in build-web/site/
        "index.html", "icon-192.png", "icon-512.png", "robots.txt"}
# Words shaped like file names that name none: an extension alone (`.js`),
# and the page's storage keys (`whist.table.S4.DAT`, `whist.kept-at.S4.DAT`,
# in a folder's site `whist@/a/.table.S4.DAT`).
NO_FILE = re.compile(r"^(\.\w+|whist(@/[\w/-]*)?\.(table|kept-at)\..*)$")


def paths_in(text):
    """The paths a document names: those of its code blocks, then of its
    code spans, then of its prose."""
    blocks = CODE_BLOCK.findall(text)
    spans = CODE_SPAN.findall(CODE_BLOCK.sub("", text))
    prose = CODE_SPAN.sub("", CODE_BLOCK.sub("", text))
    words = []
    for code in blocks + spans:
        for word in WORD.findall(SYSTEM_HEADER.sub("", code)):
            # A value given to an option or a variable: the part after "=".
            word = word.rstrip(".,").split("=")[-1]
            if "/" in word or EXTENSIONS.search(word):
                words.append(word)
    for word in WORD.findall(prose):
        word = word.rstrip(".,")
        if "/" in word and (word.endswith("/") or EXTENSIONS.search(word)):
            words.append(word)
    return words


def expand(word):
    """A word with braces as the words it stands for."""
    found = re.search(r"\{([^{}]*)\}", word)
    if not found:
        return [word]
    head, tail = word[: found.start()], word[found.end():]
    return [w for part in found.group(1).split(",") for w in expand(head + part + tail)]


def tree_files():
    listed = subprocess.run(["git", "ls-files", "--cached", "--others", "--exclude-standard"],
                            cwd=TOP, capture_output=True, text=True)
    if listed.returncode == 0:
        return set(listed.stdout.split())
    return {os.path.relpath(os.path.join(root, name), TOP)
            for root, _, names in os.walk(TOP) for name in names}


def missing(word, names):
    """Why a path of a document names nothing, or None when it names
    something of the tree or something no clone holds."""
    if word.startswith(INSTALLED) or BUILT.match(word) or word in MADE or NO_FILE.match(word):
        return None
    if "/" not in word:
        if word in names or any(fnmatch.fnmatch(n, word) for n in names):
            return None
        return "no file of the tree has that name"
    if glob.glob(os.path.join(TOP, word)):
        return None
    return "no such file or folder from the top of the tree"


def missing_in(text):
    """The paths of `text` that name nothing."""
    names = {os.path.basename(f) for f in tree_files()}
    return [p for w in paths_in(text) for p in expand(w) if missing(p, names)]


class DocumentPathsTest(unittest.TestCase):
    def test_every_path_names_a_file_of_the_tree(self):
        files = tree_files()
        names = {os.path.basename(f) for f in files}
        documents = sorted(glob.glob(os.path.join(DOCS, "*.md")))
        self.assertTrue(documents)
        wrong = []
        for document in documents:
            with open(document, encoding="utf-8") as f:
                text = f.read()
            for word in paths_in(text):
                for path in expand(word):
                    why = missing(path, names)
                    if why:
                        wrong.append("%s: %s: %s" % (os.path.relpath(document, TOP), path, why))
        self.assertEqual(wrong, [])

    def test_a_path_that_names_nothing_is_found(self):
        text = ("The wait is `tools/process_wait.py`; the model\n"
                "```\npython3 tests/tools/whist_model.py --table=nowhere/S4.DAT\n```\n"
                "and `tests/support/test_host.{h,cpp,txt}`, `examples/*.XYZ`, `gone.cpp`,\n"
                "one and/or 1/16 of tests/gone/ or host/gone.h.\n")
        self.assertEqual(missing_in(text), ["nowhere/S4.DAT", "tools/process_wait.py",
                                            "tests/support/test_host.txt", "examples/*.XYZ",
                                            "gone.cpp", "tests/gone/", "host/gone.h"])

    def test_what_no_clone_holds_is_left_alone(self):
        text = ("`build-web/whist.html`, `build/app/app_tests`, `/usr/share/doc/whist`,\n"
                "`[usr/bin/whist]`, `<pty.h>`, `cmake --graphviz=deps.dot build`,\n"
                "a `.js` file, the key `whist.table.S4.DAT`,\n"
                "`tests/tools/process_wait.py`, `host/`, `test_host.{h,cpp}`.\n")
        self.assertEqual(missing_in(text), [])


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        sys.argv.pop(1)  # the binary's path, which this test does not need
    unittest.main()
