// toDecimalForm against the C library's correctly rounded 16-digit texts,
// over singles of magnitude 1/16 up to 2^52. In that range every step of the
// conversion is exact, so not a single digit may differ.

#include "numbers/plain_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <random>

namespace {

// About a second in an optimised build; WHIST_DIFF_SCALE scales it.
constexpr double kDefaultSamples = 2'000'000;
constexpr int kLowestExponent = -4;   // 1/16
constexpr int kHighestExponent = 51;  // up to 2^52

int sampleCount() {
  const char* scale = std::getenv("WHIST_DIFF_SCALE");
  double factor = scale ? std::atof(scale) : 1.0;
  return static_cast<int>(std::fmax(1000.0, kDefaultSamples * factor));
}

Single singleFromBits(std::uint32_t bits) {
  Single value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The sign, 16 digits and the decimal exponent of the first digit.
struct SixteenDigits {
  bool negative = false;
  char digits[17] = {};
  int exponent = 0;

  bool operator==(const SixteenDigits& other) const {
    return negative == other.negative && exponent == other.exponent &&
           std::strcmp(digits, other.digits) == 0;
  }
};

std::ostream& operator<<(std::ostream& out, const SixteenDigits& d) {
  return out << (d.negative ? "-" : "") << d.digits << " E" << d.exponent;
}

// Whole numbers may have fewer digits; zeros stand for the missing ones.
SixteenDigits fromDecimalForm(Single value) {
  DecimalForm form = toDecimalForm(value, Location::None);
  SixteenDigits d;
  d.negative = form.negative;
  std::memset(d.digits, '0', 16);
  std::memcpy(d.digits, form.digits, form.digitCount);
  d.exponent = form.digitCount - 1 + form.exponent;
  return d;
}

// "%.15e" prints "-d.ddddddddddddddde+dd", correctly rounded, ties to even.
SixteenDigits fromLibrary(Single value) {
  char printed[40];
  std::snprintf(printed, sizeof printed, "%.15e", static_cast<double>(value));
  SixteenDigits d;
  const char* at = printed;
  d.negative = *at == '-';
  if (d.negative) ++at;
  d.digits[0] = at[0];
  std::memcpy(d.digits + 1, at + 2, 15);
  d.exponent = std::atoi(at + 18);
  return d;
}

class Comparison {
 public:
  void check(Single value) {
    ++checked_;
    SixteenDigits got = fromDecimalForm(value);
    SixteenDigits want = fromLibrary(value);
    if (got == want) return;
    if (++mismatches_ <= 10)
      ADD_FAILURE() << std::hexfloat << value << ": " << got << " but " << want;
  }
  int checked() const { return checked_; }
  int mismatches() const { return mismatches_; }

 private:
  int checked_ = 0;
  int mismatches_ = 0;
};

TEST(DecimalFormDiffTest, PowersOfTwoAndTheirNeighbours) {
  Comparison comparison;
  const Single lowest = std::ldexp(1.0f, kLowestExponent);
  const Single highest = std::ldexp(1.0f, kHighestExponent + 1);
  for (int e = kLowestExponent; e <= kHighestExponent + 1; ++e) {
    Single power = std::ldexp(1.0f, e);
    for (Single value : {std::nextafter(power, 0.0f), power, std::nextafter(power, HUGE_VALF)}) {
      if (value < lowest || value > highest) continue;
      comparison.check(value);
      comparison.check(-value);
    }
  }
  EXPECT_EQ(comparison.mismatches(), 0) << "of " << comparison.checked();
  EXPECT_GT(comparison.checked(), 300);
}

TEST(DecimalFormDiffTest, RandomSinglesInTheExactRange) {
  std::mt19937 random(20240611);
  constexpr std::uint32_t kBias = 127;
  std::uniform_int_distribution<std::uint32_t> exponents(kBias + kLowestExponent,
                                                         kBias + kHighestExponent);
  std::uniform_int_distribution<std::uint32_t> fractions(0, (1u << 23) - 1);
  Comparison comparison;
  for (int n = sampleCount(); n > 0; --n) {
    std::uint32_t fraction = fractions(random);
    // One in four keeps only a few leading bits: short binary fractions, whose
    // exact decimal expansions end early and give ties at the 16th digit.
    if (random() % 4 == 0) fraction &= ~0u << (random() % 24);
    std::uint32_t bits = exponents(random) << 23 | fraction | (random() & 1u) << 31;
    comparison.check(singleFromBits(bits));
  }
  EXPECT_EQ(comparison.mismatches(), 0) << "of " << comparison.checked();
}

}  // namespace
