// The portable extended type against the x87 unit, operation by operation,
// bit for bit, on operands shaped like the program's: singles, their sums,
// products and quotients, numbers as the parser forms them (up to 18 digits
// times or over a power of ten), powers of two from the power-of-ten recipe,
// wide 64-bit values, and pairs whose exact sum or product is a tie.
// Only where long double is the 80-bit format.

#include <cfloat>

#if LDBL_MANT_DIG == 64

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "runtime/extended_portable.h"
#include "runtime/power_of_two.h"

namespace {

// About a second in an optimised build; WHIST_DIFF_SCALE scales the count.
constexpr double kDefaultOperations = 10'000'000;
constexpr int kPoolSize = 4096;

long long operationCount() {
  const char* scale = std::getenv("WHIST_DIFF_SCALE");
  double factor = scale ? std::atof(scale) : 1.0;
  return static_cast<long long>(std::fmax(1000.0, kDefaultOperations * factor));
}

bool sameBits(long double hardware, PortableExtended portable) {
  const PortableExtended expected(hardware);
  if (std::isnan(hardware)) return portable.isNaN();
  return expected.signAndExponent() == portable.signAndExponent() &&
         expected.significand() == portable.significand();
}

std::string hex(long double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%La", x);
  return text;
}

class OperandMaker {
 public:
  explicit OperandMaker(std::uint64_t seed) : random_(seed) {}

  int below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
  std::uint64_t bits() { return random_(); }

  // Mostly of the sizes tables hold; now and then any single at all,
  // subnormal ones and the extremes included.
  float single() {
    if (below(8) == 0) {
      std::uint32_t pattern = static_cast<std::uint32_t>(random_());
      float x;
      std::memcpy(&x, &pattern, sizeof x);
      return std::isnan(x) ? 0.0f : x;
    }
    float magnitude = std::ldexp(static_cast<float>((1 << 23) + below(1 << 23)), below(40) - 40);
    return below(4) == 0 ? -magnitude : magnitude;
  }

  // N x 10^e or N / 10^e as the parser forms them.
  long double parsed() {
    std::uint64_t n = random_() % 1'000'000'000'000'000'000ull;
    n >>= below(60);
    int k = below(5) == 0 ? below(307) : below(40);
    long double power = powerOfTen(k);
    long double value = below(2) ? n / power : n * power;
    return below(3) == 0 ? -value : value;
  }

  // 10^k by the parser's recipe: exact up to 10^18, beyond it 2^(k log2 10).
  long double powerOfTen(int k) {
    long double power = 1;
    if (k <= 18) {
      for (int i = 0; i < k; ++i) power *= 10;
      return power;
    }
    long double exponent = k * 3.321928094887362347870319429489390175864831393L;
    long double whole = std::floor(exponent);
    long double half =
        static_cast<long double>(twoToTheFraction(static_cast<Extended>((exponent - whole) / 2)));
    return std::ldexp(half * half, static_cast<int>(whole));
  }

  // Any 64-bit significand over a wide span of exponents.
  long double wide() {
    long double value =
        std::ldexp(static_cast<long double>(random_() | 1ull << 63), below(400) - 263);
    return below(2) ? -value : value;
  }

  long double rare() {
    static const long double kRare[] = {0.0L,
                                        -0.0L,
                                        LDBL_MIN,
                                        -LDBL_MIN,
                                        LDBL_TRUE_MIN,
                                        LDBL_MAX,
                                        -LDBL_MAX,
                                        HUGE_VALL,
                                        -HUGE_VALL,
                                        0x1p-16400L,
                                        0x1.fffffffffffffffep-16383L};
    return kRare[below(sizeof kRare / sizeof kRare[0])];
  }

  long double any() {
    switch (below(16)) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 4: return single();
      case 5: return static_cast<long double>(single()) + single();
      case 6: return static_cast<long double>(single()) * single();
      case 7: return static_cast<long double>(single()) / single();
      case 8:
      case 9: return parsed();
      case 10: return powerOfTen(below(330));
      case 11:
      case 12: return wide();
      case 13: return rare();
      default: return std::ldexp(static_cast<long double>(random_() >> below(64)), below(80) - 40);
    }
  }

  // a, b whose exact sum lies on a midpoint, or a hair beside it.
  void nearTieSum(long double& a, long double& b) {
    a = wide();
    int exponent = std::ilogb(a);
    b = std::ldexp(1.0L, exponent - 64);
    if (below(3) == 0) b *= 1 + std::ldexp(1.0L, -below(63) - 1) * (below(2) ? 1 : -1);
    if (below(2)) b = -b;
  }

  // A single times a value of 41 significant bits: 65 bits in all, so half
  // of these products are exact ties.
  void nearTieProduct(long double& a, long double& b) {
    a = single();
    b = std::ldexp(static_cast<long double>((random_() >> 23) | 1ull << 40), below(60) - 80);
    if (below(2)) b = -b;
  }

 private:
  std::mt19937_64 random_;
};

struct Tally {
  long long operations = 0;
  long long differences = 0;
  std::vector<std::string> examples;

  void check(bool same, const char* what, long double a, long double b) {
    ++operations;
    if (same) return;
    ++differences;
    if (examples.size() < 10)
      examples.push_back(std::string(what) + " of " + hex(a) + " and " + hex(b));
  }
};

void binary(Tally& tally, long double a, long double b) {
  const PortableExtended x(a);
  const PortableExtended y(b);
  tally.check(sameBits(a + b, x + y), "sum", a, b);
  tally.check(sameBits(a - b, x - y), "difference", a, b);
  tally.check(sameBits(a * b, x * y), "product", a, b);
  tally.check(sameBits(a / b, x / y), "quotient", a, b);
  tally.check(
      (a == b) == (x == y) && (a < b) == (x < y) && (a <= b) == (x <= y) && (a > b) == (x > y),
      "comparison", a, b);
}

void unary(Tally& tally, long double a, int n) {
  const PortableExtended x(a);
  const float single = static_cast<float>(a);
  const float portableSingle = static_cast<float>(x);
  tally.check(std::memcmp(&single, &portableSingle, sizeof single) == 0, "conversion to single", a,
              0);
  tally.check(sameBits(std::rint(a), x.roundToNearest()), "rint", a, 0);
  tally.check(sameBits(std::floor(a), x.roundDown()), "floor", a, 0);
  tally.check(sameBits(std::trunc(a), x.roundTowardZero()), "trunc", a, 0);
  tally.check(sameBits(std::ldexp(a, n), x.timesPowerOfTwo(n)), "ldexp", a, n);
  tally.check(std::ilogb(a) == x.binaryExponent(), "ilogb", a, 0);
  tally.check(std::signbit(a) == x.isNegative() && std::isfinite(a) == x.isFinite(),
              "sign and class", a, 0);
  if (std::fabs(a) < 0x1p62L) {
    tally.check(static_cast<long long>(a) == static_cast<long long>(x),
                "conversion to a whole number", a, 0);
  }
}

void conversions(Tally& tally, OperandMaker& maker) {
  const float single = maker.single();
  tally.check(sameBits(single, PortableExtended(single)), "conversion from single", single, 0);
  double d;
  const std::uint64_t pattern = maker.bits();
  std::memcpy(&d, &pattern, sizeof d);
  if (!std::isnan(d)) tally.check(sameBits(d, PortableExtended(d)), "conversion from double", d, 0);
  const long long whole = static_cast<long long>(maker.bits()) >> maker.below(64);
  tally.check(sameBits(static_cast<long double>(whole), PortableExtended(whole)),
              "conversion from a whole number", static_cast<long double>(whole), 0);
}

TEST(PortableExtendedDiffTest, EveryOperationGivesTheHardwaresBits) {
  const long long wanted = operationCount();
  OperandMaker maker(20261224);
  std::vector<long double> pool(kPoolSize);
  for (long double& x : pool) x = maker.any();
  Tally tally;
  while (tally.operations < wanted) {
    long double a = pool[maker.below(kPoolSize)];
    long double b = pool[maker.below(kPoolSize)];
    switch (maker.below(8)) {
      case 0: maker.nearTieSum(a, b); break;
      case 1: maker.nearTieProduct(a, b); break;
      case 2: conversions(tally, maker); break;
      default: break;
    }
    binary(tally, a, b);
    unary(tally, a,
          maker.below(200) - 100 + (maker.below(16) == 0 ? maker.below(40000) - 20000 : 0));
    // Results feed later operations, as a row's partial results do.
    long double result = maker.below(2) ? a * b : a + b;
    pool[maker.below(kPoolSize)] = std::isfinite(result) && maker.below(4) ? result : maker.any();
  }
  std::printf("[ diff     ] %lld operations, %lld differences\n", tally.operations,
              tally.differences);
  for (const std::string& example : tally.examples) ADD_FAILURE() << example;
  EXPECT_EQ(tally.differences, 0);
}

}  // namespace

#endif
