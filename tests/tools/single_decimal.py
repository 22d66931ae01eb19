"""Singles and their decimals, worked out exactly: whether a decimal is the
shortest that reads back to a single, searched with fractions."""

import math
import struct
from fractions import Fraction


def single(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


def single_bits(value):
    return struct.unpack("<I", struct.pack("<f", value))[0]


def single_of_bits(bits):
    return struct.unpack("<f", struct.pack("<I", bits))[0]


def reads_back(decimal, value):
    """Whether the exact `decimal` (a Fraction) rounds to the positive single
    `value`, to nearest with ties to even."""
    bits = single_bits(value)
    low = (Fraction(single_of_bits(bits - 1)) + Fraction(value)) / 2 if bits > 0 else Fraction(0)
    high = (Fraction(single_of_bits(bits + 1)) + Fraction(value)) / 2
    return low < decimal < high or (bits % 2 == 0 and decimal in (low, high))


def is_shortest(text):
    """Whether no decimal of fewer significant digits than `text` reads
    back to the single that `text` reads as, searched exactly."""
    value = abs(single(float(text)))
    if value == 0:
        return text in ("0", "-0")
    mantissa = text.lower().lstrip("-").split("e")[0].replace(".", "")
    digits = len(mantissa.strip("0")) or 1
    top = math.floor(math.log10(value))
    for fewer in range(1, digits):
        for exponent in (top - 1, top, top + 1):
            scale = Fraction(10) ** (exponent - fewer + 1)
            quotient = Fraction(value) / scale
            for whole in (math.floor(quotient), math.ceil(quotient)):
                if 0 < whole < 10 ** fewer and reads_back(whole * scale, value):
                    return False
    return True
