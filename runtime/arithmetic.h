#pragma once
// The arithmetic mode: every variable is an IEEE single; intermediate results
// carry a 64-bit significand and round to nearest, ties to even.

#include <limits>

#include "runtime/extended.h"
#include "runtime/locations.h"

static_assert(std::numeric_limits<float>::is_iec559, "whist needs IEEE single precision");

using Single = float;

// Round to nearest, ties to even, no traps: faults are found by tests on the
// operands and results, never by signals.
void setArithmeticMode();

// True when the magnitude rounds beyond the largest single, that is, when it
// is at least 2^128 - 2^103.
bool exceedsSingle(Extended value);

// The store of a statement into a single variable: an overflow (or a NaN)
// is fault 6, which stops the program at `where`.
Single storeSingle(Extended value, Location where);

// Conversion to a 16-bit whole number, nearest, ties to even; a result outside
// -32768 ... 32767 is fault 6, which stops the program at `where`.
int roundToInt16(Extended value, Location where);
