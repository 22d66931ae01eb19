"""Many generated runs through the pipe interface, each compared with the
screen the model works out for it: tables in every layout the separator rules
allow and numbers in every form of the syntax; key streams full of editing
keys and ignored bytes. The generators are seeded, so every run is the same
on every machine, and a failure names its seed."""

import os
import random
import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "tools"))

import e2e  # noqa: E402
import fixtures  # noqa: E402
import whist_model  # noqa: E402

TABLE_RUNS = 150
KEY_RUNS = 300

SPECIAL_NUMBERS = ["123456789", "0.000123", "9.99996", "99.99996", "-9.99996", "0.00001",
                   "-0.00001", "12345678901234567", "&HFFFF", "&H8000", "1E-5", "2.5E+1"]
SEPARATORS = [" ", " ", " ", ",", " , ", "\t ", "  ", "\n", "\r\n", "\r", " \n", "\n\n",
              "\r\n\r\n", "\t", ",,", ";"]


def table_number(rnd):
    kind = rnd.random()
    if kind < 0.5:
        return "%.*f" % (rnd.choice([0, 1, 2, 3]), rnd.uniform(-50, 150))
    if kind < 0.55:
        return rnd.choice(SPECIAL_NUMBERS)
    if kind < 0.65:
        return "%d%s%d" % (rnd.randint(1, 999), rnd.choice("EeDd"), rnd.randint(-3, 2))
    if kind < 0.75:
        return rnd.choice(["&H%X" % rnd.randint(0, 200), "&O%o" % rnd.randint(0, 200),
                           "&B1011", ".5", "5.", "-0", "", "x", "1,5", "\"7\"", "12abc"])
    if kind < 0.85:
        return "%d" % rnd.randint(-20, 200)
    return "%.2f" % rnd.uniform(0, 100)


def table_file(rnd):
    parts = []
    for _ in range(rnd.randint(24, 36)):
        parts.append(table_number(rnd))
        parts.append(rnd.choice(SEPARATORS))
    data = "".join(parts).encode()
    if rnd.random() < 0.1:
        cut = rnd.randint(0, len(data))
        data = data[:cut] + b"\x1a" + data[cut:]
    if rnd.random() < 0.1:
        data = whist_model.BYTE_ORDER_MARK + data
    return data


def table_keys(rnd):
    k = rnd.choice(["0", "0.5", "1", "-1", "0.25", "0.75", ".3", "2", "-0.5", "1E-3", "0.1"])
    s = rnd.choice(["1", "2", "3", "1.5", "2.5", "1.25", "2.75"])
    return ("%s\n%s\n" % (k, s)).encode()


KEY_PIECES = [b"0", b"1", b"2", b"5", b"9", b".", b"E", b"D", b"-", b"+", b" ", b"a", b"&",
              b"H", b"\x08", b"\x7f", b"\x1b", b"\x1b[D", b"\t", "Д".encode(), b"\x01",
              b"\x00", b"\xff"]


def entry(rnd, longest):
    return b"".join(rnd.choice(KEY_PIECES) for _ in range(rnd.randint(0, longest)))


def key_stream(rnd):
    return (entry(rnd, rnd.choice([5, 20, 120, 300])) + rnd.choice([b"\n", b"\r", b"\r\n"])
            + rnd.choice([b"1", b"2", b"3", b"1.5", b""]) + entry(rnd, 3)
            + rnd.choice([b"\n", b"", b"\r\n"]))


class DifferentialTest(unittest.TestCase):
    def compare(self, seed, keys, tables, work):
        result = e2e.run_pipe(keys, work.path)
        run = whist_model.Run(keys, tables)
        e2e.assert_outcome(self, result, run.end, "seed %d, keys %r" % (seed, keys),
                           run.separator_hint, run.input_ended)
        actual = result.stdout.decode("utf-8", errors="replace")
        expected = run.screen.dump()
        self.assertEqual(actual, expected, "seed %d, keys %r:%s"
                         % (seed, keys, e2e.screen_difference(actual, expected)))

    def test_generated_tables(self):
        with e2e.Workspace() as work:
            for seed in range(TABLE_RUNS):
                rnd = random.Random(seed)
                tables = {name: table_file(rnd) for name in whist_model.TABLE_NAMES}
                work.stage_tables(tables)
                with self.subTest(seed=seed):
                    self.compare(seed, table_keys(rnd), tables, work)

    def test_generated_key_streams(self):
        with e2e.Workspace() as work:
            tables = fixtures.example_tables()
            work.stage_tables(tables)
            for seed in range(KEY_RUNS):
                rnd = random.Random(100000 + seed)
                with self.subTest(seed=seed):
                    self.compare(seed, key_stream(rnd), tables, work)


if __name__ == "__main__":
    e2e.take_binary_argument()
    unittest.main()
