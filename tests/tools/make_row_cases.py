"""The cases of the row computation in tests/data/row_cases.txt: their
results as the model works them out, which the row computation's unit test
holds the program to.

    python3 tests/tools/make_row_cases.py          # checks the results in the table
    python3 tests/tools/make_row_cases.py write    # writes them
    python3 tests/tools/make_row_cases.py search   # rows where storing P matters
"""

import random
import sys

sys.dont_write_bytecode = True  # keep the source tree clean

import whist_model as m
import worked_examples

TABLE = "row_cases.txt"
KINDS = ("result", "rounding", "underflow", "stop")
# What the columns before the results hold: kind, name, K, row, X1 ... X7.
INPUT_COLUMNS = 5


class RowCase:
    """One row: its kind, name, K, row number and X1 ... X7 as single texts."""

    def __init__(self, kind, name, k, row, inputs):
        self.kind, self.name, self.k_text, self.row, self.input_texts = kind, name, k, row, inputs
        self.k = worked_examples.single_value(k)
        self.inputs = [worked_examples.single_value(t) for t in inputs]
        self.mode = m.row_mode(self.k, row)

    def results(self, arithmetic=m.EXTENDED):
        """Pr, Er, Ps, Es, or Stop."""
        return m.compute_row(self.inputs, self.mode, arithmetic)

    def weighted_from_unrounded_ratios(self):
        """Er and Es as the ratios would give them before they are stored."""
        x = self.inputs
        return [m.sgl(m.weighted(m.ratio(lead, partner, x, self.mode), lead, x[2]))
                for lead, partner in self.sides()]

    def sides(self):
        """(lead, partner) of Pr and of Ps."""
        x = self.inputs
        return (x[0], x[1]), (x[5], x[6])

    def reduced_ratios(self):
        """Pr and Ps from the reduced forms, read left to right: given K
        (X1 - (X5 + X4)(1 - K) - X2 K) / (X1 - X3 - X2 + X4); optimal
        (X1 - X5 - X4) / (X1 - X3 - X5)."""
        x3, x4, x5 = self.inputs[2:5]
        out = []
        for lead, partner in self.sides():
            if self.mode[3] == 1:
                num, den = m.sub(m.sub(lead, x5), x4), m.sub(m.sub(lead, x3), x5)
            else:
                num = m.ratio_numerator(lead, partner, self.inputs, self.mode)
                den = m.add(m.sub(m.sub(lead, x3), partner), x4)
            out.append(m.sgl(m.div(num, den)))
        return out

    def numerators(self):
        """The numerators of Pr and Ps."""
        return [m.ratio_numerator(lead, partner, self.inputs, self.mode)
                for lead, partner in self.sides()]

    def each_statement(self):
        """How each of the four statements would end when run on its own (a
        ratio that fails leaves its weighted value undefined)."""
        x = self.inputs
        ends = {}
        for (p_name, e_name), (lead, partner) in zip((("Pr", "Er"), ("Ps", "Es")), self.sides()):
            try:
                p = m.sgl(m.ratio(lead, partner, x, self.mode))
                ends[p_name] = "ok"
            except m.Fault as fault:
                ends[p_name] = "stops %d" % fault.number
                continue
            try:
                m.sgl(m.weighted(p, lead, x[2]))
                ends[e_name] = "ok"
            except m.Fault as fault:
                ends[e_name] = "stops %d" % fault.number
        return ends

    def outcome(self):
        """The last column and the comment after it, as the model gives them."""
        if self.kind == "stop":
            try:
                self.results()
            except m.Stop as stop:
                alone = ", ".join("%s %s" % end for end in self.each_statement().items())
                return '"%s"' % m.report_text(stop.number, stop.location), "on its own: " + alone
            raise AssertionError(self.name + ": no stop")
        values = list(self.results())
        if self.kind == "rounding":
            values += self.weighted_from_unrounded_ratios()
        return " ".join(hex_single(v) for v in values), None


def hex_single(value):
    """A single as the shortest exact hexadecimal float text."""
    if value == 0:
        return "0x0p+0"
    mantissa, exponent = float(value).hex().split("p")  # exact: a single is a double
    return "%sp%s" % (mantissa.rstrip("0").rstrip("."), exponent)


def case_of(columns):
    kind, name, k, row, inputs = (c.decode() for c in columns[:INPUT_COLUMNS])
    if kind not in KINDS:
        raise ValueError("%s: no kind %r" % (name, kind))
    return RowCase(kind, name, k, int(row), inputs.split())


def read_cases():
    return [case_of(columns) for _, columns in worked_examples.read(TABLE, INPUT_COLUMNS + 1)]


def cases_of_kind(kind):
    return [c for c in read_cases() if c.kind == kind]


def case_named(name):
    return next(c for c in read_cases() if c.name == name)


def case_line(case):
    result, note = case.outcome()
    line = " | ".join([case.kind, case.name, case.k_text, str(case.row),
                       " ".join(case.input_texts), result])
    return line + ("  # " + note if note else "")


def table_text(text):
    """The table with every case's results worked out again; every other
    line stays as it is."""
    out = []
    for line in text.split("\n"):
        columns = worked_examples.columns_of(line)
        out.append(case_line(case_of(columns)) if columns else line)
    return "\n".join(out)


def search_rounding_cases(count=20000, seed=7):
    """Rows of one-decimal numbers in which the stored ratios give other
    weighted values than the unrounded ones would."""
    rng = random.Random(seed)
    found = []
    for _ in range(count):
        texts = ["%.1f" % (rng.randint(-100, 100) / 10) for _ in range(7)]
        case = RowCase("rounding", "found", rng.choice(["0.5", "0", "0.3", "1"]), 1, texts)
        try:
            _, er, _, es = case.results()
        except m.Stop:
            continue
        if [er, es] != case.weighted_from_unrounded_ratios():
            found.append(case)
            if len(found) == 10:
                break
    return found


def main(argv):
    path = worked_examples.path(TABLE)
    with open(path, encoding="latin-1", newline="") as f:
        text = f.read()
    if argv[1:] == []:
        if table_text(text) == text:
            return 0
        print("%s: the results differ from the model's; `%s write` writes them"
              % (path, argv[0]), file=sys.stderr)
        return 1
    if argv[1:] == ["write"]:
        with open(path, "w", encoding="latin-1", newline="") as f:
            f.write(table_text(text))
        return 0
    if argv[1:] == ["search"]:
        for case in search_rounding_cases():
            print(case_line(case))
        return 0
    print(__doc__.strip() + "\n\nusage: make_row_cases.py [write | search]", file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
