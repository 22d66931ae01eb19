"""Writes the fixtures of tests/data: the keys of each run, the tables in
which it differs from examples/, the conditions it needs, and the screen that
the model works out for it.

Run it again only after a change of the definitions below or of the model;
every expected.txt it writes is reviewed by hand before it is kept.
"""

import os
import random
import shutil
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import fixtures  # noqa: E402
import whist_model  # noqa: E402
from fixtures import example_tables  # noqa: E402


def lines(rows, eol=b"\n"):
    return b"".join(b" ".join(v.encode() for v in row) + eol for row in rows)


def with_tables(**changes):
    """The example tables with some replaced (bytes) or removed (None)."""
    tables = example_tables()
    for key, content in changes.items():
        name = key.replace("_", ".") if key.endswith("_DAT") else key
        if content is None:
            del tables[name]
        else:
            tables[name] = content
    return tables


EXAMPLE_S4_ROWS = [
    ["66.47", "43.99", "23.5", "26.81", "32.26", "64.47", "55.67"],
    ["46.91", "13.0", "18.34", "25.88", "10.4", "53.68", "14.2"],
    ["51.43", "29.32", "8.6", "23.82", "21.31", "57.13", "22.24"],
    ["62.25", "32.1", "21.68", "25.25", "22.1", "51.94", "33.83"],
]


def example_s3_fields():
    return example_tables()["S3.DAT"].split()


# S3.DAT followed by 28 more numbers, for the second pass of S = 1.25.
S3_TWICE = example_tables()["S3.DAT"] + lines([
    ["61.5", "20.25", "12.0", "24.75", "18.5", "58.0", "30.25"],
    ["70.0", "45.5", "10.5", "22.0", "30.0", "69.75", "40.0"],
    ["55.25", "25.0", "9.75", "20.5", "15.0", "50.5", "28.0"],
    ["80.0", "35.0", "20.0", "30.0", "25.0", "75.0", "32.5"],
])

# Values that do not fit the field "##.####": on the left a long piece at
# column 10 (the second one stays on the row), on the right a long piece at
# column 44, which pushes the second piece of its row to the next row.
LAYOUT_S4 = lines([
    ["40", "20", "10", "10", "15", "40", "20"],        # K = 0.5: 0.5 and 25
    ["50", "25", "30", "3", "10", "50", "25"],         # unit: -12.5 and 300
    ["60", "30", "10", "12", "5", "80", "80"],         # unit: 0.9375, Ps = 0
    ["100", "1", "99", "-23.4", "0", "100", "1"],      # optimal: 123.4...
])
LAYOUT_S3 = lines([
    ["30", "10", "5", "5", "5", "30", "20"],
    ["40", "20", "20", "20", "10", "30", "10"],        # unit: Pr = Ps = 1
    ["25.5", "12.25", "6.5", "8.75", "4.0", "25.5", "12.25"],
    ["100", "1", "99", "-23.4", "0", "100", "1"],      # optimal: 123.4...
])

# Row 3 of S4.DAT with X1 - X3 - X2 + X4 = 0 (unit coefficient).
ZERO_ROW3_S4 = lines(EXAMPLE_S4_ROWS[:2] + [
    ["51.5", "29.25", "8.5", "-13.75", "21.31", "57.13", "22.24"],
] + EXAMPLE_S4_ROWS[3:])

# Row 1 of S3.DAT, optimal mode (K = 0): Ps = 0 / 0.
ZERO_OVER_ZERO_S3 = lines([
    ["69.16", "23.0", "23.5", "23.5", "20.25", "43.75", "46.55"],
]) + b"\n".join(example_tables()["S3.DAT"].split(b"\n")[1:])

# Row 1 of R4.DAT (K = 1): the ratio is beyond single range.
RATIO_OVERFLOW_R4 = lines([
    ["1", "0.5", "0.5", "1E-39", "3", "1", "0.5"],
]) + b"\n".join(example_tables()["R4.DAT"].split(b"\n")[1:])

# Row 1 of S4N.DAT (K = 1): Pr near -1 with X1 = 3E38 makes Er overflow.
WEIGHTED_OVERFLOW_S4N = lines([
    ["3E38", "2E38", "0", "-2E38", "1", "50", "20"],
]) + b"\n".join(example_tables()["S4N.DAT"].split(b"\n")[1:])

# The numbers of the example S4.DAT under every separator rule: commas with
# blanks around them, tabs after a blank, CR alone, blank lines with LF line
# ends, a quote-free trailing comment after the 28th number, and a number
# across the border of the first two blocks of 128 bytes.
_SEPARATORS_HEAD = (
    b"66.47 , 43.99,23.5 \t 26.81\t 32.26\n\n\n64.47   55.67\r"
    b"46.91 13.0\r18.34  \t\t25.88 10.4 53.68,14.2\n"
    b"51.43 29.32 8.6 23.82 21.31 57.13 ")
SEPARATORS_S4 = (
    _SEPARATORS_HEAD.ljust(126) +  # "22.24" spans bytes 126 ... 130
    b"22.24\n62.25 32.1 21.68 25.25 22.1 51.94 33.83 this text is never read\n"
)

# Fields that shift: an empty line with CR LF line ends, a comma at the end of
# a line and two commas in a row give empty fields (0); a tab right after a
# number belongs to its field; a double quote is an ordinary character; the
# radix and exponent forms of the number syntax.
SHIFTING_S3 = (
    b"69.16 23.0 &H17 26.81 20.2 69.47 4655D-2\r\n"
    b"\r\n"
    b"64.42 55.84 9.21 26.81 31.57 75.09\r\n"
    b"82.74,40.36,,10.17 25.95\t7 34.58 68.5 14.43,\r\n"
    b"\"58.18\" 32.09 9.5 20.82 21.82 60.04 45.62 &H1F 1D2\r\n"
)

# The number syntax in a table: exponents with E or D, signs, leading zeros,
# text after the number, radix forms, and texts that are no number.
NUMBER_FORMS_S4 = lines([
    ["6647d-2", "+43.99", "235E-1", "26.81abc", "32.26#", "0064.47", "55.670000000000000"],
    [".4691E2", "&HD", "1834e-2", "25.88E+0", "10.4!", "53.68%", "14.2D"],
    ["51.43", "&B11101", "&O10", "23.82", "21.31", "5.713E1", "0.000000000000000001"],
    ["62.25", "&40", "21.68", "25.25", "22.1", "51.94", "3383E-2.5"],
])

def nineteen_digits(text):
    """The number of `text` spelt with 19 digits: zeros after its last one."""
    if "." not in text:
        text += "."
    return text + "0" * (19 - sum(c.isdigit() for c in text))


# The numbers of the example S4.DAT, each spelt with 19 digits or more: a
# number is read by its value, whatever its count of digits, so the screen
# is that of the example tables. In the first row leading zeros, digits past
# the 19th that round the kept ones down and up, and exponents.
LONG_DIGITS_S4 = lines([
    ["66.47000000000000001", "0000000000000043.99", "23.500000000000000000000001",
     "26.8099999999999999999999", "3226000000000000000E-17", "0.6447000000000000000E2",
     "." + "0" * 61 + "5567D63"],
] + [[nineteen_digits(t) for t in row] for row in EXAMPLE_S4_ROWS[1:]])

# A table field beyond single range.
FIELD_OVERFLOW_S3 = lines([
    ["69.16", "23.0", "23.51", "1E39", "20.2", "69.47", "46.55"],
]) + b"\n".join(example_tables()["S3.DAT"].split(b"\n")[1:])

# 27 numbers followed by blanks and one line end.
S3_27_FIELDS = b" ".join(example_s3_fields()[:27]) + b"   \n"

# A 1Ah byte after the 20th number; what follows is never read.
S4_1A_AFTER_20 = b" ".join(lines(EXAMPLE_S4_ROWS).split()[:20]) + b"\x1a 1 2 3 4 5 6 7 8 9\n"

# A first field of 300 zeros: 255 of them make one field (0), the other 45
# the next one (0 again).
S4_300_DIGITS = (b"0" * 300 + b" " + b" ".join(lines(EXAMPLE_S4_ROWS).split()[1:]) + b"\n")


# The example tables as an editor that writes a UTF-8 byte-order mark saves
# them: the mark is no part of the data, and the screen is the examples'.
WITH_BYTE_ORDER_MARK = {name: whist_model.BYTE_ORDER_MARK + content
                        for name, content in example_tables().items()}

# S4.DAT as a spreadsheet exports it, with a tab between the numbers: a tab
# separates none, so each line is one field that reads as its first number,
# and the table ends before its 5th number.
TAB_SEPARATED_S4 = lines(EXAMPLE_S4_ROWS, b"\r\n").replace(b" ", b"\t")


def garbage():
    """Bytes of every kind, the same on every run."""
    rnd = random.Random(1884)
    alphabet = (list(range(256)) + [0x20] * 40 + [0x0A] * 8 + [0x2C] * 8
                + list(b"0123456789") * 8 + list(b".-+Ee&H") * 2)
    data = bytes(rnd.choice(alphabet) for _ in range(3000))
    return data.replace(b"\x1a", b"\x1b")


FIXTURES = {
    # The three modes of K and the three systems.
    "k0_s1": (b"0\n1\n", example_tables()),
    "k05_s1": (b"0.5\n1\n", example_tables()),
    "km1_s1": (b"-1\n1\n", example_tables()),
    "k05_s2_crlf": (b"0.5\r\n2\r\n", example_tables()),
    "k1_s3": (b"1\n3\n", example_tables()),
    # K typed in other forms of the number syntax.
    "k_typed_forms": (b"  5E-1abc\n&O1\n", example_tables()),
    "k_minus_zero": (b"-0\n1\n", example_tables()),
    "k_denormal": (b"1E-39\n1\n", example_tables()),
    "k_huge": (b"3E38\n1\n", example_tables()),
    # K beyond single range by its exponent, and K with 19 digits, whose
    # single is that of 0.33333333.
    "k_exponent_400": (b"1e400\n1\n", example_tables()),
    "k_19_digits": (b"0.3333333333333333333\n1\n", example_tables()),
    # Pairs of tables chosen by the rounding of F.
    "s2_75": (b"0.5\n2.75\n", example_tables()),
    "s3_5": (b"0.5\n3.5\n", example_tables()),
    "s1_5": (b"0.5\n1.5\n", example_tables()),
    "s1_25_second_pass": (b"0.5\n1.25\n", with_tables(S3_DAT=S3_TWICE)),
    "s1_25_end_of_table": (b"0.5\n1.25\n", example_tables()),
    # Layout.
    "layout_overflow": (b"0.5\n1\n", with_tables(S4_DAT=LAYOUT_S4, S3_DAT=LAYOUT_S3)),
    "s_entry_to_column_80": (b"0.5\n1.0000000000\n", example_tables()),
    "s_entry_wraps": (b"0.5\n1 and some words past the edge\n", example_tables()),
    "s_entry_255": (b"0.5\n1" + b"x" * 260 + b"\n", example_tables()),
    # Arithmetic faults.
    "zero_denominator_row3": (b"0.5\n1\n", with_tables(S4_DAT=ZERO_ROW3_S4)),
    "zero_over_zero_semi": (b"0\n1\n", with_tables(S3_DAT=ZERO_OVER_ZERO_S3)),
    "ratio_overflow": (b"1\n2\n", with_tables(R4_DAT=RATIO_OVERFLOW_R4)),
    "weighted_overflow": (b"1\n3\n", with_tables(S4N_DAT=WEIGHTED_OVERFLOW_S4N)),
    "table_field_overflow": (b"0.5\n1\n", with_tables(S3_DAT=FIELD_OVERFLOW_S3)),
    # The separator rules.
    "separators": (b"0.5\n1\n", with_tables(S4_DAT=SEPARATORS_S4, S3_DAT=SHIFTING_S3)),
    "number_forms": (b"1\n1\n", with_tables(S4_DAT=NUMBER_FORMS_S4)),
    "long_digits": (b"0.5\n1\n", with_tables(S4_DAT=LONG_DIGITS_S4)),
    "byte_order_mark": (b"0.5\n1\n", WITH_BYTE_ORDER_MARK),
    "tab_separated": (b"0.5\n1\n", with_tables(S4_DAT=TAB_SEPARATED_S4)),
    # System codes without a pair of tables.
    "missing_r3": (b"0.5\n1\n", with_tables(R3_DAT=None)),
    "s4": (b"0.5\n4\n", example_tables()),
    "s20000": (b"0.5\n20000\n", example_tables()),
    "s0_empty_entry": (b"0.5\n\n", example_tables()),
    "s0_5": (b"0.5\n0.5\n", example_tables()),
    "s_times_two_overflow": (b"0.5\n2E38\n", example_tables()),
    # The host's files.
    "host_missing_s4n": (b"0.5\n1\n", with_tables(S4N_DAT=None)),
    "host_directory_s3": (b"0.5\n1\n", example_tables(), ["directory S3.DAT"]),
    "host_unreadable_r4": (b"0.5\n2\n", example_tables(), ["unreadable R4.DAT"]),
    "host_empty_s4": (b"0.5\n1\n", with_tables(S4_DAT=b"")),
    "host_27_fields_s3": (b"0.5\n1\n", with_tables(S3_DAT=S3_27_FIELDS)),
    "host_1a_after_20": (b"0.5\n1\n", with_tables(S4_DAT=S4_1A_AFTER_20)),
    "host_300_digits": (b"0.5\n1\n", with_tables(S4_DAT=S4_300_DIGITS)),
    "host_garbage": (b"0.5\n1\n", with_tables(S4_DAT=garbage())),
    "host_endless_s4": (b"0.5\n1\n", example_tables(), ["zeros S4.DAT"]),
    "host_one_gib": (b"0.5\n1\n", example_tables(), ["size S4.DAT 1073741824"]),
    "host_few_descriptors": (b"0.5\n1\n", example_tables(), ["descriptors 6"]),
}


def write_fixture(name, keys, tables, host_conditions=()):
    """Writes one fixture: of its tables only those that differ from the
    example tables; a table left out becomes the condition "missing"."""
    directory = fixtures.fixture_dir(name)
    if os.path.isdir(directory):
        shutil.rmtree(directory)
    os.makedirs(directory)
    examples = example_tables()
    for table, content in tables.items():
        if content != examples[table]:
            with open(os.path.join(directory, table), "wb") as f:
                f.write(content)
    conditions = ["missing " + t for t in whist_model.TABLE_NAMES if t not in tables]
    conditions += host_conditions
    with open(os.path.join(directory, "keys"), "wb") as f:
        f.write(keys)
    if conditions:
        with open(os.path.join(directory, "conditions"), "w") as f:
            f.write("".join(c + "\n" for c in conditions))
    run = fixtures.model_run(name)
    with open(os.path.join(directory, "expected.txt"), "w", encoding="utf-8") as f:
        f.write(run.screen.dump())
    return run


def main():
    for name, definition in FIXTURES.items():
        run = write_fixture(name, *definition)
        print("%-24s %s" % (name, run.end))


if __name__ == "__main__":
    main()
