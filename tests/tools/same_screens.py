#!/usr/bin/env python3
"""Runs every end-to-end fixture with two builds of whist and compares what
they print, byte for byte: a build for another machine, started under the
emulator that WHIST_EMULATOR names, against this machine's own.

    WHIST_EMULATOR="qemu-aarch64 -L /usr/aarch64-linux-gnu" \\
        python3 tests/tools/same_screens.py build/whist build-aarch64/whist
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean

import e2e  # noqa: E402
import fixtures  # noqa: E402


def outcome(command, name):
    with e2e.Workspace() as work:
        work.stage_fixture(name)
        result = e2e.run_pipe(fixtures.read_keys(name), work.path, command=command)
    # Each run has a folder of its own, which the words of a table not
    # found name.
    return result.returncode, result.stdout, result.stderr.replace(os.fsencode(work.path), b"FOLDER")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: %s <whist> <whist-for-the-emulator>" % sys.argv[0])
    native, emulated = (os.path.abspath(path) for path in sys.argv[1:])
    names = fixtures.fixture_names()
    differing = [name for name in names if outcome([native], name) != outcome(e2e.program(emulated), name)]
    print("%d fixtures, %d with a different screen%s" %
          (len(names), len(differing), "".join(" " + name for name in differing)))
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
