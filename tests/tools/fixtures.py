"""Reading the fixtures of tests/data and running the model on them.

A fixture is a directory with the keys typed ("keys", raw bytes), the screen
expected through the pipe interface ("expected.txt"), the table files of the
run that differ from those of examples/ (the others are the example tables)
and, for runs whose tables are missing or that need the host to fail in a
particular way, a file "conditions" with one condition a line:

    missing NAME      there is no table NAME
    directory NAME    the table NAME is a directory
    unreadable NAME   the table NAME cannot be read by the user who runs whist
    descriptors N     whist runs with at most N open file descriptors
    size NAME BYTES   the table NAME is extended (sparse) to BYTES bytes
    zeros NAME        the table NAME is a link to /dev/zero, a stream without end
"""

import os

import whist_model

TESTS_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA_DIR = os.path.join(TESTS_DIR, "data")
EXAMPLES_DIR = os.path.join(os.path.dirname(TESTS_DIR), "examples")

# Conditions that take the place of the table they name.
REPLACING = ("missing", "directory", "zeros")


def fixture_dir(name):
    return os.path.join(DATA_DIR, name)


def example_tables():
    """The tables of examples/: name -> bytes."""
    tables = {}
    for table in whist_model.TABLE_NAMES:
        with open(os.path.join(EXAMPLES_DIR, table), "rb") as f:
            tables[table] = f.read()
    return tables


def own_tables(name):
    """The tables a fixture holds itself, those that differ from examples/."""
    tables = {}
    for table in whist_model.TABLE_NAMES:
        path = os.path.join(fixture_dir(name), table)
        if os.path.exists(path):
            with open(path, "rb") as f:
                tables[table] = f.read()
    return tables


def staged_tables(name):
    """The table files laid out for a run, before its conditions apply:
    the example tables with the fixture's own in their place, less those
    that a condition replaces."""
    tables = example_tables()
    tables.update(own_tables(name))
    for condition in read_conditions(name):
        if condition[0] in REPLACING:
            del tables[condition[1]]
    return tables


def read_conditions(name):
    path = os.path.join(fixture_dir(name), "conditions")
    if not os.path.exists(path):
        return []
    with open(path) as f:
        return [line.split() for line in f if line.strip()]


def read_keys(name):
    with open(os.path.join(fixture_dir(name), "keys"), "rb") as f:
        return f.read()


def read_expected(name):
    with open(os.path.join(fixture_dir(name), "expected.txt"), encoding="utf-8") as f:
        return f.read()


def read_tables(name):
    """The tables of a fixture as the model sees them: name -> bytes, or a
    HostFailure for a table that the conditions make unusable; a missing
    table is absent."""
    tables = staged_tables(name)
    for condition in read_conditions(name):
        if condition[0] in ("directory", "unreadable"):
            tables[condition[1]] = whist_model.HostFailure(75)
        elif condition[0] == "descriptors":
            # 0, 1 and 2 are taken; each table holds one descriptor.
            first_refused = int(condition[1]) - 3 + 1
            if first_refused <= len(whist_model.TABLE_NAMES):
                tables[whist_model.TABLE_NAMES[first_refused - 1]] = whist_model.HostFailure(67)
        elif condition[0] == "zeros":
            # More zero bytes than 28 fields of 255 characters can take.
            tables[condition[1]] = bytes(28 * 256)
        elif condition[0] == "size":
            # The bytes added are zeros after the 28th number: never read.
            pass
    return tables


def model_run(name):
    return whist_model.Run(read_keys(name), read_tables(name))


def fixture_names():
    return sorted(n for n in os.listdir(DATA_DIR)
                  if os.path.exists(os.path.join(DATA_DIR, n, "expected.txt")))
