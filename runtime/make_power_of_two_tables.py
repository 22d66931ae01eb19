#!/usr/bin/env python3
"""Writes the constants of twoToTheFraction and the exact reference its test
checks against:

  power_of_two_tables.h  2^(j/64) and 2^(j/4096) - 1 for j = 0 ... 63, and
                         the series coefficients ln(2)^n / n!, each rounded
                         to nearest in 128-bit fixed point;
  power_of_two_cases.h   fractions f with 2^f to 132 bits, rounded to nearest
                         (never within 2^-100 of a 64-bit midpoint, so the
                         correct 64-bit rounding follows from it).

The fractions are every one that the number parser and the decimal
conversion can ask for, edge values and random ones. All reference values
come from exact rational arithmetic and from Python's decimal module at 100
digits, whose exp and ln are correctly rounded.

Run from anywhere: python3 runtime/make_power_of_two_tables.py
"""

import decimal
import os
import random
from fractions import Fraction

decimal.getcontext().prec = 100
D = decimal.Decimal
LN2 = D(2).ln()
HERE = os.path.dirname(os.path.abspath(__file__))

# log2(10) as the program holds it: rounded to a 64-bit significand.
LOG2_OF_10 = Fraction(0xD49A784BCD1B8AFE, 2**62)


def round_half_even(q):
    whole = q.numerator // q.denominator
    rest = q - whole
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and whole % 2):
        whole += 1
    return whole


def round64(q):
    """A positive rational rounded to a 64-bit significand."""
    e = q.numerator.bit_length() - q.denominator.bit_length()
    while Fraction(2) ** e > q:
        e -= 1
    while Fraction(2) ** (e + 1) <= q:
        e += 1
    scale = Fraction(2) ** (e - 63)
    return round_half_even(q / scale) * scale


def to_decimal(q):
    return D(q.numerator) / D(q.denominator)


def two_to_the(q):
    return (to_decimal(q) * LN2).exp()


def fixed(value, fraction_bits):
    """A decimal rounded to nearest in fixed point, as an integer."""
    return int((value * D(2) ** fraction_bits).to_integral_value(decimal.ROUND_HALF_EVEN))


def hex128(n):
    assert 0 <= n < 2**128
    return "{0x%016xull, 0x%016xull}" % (n >> 64, n & (2**64 - 1))


def parts(f):
    """f = significand x 2^exponent with a 64-bit significand, top bit set."""
    if f == 0:
        return 0, 0
    e = 0
    while f * Fraction(2) ** e < 2**63:
        e += 1
    while f * Fraction(2) ** e >= 2**64:
        e -= 1
    s = f * Fraction(2) ** e
    if s.denominator != 1:
        return None
    return s.numerator, -e


def fractions_of_the_program():
    """The fraction parts the power-of-ten recipes raise 2 to."""
    found = set()
    for n in range(-5000, 5001):  # the decimal conversion: 10^n, n = 15 - k
        if 0 <= n <= 18:
            continue
        product = n * LOG2_OF_10
        rounded = round64(abs(product)) * (1 if n > 0 else -1)
        whole = rounded.numerator // rounded.denominator
        found.add(rounded - whole)
    for k in range(19, 400):  # the parser: 10^k, halves of the fraction
        rounded = round64(k * LOG2_OF_10)
        whole = rounded.numerator // rounded.denominator
        found.add((rounded - whole) / 2)
    return found


def edge_fractions():
    one = Fraction(1)
    found = {Fraction(0), Fraction(1, 2), Fraction(1, 4), one - Fraction(1, 2**64),
             one - Fraction(1, 2**63), Fraction(1, 2) - Fraction(1, 2**65)}
    for e in range(1, 140):
        found.add(Fraction(1, 2**e))
        found.add(Fraction(2**64 - 1, 2**(64 + e)))
        found.add(Fraction(2**63 + 1, 2**(63 + e)))
    for j in range(64):  # the table boundaries and either side
        for base in (Fraction(j, 64), Fraction(j, 4096)):
            found.add(base)
            for offset in (Fraction(1, 2**60), Fraction(1, 2**70)):
                found.add(base + offset)
                found.add(base - offset)
    return {f for f in found if 0 <= f < 1 and parts(f) is not None}


def random_fractions(count, seed):
    rng = random.Random(seed)
    found = set()
    while len(found) < count:
        exponent = rng.choice([0] * 6 + list(range(1, 70)))
        significand = rng.getrandbits(64) | 2**63
        found.add(Fraction(significand, 2**(64 + exponent)))
    return found


def header(lines, note):
    return ["// Written by make_power_of_two_tables.py: " + note, "#pragma once", ""] + lines


def write(name, lines):
    with open(os.path.join(HERE, name), "w") as out:
        out.write("\n".join(lines) + "\n")


def write_tables():
    lines = ["#include \"runtime/wide_integer.h\"", "",
             "namespace power_of_two_tables {", "",
             "// 2^(j/64) x 2^127, nearest.",
             "constexpr UInt128Parts kCoarse[64] = {"]
    lines += ["    " + hex128(fixed((D(j) / 64 * LN2).exp(), 127)) + "," for j in range(64)]
    lines += ["};", "", "// (2^(j/4096) - 1) x 2^128, nearest.", "constexpr UInt128Parts kFine[64] = {"]
    lines += ["    " + hex128(fixed((D(j) / 4096 * LN2).exp() - 1, 128)) + "," for j in range(64)]
    lines += ["};", "", "// ln(2)^n / n! x 2^128, nearest, for n = 1 ... 9.",
              "constexpr UInt128Parts kSeries[9] = {"]
    factorial = 1
    for n in range(1, 10):
        factorial *= n
        lines.append("    " + hex128(fixed(LN2**n / factorial, 128)) + ",")
    lines += ["};", "", "}  // namespace power_of_two_tables"]
    write("power_of_two_tables.h", header(lines, "the fixed-point constants of 2^f."))


def write_cases():
    cases = sorted(fractions_of_the_program() | edge_fractions() | random_fractions(2000, 20261224))
    lines = ["#include <cstdint>", "", "#include \"runtime/wide_integer.h\"", "",
             "// f = significand x 2^exponent; 2^f x 2^127 rounded to nearest in",
             "// sixteenths: `whole` + `sixteenths` / 16.",
             "struct PowerOfTwoCase {",
             "  std::uint64_t significand;",
             "  int exponent;",
             "  UInt128Parts whole;",
             "  unsigned sixteenths;",
             "};", "",
             "constexpr PowerOfTwoCase kPowerOfTwoCases[] = {"]
    for f in cases:
        significand, exponent = parts(f)
        exact = two_to_the(f)
        times16 = fixed(exact, 131)
        scaled = exact * D(2) ** 63
        assert abs(scaled - int(scaled) - D("0.5")) > D(2) ** -100, f
        lines.append("    {0x%016xull, %d, %s, %du}," %
                     (significand, exponent, hex128(times16 >> 4), times16 & 15))
    lines += ["};"]
    write("power_of_two_cases.h", header(lines, "the exact reference for 2^f."))
    return len(cases)


if __name__ == "__main__":
    write_tables()
    print("cases:", write_cases())
