#pragma once
// 2^f for a fraction f in [0, 1), computed by the program itself so that the
// digits of large and small numbers never depend on a C library's exp2.

#include "runtime/extended.h"
#include "runtime/wide_integer.h"

// 2^f x 2^127 before the last rounding, for f in [0, 1). It lies within
// 2^-124 of the exact 2^f (3/16 of a unit of its last bit at most, in the
// test against an exact reference), far below half a unit of the 64-bit
// result: that result is the correct rounding unless 2^f lies within 2^-124
// of a midpoint, which none of the fractions the program uses does.
UInt128 twoToTheFractionFixed(Extended f);

// 2^f for f in [0, 1), rounded to nearest at 64 bits.
Extended twoToTheFraction(Extended f);
