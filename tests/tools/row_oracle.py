#!/usr/bin/env python3
"""Expected results of the row computation, in exact rational arithmetic.

Every operation of the row formulas is carried out exactly and then rounded to
a 64-bit significand (round to nearest, ties to even); every stored result is
rounded the same way to IEEE single, with gradual underflow, and a stored value
of at least 2^128 - 2^103 in magnitude is the overflow stop (error 6). A zero
denominator is the division stop (error 11). Nothing here uses the machine's
floating-point arithmetic except to print a value that is already exact.

    python3 tests/tools/row_oracle.py            # the tables for the unit test
    python3 tests/tools/row_oracle.py --search   # rows where storing P matters
"""

import random
import sys
from fractions import Fraction

EXTENDED_BITS, EXTENDED_EMIN = 64, -16382
SINGLE_BITS, SINGLE_EMIN = 24, -126
SINGLE_LIMIT = Fraction(2) ** 128
LOCATIONS = {"Pr": 240, "Ps": 241, "Er": 242, "Es": 243}


class Stop(Exception):
    def __init__(self, number, location):
        super().__init__(number, location)
        self.number, self.location = number, location

    def report(self):
        return f"Error {self.number}  at pgm-ctr: {self.location} "


def binary_exponent(a):
    """The e with 2^e <= a < 2^(e+1), for a > 0."""
    e = a.numerator.bit_length() - a.denominator.bit_length()
    while Fraction(2) ** e > a:
        e -= 1
    while Fraction(2) ** (e + 1) <= a:
        e += 1
    return e


def round_to(x, bits, emin):
    """Nearest value with a `bits`-bit significand, ties to even; below 2^emin
    the spacing stays that of the smallest binade (gradual underflow)."""
    x = Fraction(x)
    if x == 0:
        return Fraction(0)
    sign = -1 if x < 0 else 1
    a = abs(x)
    quantum = Fraction(2) ** (max(binary_exponent(a), emin) - bits + 1)
    q = a / quantum
    n = q.numerator // q.denominator
    rest = q - n
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and n % 2 == 1):
        n += 1
    return sign * n * quantum


class Arithmetic:
    """The intermediate format: one rounding after every operation."""

    def __init__(self, bits=EXTENDED_BITS, emin=EXTENDED_EMIN):
        self.bits, self.emin = bits, emin

    def r(self, x):
        return round_to(x, self.bits, self.emin)

    def add(self, a, b):
        return self.r(a + b)

    def sub(self, a, b):
        return self.r(a - b)

    def mul(self, a, b):
        return self.r(a * b)

    def div(self, a, b, where):
        if b == 0:
            raise Stop(11, LOCATIONS[where])
        return self.r(a / b)


def store(x, where):
    s = round_to(x, SINGLE_BITS, SINGLE_EMIN)
    if abs(s) >= SINGLE_LIMIT:
        raise Stop(6, LOCATIONS[where])
    return s


def single(text):
    """A C++ float literal's value: the decimal or hex text rounded to single."""
    t = text.strip()
    if "x" in t.lower():
        return round_to(Fraction(float.fromhex(t)), SINGLE_BITS, SINGLE_EMIN)
    return round_to(Fraction(t), SINGLE_BITS, SINGLE_EMIN)


def mode(k, row):
    given, unit, optimal = (k, 1, 1, 0), (1, 1, 1, 0), (0, 0, 0, 1)
    if row == 1:
        return given if k > 0 else optimal
    if row in (2, 3):
        return unit if k >= 0 else optimal
    return optimal


def ratio(ar, lead, partner, x3, x4, x5, weights, where):
    k, a, b, c = weights
    # (((lead - X3) - partner*a) + X4*b) - X5*c
    den = ar.sub(ar.add(ar.sub(ar.sub(lead, x3), ar.mul(partner, a)), ar.mul(x4, b)), ar.mul(x5, c))
    # (lead - (X5 + X4)*(1 - k)) - partner*k
    num = ar.sub(ar.sub(lead, ar.mul(ar.add(x5, x4), ar.sub(1, k))), ar.mul(partner, k))
    return ar.div(num, den, where)


def weighted(ar, p, lead, x3):
    # (1 - P)*lead + P*X3
    return ar.add(ar.mul(ar.sub(1, p), lead), ar.mul(p, x3))


def evaluate(k, row, x, ar=Arithmetic()):
    """The four stored results, in the order Pr, Ps, Er, Es; also Er and Es as
    they would come out from the unrounded ratios."""
    x1, x2, x3, x4, x5, x6, x7 = x
    w = mode(k, row)
    pr_wide = ratio(ar, x1, x2, x3, x4, x5, w, "Pr")
    pr = store(pr_wide, "Pr")
    ps_wide = ratio(ar, x6, x7, x3, x4, x5, w, "Ps")
    ps = store(ps_wide, "Ps")
    er = store(weighted(ar, pr, x1, x3), "Er")
    es = store(weighted(ar, ps, x6, x3), "Es")
    unrounded = []
    for p, lead in ((pr_wide, x1), (ps_wide, x6)):
        try:
            unrounded.append(store(weighted(ar, p, lead, x3), "Er"))
        except Stop:
            unrounded.append(None)
    return {"pr": pr, "er": er, "ps": ps, "es": es,
            "er_unrounded": unrounded[0], "es_unrounded": unrounded[1]}


def reduced_ratios(k, row, x, ar=Arithmetic()):
    """The reduced forms, left to right: given coefficient
    (X1 - (X5 + X4)(1 - K) - X2 K) / (X1 - X3 - X2 + X4); optimal
    (X1 - X5 - X4) / (X1 - X3 - X5)."""
    x1, x2, x3, x4, x5, x6, x7 = x
    w = mode(k, row)
    out = []
    for lead, partner in ((x1, x2), (x6, x7)):
        if w[3] == 1:
            num = ar.sub(ar.sub(lead, x5), x4)
            den = ar.sub(ar.sub(lead, x3), x5)
        else:
            kk = w[0]
            num = ar.sub(ar.sub(lead, ar.mul(ar.add(x5, x4), ar.sub(1, kk))), ar.mul(partner, kk))
            den = ar.add(ar.sub(ar.sub(lead, x3), partner), x4)
        out.append(store(ar.div(num, den, "Pr"), "Pr"))
    return out


def hex_single(v):
    if v == 0:
        return "0.0f"
    h = float(v).hex()  # exact: every single is a double
    mantissa, exponent = h.split("p")
    mantissa = mantissa.rstrip("0").rstrip(".")
    return f"{mantissa}p{exponent}f"


def literal(text):
    t = text.strip()
    if not any(ch in t.lower() for ch in ".ex"):
        t += ".0"
    return t + "f"


def inputs_text(x):
    return "{{" + ", ".join(literal(t) for t in x) + "}}"


# name, K, row, the seven numbers as C++ float literal texts.
RESULT_CASES = [
    ("given coefficient 0.5", "0.5", 1, ["-2.5", "4.1", "1.3", "0.7", "-3.2", "3.6", "-1.9"]),
    ("unit coefficient (K = 0.5, row 2)", "0.5", 2,
     ["-2.5", "4.1", "1.3", "0.7", "-3.2", "3.6", "-1.9"]),
    ("optimal (K = 0.5, row 4)", "0.5", 4, ["-2.5", "4.1", "1.3", "0.7", "-3.2", "3.6", "-1.9"]),
    ("K = 0 starts optimal", "0", 1, ["12.25", "-3.5", "7.75", "1.5", "2.5", "9.0", "0.25"]),
    ("K = 0, unit in row 3", "0", 3, ["12.25", "-3.5", "7.75", "1.5", "2.5", "9.0", "0.25"]),
    ("K = 1 is the unit coefficient", "1", 1,
     ["12.25", "-3.5", "7.75", "1.5", "2.5", "9.0", "0.25"]),
    ("K = -1 optimal in row 2", "-1", 2, ["0.3", "1.7", "-0.45", "2.2", "-1.05", "-0.8", "0.15"]),
    ("K = 0.3 is not exact", "0.3", 1, ["5.1", "2.3", "-0.7", "1.9", "0.4", "6.6", "3.3"]),
    ("K = 2.5", "2.5", 1, ["10.0", "3.0", "-4.0", "1.0", "2.0", "-6.0", "8.0"]),
    # 2^30 - 3*2^-32 needs 62 bits: kept by a 64-bit significand, lost by 53.
    ("the 64-bit significand keeps the numerator", "0.5", 1,
     ["1073741824", "2147483648", "-1073741824", "0x1p-30", "0x1p-31", "3.0", "5.0"]),
    # ((X1 - X3) - X2) + X4 cancels before X4 comes in; a grouping that adds
    # X4 = 2^-40 to one of the large terms first loses it and divides by zero.
    ("the denominator runs left to right", "0.5", 2,
     ["1073741824", "2147483648", "-1073741824", "0x1p-40", "1.0", "1.5", "2.5"]),
    # (X5 + X4)*(1 - K) = 2^-34 leaves 2^30 - 2^-34, exact in 64 bits; taking
    # X5 and X4 away one at a time rounds through 2^30 + 2^-10 and gives 0.
    ("the numerator sums X5 + X4 before it subtracts", "0.5", 1,
     ["1073741824", "2147483648", "-1073741824", "0x1p-9", "-0x1.fffffep-10", "3.0", "5.0"]),
    # X5 + X4 = 2^30 + 2^-40 rounds to 2^30, so the numerator is 0; the reduced
    # form X1 - X5 - X4, read left to right, would give -2^-40.
    ("optimal numerator: X1 - (X5 + X4), not X1 - X5 - X4", "0", 1,
     ["1073741824", "0.0", "-1.0", "0x1p-40", "1073741824", "3.0", "5.0"]),
]

# Rows in which the stored (single) ratio gives another weighted value than the
# unrounded one would; found with --search.
ROUNDING_CASES = [
    ("optimal, both weighted values", "0", 1, ["9.8", "-2.0", "1.9", "4.9", "1.6", "-0.8", "-2.4"]),
    ("given coefficient 0.3, both weighted values", "0.3", 1,
     ["1.4", "0.2", "4.0", "-2.9", "-6.5", "1.0", "4.0"]),
    ("cancellation magnifies the stored ratio's rounding", "0", 1,
     ["-6.7", "8.9", "-3.7", "0.1", "0.0", "2.7", "-8.0"]),
]

# Tiny results become denormal singles (or zero) without a stop.
UNDERFLOW_CASES = [
    ("denormal ratio", "0", 4, ["1e-30", "0.0", "-1e10", "0.0", "0.0", "2e-33", "0.0"]),
    ("ratio below the smallest denormal becomes zero", "-1", 1,
     ["1e-38", "0.0", "-1e20", "0.0", "0.0", "1e-30", "0.0"]),
]

STOP_CASES = [
    ("zero denominator of Pr", "0", 1, ["5.0", "0.0", "2.0", "1.0", "3.0", "9.0", "0.0"]),
    ("0/0 in Pr", "0", 1, ["5.0", "0.0", "2.0", "2.0", "3.0", "9.0", "0.0"]),
    ("zero denominator of Ps", "0", 1, ["10.0", "0.0", "2.0", "1.0", "3.0", "5.0", "0.0"]),
    ("0/0 in Ps", "0.5", 1, ["10.0", "1.0", "2.0", "1.0", "3.0", "3.0", "2.0"]),
    ("both denominators zero: Ps is never reached", "0", 4,
     ["5.0", "0.0", "2.0", "1.0", "3.0", "5.0", "0.0"]),
    ("Pr fails although Ps would overflow", "0", 4,
     ["5.0", "0.0", "2.0", "-1e38", "3.0", "0x1.400002p+2", "0.0"]),
    ("Pr beyond single range", "0", 4, ["1e-40", "0.0", "0.0", "-1.0", "0.0", "2.0", "0.0"]),
    ("Ps beyond single range", "0", 4, ["2.0", "0.0", "0.0", "-1.0", "0.0", "1e-40", "0.0"]),
    ("Er beyond single range, and Es would be", "0", 4,
     ["0.0", "0.0", "3e38", "1.0", "-2.9e38", "5.0", "0.0"]),
    ("Ps fails before Er would overflow", "0", 4,
     ["0.0", "0.0", "3e38", "1.0", "-2.9e38", "0x1.e17b8p+122", "0.0"]),
    ("Es beyond single range", "0", 4, ["-2.9e38", "0.0", "3e38", "1.0", "-2.9e38", "0.0", "0.0"]),
]


def each_statement(k, row, x, ar=Arithmetic()):
    """How each of the four statements would end when run on its own (a ratio
    that fails leaves its weighted value undefined)."""
    x1, x2, x3, x4, x5, x6, x7 = x
    w = mode(k, row)
    ends = {}
    for p_name, e_name, lead, partner in (("Pr", "Er", x1, x2), ("Ps", "Es", x6, x7)):
        try:
            p = store(ratio(ar, lead, partner, x3, x4, x5, w, p_name), p_name)
            ends[p_name] = "ok"
        except Stop as stop:
            ends[p_name] = f"stops {stop.number}"
            continue
        try:
            store(weighted(ar, p, lead, x3), e_name)
            ends[e_name] = "ok"
        except Stop as stop:
            ends[e_name] = f"stops {stop.number}"
    return ends


def case_values(k_text, row, texts):
    return single(k_text), row, [single(t) for t in texts]


def check_reduced(name, k, row, x, result):
    pr, ps = reduced_ratios(k, row, x)
    if "not X1 - X5 - X4" in name:
        assert pr != result["pr"], f"{name}: the reduced form gives the same Pr"
        return
    assert (pr, ps) == (result["pr"], result["ps"]), f"{name}: reduced form differs"


INDENT = " " * 6


def case_head(name, k_text, row, texts):
    """The opening of one C++ table entry: name, K, row and the inputs, the
    inputs on a line of their own when one line would grow too long."""
    head = f'{INDENT}{{"{name}", {literal(k_text)}, {row},'
    inputs = inputs_text(texts) + ","
    if len(head) + 1 + len(inputs) <= 100:
        return f"{head} {inputs}"
    return f"{head}\n{INDENT} {inputs}"


def print_result_table(cases, extra=False):
    for name, k_text, row, texts in cases:
        k, row, x = case_values(k_text, row, texts)
        r = evaluate(k, row, x)
        check_reduced(name, k, row, x, r)
        values = ", ".join(hex_single(r[f]) for f in ("pr", "er", "ps", "es"))
        line = f"{case_head(name, k_text, row, texts)}\n{INDENT} {{{values}}}"
        if extra:
            line += f",\n{INDENT} {hex_single(r['er_unrounded'])}, {hex_single(r['es_unrounded'])}"
        print(line + "},")


def print_stop_table():
    for name, k_text, row, texts in STOP_CASES:
        k, row, x = case_values(k_text, row, texts)
        ends = each_statement(k, row, x)
        try:
            evaluate(k, row, x)
        except Stop as stop:
            alone = ", ".join(f"{what} {how}" for what, how in ends.items())
            print(f"{INDENT}// each statement on its own: {alone}")
            print(f'{case_head(name, k_text, row, texts)}\n{INDENT} "{stop.report()}"}},')
            continue
        raise AssertionError(f"{name}: no stop")


def numerator_is_zero(k, row, x, lead, partner):
    k_, a, b, c = mode(k, row)
    ar = Arithmetic()
    num = ar.sub(ar.sub(lead, ar.mul(ar.add(x[4], x[3]), ar.sub(1, k_))), ar.mul(partner, k_))
    return num == 0


def check_cases():
    for name, k_text, row, texts in ROUNDING_CASES:
        r = evaluate(*case_values(k_text, row, texts))
        assert r["er"] != r["er_unrounded"] and r["es"] != r["es_unrounded"], name
    for name, k_text, row, texts in RESULT_CASES:
        if "64-bit" not in name:
            continue
        k, row, x = case_values(k_text, row, texts)
        wide = evaluate(k, row, x)["pr"]
        narrow = evaluate(k, row, x, Arithmetic(53, -1022))["pr"]
        assert wide != narrow, f"{name}: 53 bits give the same Pr"
    for name, k_text, row, texts in UNDERFLOW_CASES:
        r = evaluate(*case_values(k_text, row, texts))
        assert any(0 <= abs(r[f]) < Fraction(2) ** SINGLE_EMIN for f in ("pr", "ps")), name
    k, row, x = case_values(*STOP_CASES[1][1:])
    assert numerator_is_zero(k, row, x, x[0], x[1])
    k, row, x = case_values(*STOP_CASES[3][1:])
    assert numerator_is_zero(k, row, x, x[5], x[6])


def search(count=20000, seed=7):
    rng = random.Random(seed)
    found = 0
    for _ in range(count):
        texts = [f"{rng.randint(-100, 100) / 10:.1f}" for _ in range(7)]
        k_text = rng.choice(["0.5", "0", "0.3", "1"])
        try:
            r = evaluate(*case_values(k_text, 1, texts))
        except Stop:
            continue
        if r["er"] != r["er_unrounded"] or r["es"] != r["es_unrounded"]:
            print(k_text, texts, hex_single(r["er"]), hex_single(r["er_unrounded"]),
                  hex_single(r["es"]), hex_single(r["es_unrounded"]))
            found += 1
            if found == 10:
                return


def main():
    if "--search" in sys.argv:
        search()
        return
    check_cases()
    print("// name, K, row, X1 ... X7, {Pr, Er, Ps, Es}")
    print_result_table(RESULT_CASES)
    print("// ... and Er, Es as the unrounded ratios would give them")
    print_result_table(ROUNDING_CASES, extra=True)
    print("// underflow")
    print_result_table(UNDERFLOW_CASES)
    print("// stops")
    print_stop_table()


if __name__ == "__main__":
    main()
