// 2^f against an exact reference: every fraction the power-of-ten recipes
// use, edges and random fractions, with 2^f to 132 bits from exact rational
// arithmetic (make_power_of_two_tables.py wrote the cases).

#include "runtime/power_of_two.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "runtime/power_of_two_cases.h"

namespace {

// In sixteenths of a unit of the fixed-point result, 2^-127: the bound of
// power_of_two.h, 4.1 units.
constexpr int kErrorBoundSixteenths = 66;

Extended fractionOf(const PowerOfTwoCase& c) {
  return extended::fromParts(c.significand, c.exponent);
}

// The exact value rounded to 64 bits; the cases lie far enough from every
// midpoint for the sixteenths to settle it.
Extended correctlyRounded(const PowerOfTwoCase& c) {
  const UInt128 whole = fromParts(c.whole);
  std::uint64_t significand = highHalf(whole);
  const std::uint64_t rest = lowHalf(whole);
  const std::uint64_t half = std::uint64_t{1} << 63;
  if (rest > half || (rest == half && c.sixteenths > 0)) ++significand;
  if (significand == 0) return 2;
  return extended::ldexp(static_cast<Extended>(significand), -63);
}

TEST(PowerOfTwoTest, FixedPointResultIsWithinItsBound) {
  int largest = 0;
  for (const PowerOfTwoCase& c : kPowerOfTwoCases) {
    const UInt128 got = twoToTheFractionFixed(fractionOf(c));
    const UInt128 whole = fromParts(c.whole);
    // The distance in sixteenths; the two never lie far apart.
    const __int128 units = static_cast<__int128>(got - whole);
    const __int128 error = units * 16 - c.sixteenths;
    const int magnitude = static_cast<int>(error < 0 ? -error : error);
    if (magnitude > largest) largest = magnitude;
    ASSERT_LE(magnitude, kErrorBoundSixteenths)
        << std::hex << c.significand << " x 2^" << std::dec << c.exponent;
  }
  std::printf("[ 2^f      ] %zu fractions; largest error %d/16 of a unit of 2^-127\n",
              sizeof kPowerOfTwoCases / sizeof kPowerOfTwoCases[0], largest);
}

TEST(PowerOfTwoTest, RoundedResultIsTheCorrectRounding) {
  for (const PowerOfTwoCase& c : kPowerOfTwoCases) {
    const Extended got = twoToTheFraction(fractionOf(c));
    ASSERT_EQ(got, correctlyRounded(c))
        << std::hex << c.significand << " x 2^" << std::dec << c.exponent;
  }
}

TEST(PowerOfTwoTest, ExactPowers) {
  EXPECT_EQ(twoToTheFraction(0), 1);
  EXPECT_EQ(
      twoToTheFraction(extended::fromParts(1, -1)) * twoToTheFraction(extended::fromParts(1, -1)),
      extended::fromParts(0xB504F333F9DE6484, -63) * extended::fromParts(0xB504F333F9DE6484, -63));
}

}  // namespace
