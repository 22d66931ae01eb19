"""The tables of worked examples in tests/data/*.txt, read as the unit tests
read them (tests/support/worked_examples.h says the format): one case a line,
its columns parted by "|", a text in double quotes, "#" to the end of a line
a comment. A number is the extended value nearest to its text, or with an
"f" after it the single nearest."""

import os
from fractions import Fraction

import whist_model as m

DATA_DIR = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "data")

_ESCAPES = {"t": "\t", "n": "\n", "r": "\r"}


def path(file_name):
    return os.path.join(DATA_DIR, file_name)


def columns_of(line):
    """The columns of one line as bytes, quoted texts undone; [] for a blank
    or comment line."""
    columns, column, quoted, i = [], [], False, 0
    marker = object()  # a quoted stretch, whose blanks stay
    while i < len(line):
        c = line[i]
        if quoted and c == "\\" and i + 1 < len(line):
            e = line[i + 1]
            if e == "x":
                column.append(chr(int(line[i + 2:i + 4], 16)))
                i += 4
                continue
            column.append(_ESCAPES.get(e, e))
            i += 2
            continue
        if c == '"':
            quoted = not quoted
            column.append(marker)
        elif not quoted and c in "#|":
            columns.append(column)
            column = []
            if c == "#":
                break
        else:
            column.append(c)
        i += 1
    else:
        columns.append(column)
    texts = []
    for column in columns:
        while column and column[0] in (" ", "\t"):
            column.pop(0)
        while column and column[-1] in (" ", "\t"):
            column.pop()
        texts.append("".join(c for c in column if c is not marker).encode("latin-1"))
    while texts and not texts[-1]:
        texts.pop()
    return texts


def read(file_name, column_count):
    """(line number, columns) of every case in tests/data/`file_name`."""
    cases = []
    with open(path(file_name), encoding="latin-1", newline="") as f:
        for number, line in enumerate(f.read().split("\n"), start=1):
            columns = columns_of(line.rstrip("\r"))
            if not columns:
                continue
            if len(columns) != column_count:
                raise ValueError("%s:%d: %d columns, not %d" % (file_name, number, len(columns),
                                                               column_count))
            cases.append((number, columns))
    return cases


def exact_value(text):
    """The exact value of a decimal or hexadecimal float text (bytes or str)."""
    text = text.decode() if isinstance(text, bytes) else text
    body = text.lower()
    negative = body.startswith("-")
    body = body.lstrip("+-")
    if not body.startswith("0x"):
        value = Fraction(body)
    else:
        mantissa, _, exponent = body[2:].partition("p")
        whole, _, fraction = mantissa.partition(".")
        value = Fraction(int(whole + fraction or "0", 16), 16 ** len(fraction))
        value *= Fraction(2) ** int(exponent or "0")
    return -value if negative else value


def number_value(text):
    """A number column's value: the extended nearest, or the single nearest
    with a trailing "f"."""
    text = text.decode() if isinstance(text, bytes) else text
    if text[-1:] in "fF" and "x" not in text.lower():
        return m.sgl(exact_value(text[:-1]))
    return m.ext(exact_value(text))


def single_value(text):
    """A column that holds a single, with or without the "f"."""
    text = text.decode() if isinstance(text, bytes) else text
    if text[-1:] in "fF" and "x" not in text.lower():
        text = text[:-1]
    return m.sgl(exact_value(text))
