#include "runtime/power_of_two.h"

#include <cstdint>

#include "runtime/power_of_two_tables.h"

namespace {

constexpr int kCoarseShift = 122;  // the top 6 bits of the fraction pick 2^(j/64)
constexpr int kFineShift = 116;    // the next 6 pick 2^(j/4096)
constexpr UInt128 kRestMask = (static_cast<UInt128>(1) << kFineShift) - 1;
constexpr int kSeriesTerms = 9;  // the tenth term is below 2^-145
constexpr std::uint64_t kHalfUnit = std::uint64_t{1} << 63;

// f x 2^128, rounded down; exact whenever f is at least 2^-64, and a smaller
// f moves 2^f by less than a unit of the fixed-point result.
UInt128 fractionBits(Extended f) {
  const Extended scaled = extended::ldexp(f, 64);
  const Extended whole = extended::trunc(scaled);
  const Extended rest = extended::ldexp(scaled - whole, 64);
  return static_cast<UInt128>(static_cast<std::uint64_t>(whole)) << 64 |
         static_cast<std::uint64_t>(rest);
}

// 2^r - 1 for r = rest / 2^128 below 2^-12, times 2^128: the series
// r ln2 + (r ln2)^2/2! + ... by Horner's rule.
UInt128 seriesBelowTwelveBits(UInt128 rest) {
  UInt128 sum = fromParts(power_of_two_tables::kSeries[kSeriesTerms - 1]);
  for (int n = kSeriesTerms - 2; n >= 0; --n)
    sum = fromParts(power_of_two_tables::kSeries[n]) + multiplyHigh(sum, rest);
  return multiplyHigh(sum, rest);
}

// x (1 + y) for x in [1, 2) times 2^127 and a small y times 2^128.
UInt128 timesOnePlus(UInt128 x, UInt128 y) { return x + multiplyHigh(x, y); }

}  // namespace

UInt128 twoToTheFractionFixed(Extended f) {
  const UInt128 bits = fractionBits(f);
  const UInt128 coarse =
      fromParts(power_of_two_tables::kCoarse[static_cast<int>(bits >> kCoarseShift)]);
  const UInt128 fine =
      fromParts(power_of_two_tables::kFine[static_cast<int>(bits >> kFineShift) & 63]);
  return timesOnePlus(timesOnePlus(coarse, fine), seriesBelowTwelveBits(bits & kRestMask));
}

Extended twoToTheFraction(Extended f) {
  const UInt128 fixed = twoToTheFractionFixed(f);
  std::uint64_t significand = highHalf(fixed);
  const std::uint64_t rest = lowHalf(fixed);
  if (rest > kHalfUnit || (rest == kHalfUnit && (significand & 1) != 0)) ++significand;
  if (significand == 0) return 2;  // rounded up out of [1, 2)
  return extended::ldexp(static_cast<Extended>(significand), -63);
}
