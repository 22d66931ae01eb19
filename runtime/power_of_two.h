#pragma once
// 2^f for a fraction f in [0, 1), computed by the program itself so that the
// digits of large and small numbers never depend on a C library's exp2.

#include "runtime/arithmetic.h"
#include "runtime/wide_integer.h"

// 2^f x 2^127 before the last rounding, for f in [0, 1): a table entry for
// the top 6 bits of f, one for the next 6, and a series for the rest, in
// 128-bit fixed point. The entries are rounded to nearest, every product is
// rounded down, so the result lies within 4.1 x 2^-127 of the exact 2^f: about
// 2^-62 of a unit of the 64-bit result. That result is therefore the correct
// rounding unless 2^f lies that close to a midpoint, which none of the
// fractions the program uses does (the test checks every one of them).
UInt128 twoToTheFractionFixed(Extended f);

// 2^f for f in [0, 1), rounded to nearest at 64 bits.
Extended twoToTheFraction(Extended f);
