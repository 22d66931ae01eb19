// The edges of the portable extended type, with the bits the 80-bit format
// gives there; these run on every machine, an x87 unit or not.

#include "runtime/extended_portable.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Limits = std::numeric_limits<PortableExtended>;

// Bit 63 is stored explicitly in this format, so a normal number's significand must have it set: 1
// is exponent field 16383 with exactly this significand.
constexpr std::uint64_t kLeading = std::uint64_t{1} << 63;
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

PortableExtended bits(std::uint16_t signAndExponent, std::uint64_t significand) {
  return PortableExtended::fromBits(signAndExponent, significand);
}

const PortableExtended kZero = bits(0, 0);
const PortableExtended kMinusZero = bits(0x8000, 0);
const PortableExtended kOne = bits(16383, kLeading);
const PortableExtended kHalf = bits(16382, kLeading);
const PortableExtended kJustBelowOne = bits(16382, kAllOnes);  // 1 - 2^-64
// Exponent fields 0 and 1 share the scale 2^-16382; only the clear leading bit marks a subnormal.
// One more unit in the last place gives kLeading, the significand of the smallest normal.
const PortableExtended kLargestSubnormal = bits(0, kAllOnes >> 1);
// The sign bit is set here, unlike in Limits::quiet_NaN(), so the cases that expect this value
// check the NaN's sign too.
const PortableExtended kIndefinite = bits(0xFFFF, 0xC000000000000000u);

// Compares the encodings, because == takes +0 and -0 as equal and a NaN as unequal to itself.
void expectBits(const std::string& what, PortableExtended got, PortableExtended want) {
  EXPECT_EQ(got.signAndExponent(), want.signAndExponent()) << what;
  EXPECT_EQ(got.significand(), want.significand()) << what;
}

struct Case {
  const char* what;
  std::function<PortableExtended()> result;
  PortableExtended expected;
};

void expectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) expectBits(c.what, c.result(), c.expected);
}

// An exact cancellation gives +0, while products and quotients take their sign from both operands
// even when the result is zero. Halving the smallest subnormal leaves half a unit, a tie that goes
// to the even 0 and keeps the minus sign.
TEST(PortableExtendedTest, SignedZeros) {
  expectCases({
      {"x - x", [] { return kOne - kOne; }, kZero},
      {"-x + x", [] { return -kOne + kOne; }, kZero},
      {"-0 + -0", [] { return kMinusZero + kMinusZero; }, kMinusZero},
      {"-0 + 0", [] { return kMinusZero + kZero; }, kZero},
      {"-0 - 0", [] { return kMinusZero - kZero; }, kMinusZero},
      {"-1 x 0", [] { return -kOne * kZero; }, kMinusZero},
      {"0 / -1", [] { return kZero / -kOne; }, kMinusZero},
      {"the smallest subnormal halved, negative", [] { return -Limits::denorm_min() * kHalf; },
       kMinusZero},
  });
  EXPECT_TRUE(kZero == kMinusZero);
  EXPECT_FALSE(kMinusZero < kZero);
}

// Below the smallest normal the spacing stays at 2^-16445, so rounding happens at that unit and
// not at 64 significant bits. The smallest normal times 1 - 2^-64 is 2^63 - 1/2 units: the tie
// goes to the even 2^63, which carries into exponent field 1. Likewise 1.5 x 2^-16446 is 0.75 of a
// unit and becomes 1.
TEST(PortableExtendedTest, SubnormalsRoundOnTheirOwnGrid) {
  expectCases({
      {"the largest subnormal and the smallest one",
       [] { return kLargestSubnormal + Limits::denorm_min(); }, Limits::min()},
      {"a tie just below the smallest normal goes up into it",
       [] { return Limits::min() * kJustBelowOne; }, Limits::min()},
      {"2^-16446 is a tie between 0 and the smallest subnormal",
       [] { return kOne.timesPowerOfTwo(-16446); }, kZero},
      {"1.5 x 2^-16446 rounds up", [] { return (kOne + kHalf).timesPowerOfTwo(-16446); },
       Limits::denorm_min()},
      {"a subnormal doubled", [] { return kLargestSubnormal * 2; }, bits(1, kAllOnes - 1)},
      {"the smallest normal over 2^63",
       [] { return Limits::min() / PortableExtended::scaled(1, 63); }, bits(0, 1)},
  });
}

// The last place of the largest value is worth 2^16320, so adding 2^16319 makes a tie. Its
// significand is odd, so the tie rounds up, past the largest exponent and into infinity.
TEST(PortableExtendedTest, InfinitiesAndTheIndefinite) {
  const PortableExtended infinity = Limits::infinity();
  expectCases({
      {"the largest value doubled", [] { return Limits::max() * 2; }, bits(0x7FFF, kLeading)},
      {"the largest value plus half a unit",
       [] { return Limits::max() + PortableExtended::scaled(1, 16319); }, bits(0x7FFF, kLeading)},
      {"1 / 0", [] { return kOne / kZero; }, bits(0x7FFF, kLeading)},
      {"-1 / 0", [] { return -kOne / kZero; }, bits(0xFFFF, kLeading)},
      {"0 / 0", [] { return kZero / kZero; }, kIndefinite},
      {"infinity - infinity", [=] { return infinity - infinity; }, kIndefinite},
      {"infinity x 0", [=] { return infinity * kZero; }, kIndefinite},
      {"1 / infinity", [=] { return kOne / infinity; }, kZero},
  });
  EXPECT_TRUE(Limits::quiet_NaN().isNaN());
  EXPECT_FALSE(Limits::quiet_NaN() == Limits::quiet_NaN());
  // Both orders must be false; <= and >= are built from < and ==, so they are then false for a NaN
  // as well.
  EXPECT_FALSE(Limits::quiet_NaN() < kOne || kOne < Limits::quiet_NaN());
}

// A result that rounds to zero keeps its operand's sign, hence the -0 cases. 2^64 - 1 halved is
// 2^63 - 1/2, a tie between an odd and an even whole number; rounding up overflows the
// significand, so the exponent must rise by one.
TEST(PortableExtendedTest, WholeNumbers) {
  const PortableExtended three(3);
  const PortableExtended minusPointThree = PortableExtended(-3) / 10;
  const PortableExtended twoAndAHalf = PortableExtended(5) / 2;
  expectCases({
      {"rint 0.5 ties to 0", [] { return kHalf.roundToNearest(); }, kZero},
      {"rint 1.5 ties to 2", [=] { return (kOne + kHalf).roundToNearest(); }, PortableExtended(2)},
      {"rint 2.5 ties to 2", [=] { return twoAndAHalf.roundToNearest(); }, PortableExtended(2)},
      {"rint -0.5 is -0", [] { return (-kHalf).roundToNearest(); }, kMinusZero},
      {"rint just below 1", [] { return kJustBelowOne.roundToNearest(); }, kOne},
      {"rint -0.3 is -0", [=] { return minusPointThree.roundToNearest(); }, kMinusZero},
      {"floor -0.3 is -1", [=] { return minusPointThree.roundDown(); }, -kOne},
      {"floor -0", [] { return kMinusZero.roundDown(); }, kMinusZero},
      {"floor 2.5", [=] { return twoAndAHalf.roundDown(); }, PortableExtended(2)},
      {"trunc -2.5", [=] { return (-twoAndAHalf).roundTowardZero(); }, PortableExtended(-2)},
      {"rint of 2^63 - 1/2 carries into 2^63",
       [] { return PortableExtended::scaled(kAllOnes, -1).roundToNearest(); },
       PortableExtended::scaled(1, 63)},
  });
  // -3.5 separates truncation, which gives -3, from rounding down, which would give -4.
  EXPECT_EQ(static_cast<int>(PortableExtended(-7) / 2), -3);
  // 2^64 - 1 does not fit a long long, so this value needs the unsigned conversion.
  EXPECT_EQ(static_cast<unsigned long long>(PortableExtended::scaled(kAllOnes, 0)), kAllOnes);
  EXPECT_EQ(static_cast<long long>(three * PortableExtended(-1'000'000'000'000)),
            -3'000'000'000'000);
}

TEST(PortableExtendedTest, BinaryExponents) {
  EXPECT_EQ(kOne.binaryExponent(), 0);
  EXPECT_EQ(kJustBelowOne.binaryExponent(), -1);
  // The exponent follows the highest set bit, not the exponent field: bit 0 of a subnormal is
  // worth 2^(-16382 - 63).
  EXPECT_EQ(Limits::denorm_min().binaryExponent(), -16445);
  EXPECT_EQ(Limits::max().binaryExponent(), 16383);
  // The value for zero differs between platforms, so the macro is used instead of a number.
  EXPECT_EQ(kZero.binaryExponent(), FP_ILOGB0);
  EXPECT_EQ(Limits::infinity().binaryExponent(), INT_MAX);
}

float singleOf(std::uint32_t pattern) {
  float x;
  std::memcpy(&x, &pattern, sizeof x);
  return x;
}

// Comparing patterns tells -0 from +0, which comparing floats would not.
std::uint32_t patternOf(float x) {
  std::uint32_t pattern;
  std::memcpy(&pattern, &x, sizeof pattern);
  return pattern;
}

// The operands are exact in 64 bits, except -1/3, so the conversion to single does the deciding
// rounding. 2^-150 + 2^-213 differs from a tie only in its lowest bit, which must still count.
// (2^24 - 1) x 2^-150 is 2^23 - 1/2 subnormal units and ties up to 2^23, the smallest normal
// single.
TEST(PortableExtendedTest, SinglesInAndOut) {
  const struct {
    const char* what;
    PortableExtended value;
    std::uint32_t single;
  } cases[] = {
      {"2^128 - 2^104, a tie, goes to infinity",
       PortableExtended::scaled((1u << 24) - 1, 104) + PortableExtended::scaled(1, 103),
       0x7F800000u},
      {"just below that tie stays the largest single",
       PortableExtended::scaled((1u << 24) - 1, 104) +
           PortableExtended::scaled((std::uint64_t{1} << 39) - 1, 64),
       0x7F7FFFFFu},
      {"2^-150 is a tie between 0 and the smallest subnormal", PortableExtended::scaled(1, -150),
       0},
      {"a hair above 2^-150", PortableExtended::scaled(kLeading + 1, -213), 1},
      {"half way up from the largest subnormal single ties up to the smallest normal",
       PortableExtended::scaled((1u << 24) - 1, -150), 0x00800000u},
      {"-1/3", PortableExtended(-1) / 3, 0xBEAAAAABu},
      {"an extended subnormal", Limits::denorm_min(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(patternOf(static_cast<float>(c.value)), c.single) << c.what;
  // The extended type holds every one of these singles exactly, so the way there and back must
  // return the same pattern, for subnormals, -0 and infinities too.
  for (std::uint32_t pattern : {0x00000001u, 0x007FFFFFu, 0x00800000u, 0x3F800001u, 0x7F7FFFFFu,
                                0x80000000u, 0x7F800000u, 0xFF800000u}) {
    EXPECT_EQ(patternOf(static_cast<float>(PortableExtended(singleOf(pattern)))), pattern)
        << std::hex << pattern;
  }
  // Subnormal singles and doubles are normal numbers in the wider exponent range, so widening must
  // shift the leading bit up to bit 63 and lower the exponent to match.
  expectBits("the smallest subnormal single", PortableExtended(singleOf(1)),
             PortableExtended::scaled(1, -149));
  expectBits("the smallest subnormal double", PortableExtended(DBL_TRUE_MIN),
             PortableExtended::scaled(1, -1074));
}

}  // namespace
