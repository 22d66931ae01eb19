#pragma once
// The type that carries intermediate results, 64-bit significand, and the
// few functions the program applies to it. Where long double is the 80-bit
// format it is that type, computed by the hardware; elsewhere, or with
// WHIST_PORTABLE_EXTENDED, it is the program's own PortableExtended, which
// gives the same bits. Code outside the arithmetic calls only what is here.

#include <cstdint>
#include <limits>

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
