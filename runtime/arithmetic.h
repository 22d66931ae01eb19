#pragma once
// The arithmetic mode: every variable is an IEEE single; intermediate results
// carry a 64-bit significand and round to nearest, ties to even.
//
// Extended is the type that carries the intermediate results, and namespace
// extended the few functions the program applies to it. Where long double is
// the 80-bit format it is that type, computed by the hardware; elsewhere, or
// with WHIST_PORTABLE_EXTENDED, it is the program's own PortableExtended,
// which gives the same bits. Code outside the arithmetic calls only what is
// here.

#include <cstdint>
#include <limits>

#include "runtime/locations.h"

#if WHIST_PORTABLE_EXTENDED
#include "runtime/extended_portable.h"
using Extended = PortableExtended;
#else
#include <cmath>
static_assert(
    std::numeric_limits<long double>::digits == 64,
    "long double has no 64-bit significand here: build with -DWHIST_PORTABLE_EXTENDED=ON");
using Extended = long double;
#endif

namespace extended {

#if WHIST_PORTABLE_EXTENDED
inline Extended fabs(Extended x) { return x.magnitude(); }
inline Extended rint(Extended x) { return x.roundToNearest(); }
inline Extended floor(Extended x) { return x.roundDown(); }
inline Extended trunc(Extended x) { return x.roundTowardZero(); }
inline Extended ldexp(Extended x, int n) { return x.timesPowerOfTwo(n); }
inline int ilogb(Extended x) { return x.binaryExponent(); }
inline bool isfinite(Extended x) { return x.isFinite(); }
inline bool isnan(Extended x) { return x.isNaN(); }
inline bool signbit(Extended x) { return x.isNegative(); }

// significand x 2^exponent, exact for a normal result.
constexpr Extended fromParts(std::uint64_t significand, int exponent) {
  return PortableExtended::scaled(significand, exponent);
}
#else
// rint rounds in the arithmetic mode, to nearest with ties to even; unlike
// nearbyint it does not save and restore the floating-point environment.
inline Extended fabs(Extended x) { return std::fabs(x); }
inline Extended rint(Extended x) { return std::rint(x); }
inline Extended floor(Extended x) { return std::floor(x); }
inline Extended trunc(Extended x) { return std::trunc(x); }
inline Extended ldexp(Extended x, int n) { return std::ldexp(x, n); }
inline int ilogb(Extended x) { return std::ilogb(x); }
inline bool isfinite(Extended x) { return std::isfinite(x); }
inline bool isnan(Extended x) { return std::isnan(x); }
inline bool signbit(Extended x) { return std::signbit(x); }

// significand x 2^exponent, exact for a normal result.
constexpr Extended fromParts(std::uint64_t significand, int exponent) {
  Extended x = static_cast<Extended>(significand);
  for (; exponent > 0; --exponent) x *= 2;
  for (; exponent < 0; ++exponent) x /= 2;
  return x;
}
#endif

}  // namespace extended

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
