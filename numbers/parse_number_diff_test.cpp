// parseNumber against the C library's correctly rounded conversions, over
// random decimal texts of up to 18 digits, and over long ones: leading zeros,
// up to 40 significant digits, exponents up to the reader's bounds and
// beyond. Rounded to single, the two may differ only in the last bit, and
// only where the exact value lies extremely close to the midpoint between
// two neighbouring singles.

#include "numbers/parse_number.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// About two seconds in an optimised build; WHIST_DIFF_SCALE scales the count.
constexpr double kDefaultSamples = 3'000'000;
// How close to a midpoint a value must lie, relative to it, for either
// single to count as its rounding. The powers beyond 10^18 are correct to
// better than 2^-58 in this range; the margin keeps the bound honest.
constexpr Extended kMidpointTolerance = extended::fromParts(1, -56);
// Toward 10^+-324 the binary exponent k log2 10 of a power keeps only 53 bits
// of its fraction, and the power is correct to about 2^-54; the dropped digits
// of a long text add at most 2^-60.
constexpr Extended kLongTextTolerance = extended::fromParts(1, -53);

int sampleCount() {
  const char* scale = std::getenv("WHIST_DIFF_SCALE");
  double factor = scale ? std::atof(scale) : 1.0;
  return static_cast<int>(std::fmax(1000.0, kDefaultSamples * factor));
}

// One random text for parseNumber, the same number spelt for strtold (whose
// exponent letter is always "e"), its effective exponent and its count of
// significant digits.
struct Sample {
  char text[128];
  char reference[128];
  int length = 0;
  int effectiveExponent = 0;
  int significantDigits = 18;

  void put(char c) {
    text[length] = c;
    reference[length] = c;
    ++length;
  }
  void end() { text[length] = reference[length] = '\0'; }
};

class SampleMaker {
 public:
  explicit SampleMaker(unsigned seed) : random_(seed) {}

  Sample next() {
    Sample s;
    int sign = below(3);
    if (sign) s.put(sign == 1 ? '-' : '+');
    if (below(8) == 0) return nearMidpoint(s);
    int total = 1 + below(18);
    int fractionDigits = below(3) == 0 ? 0 : below(total + 1);
    bool point = fractionDigits > 0 || below(4) == 0;
    digitsWithPoint(s, total, fractionDigits, point, nullptr);
    if (below(3) != 0) exponent(s, below(37) - 18);
    s.end();
    return s;
  }

  // Leading zeros, then 1 ... 40 significant digits with the point anywhere
  // among them, and an exponent that may take the value beyond the magnitudes
  // the reader forms (10^-306 ... 10^324) or just to their edges.
  Sample nextLong() {
    Sample s;
    int sign = below(3);
    if (sign) s.put(sign == 1 ? '-' : '+');
    int zeros = below(2) ? 0 : below(30);
    int significant = below(4) == 0 ? 1 + below(19) : 19 + below(22);
    int total = zeros + significant;
    int fractionDigits = below(3) == 0 ? 0 : below(total + 1);
    for (int i = 0; i < total; ++i) {
      if (fractionDigits > 0 && i == total - fractionDigits) s.put('.');
      char digit = static_cast<char>('0' + (i == zeros ? 1 + below(9) : below(10)));
      s.put(i < zeros ? '0' : digit);
    }
    s.effectiveExponent = -fractionDigits;
    s.significantDigits = significant;
    int leading = significant - 1 - fractionDigits;  // of the first significant digit
    int edge = below(2) ? 323 : -306;
    int value = below(2) ? below(741) - 370 : edge - leading + below(5) - 2;
    exponent(s, value);
    s.end();
    return s;
  }

 private:
  int below(int n) { return static_cast<int>(random_() % n); }

  // `total` digits of which the last `fractionDigits` follow the point;
  // random digits, or the given ones.
  void digitsWithPoint(Sample& s, int total, int fractionDigits, bool point, const char* given) {
    for (int i = 0; i < total; ++i) {
      if (point && i == total - fractionDigits) s.put('.');
      s.put(given ? given[i] : static_cast<char>('0' + below(10)));
    }
    if (point && fractionDigits == 0) s.put('.');
    s.effectiveExponent = -fractionDigits;
  }

  void exponent(Sample& s, int value) {
    static constexpr char kLetters[] = "EeDd";
    s.text[s.length] = kLetters[below(4)];
    s.reference[s.length++] = 'e';
    if (value < 0 || below(2)) s.put(value < 0 ? '-' : '+');
    for (int zeros = below(3); zeros > 0; --zeros) s.put('0');
    char digits[8];
    int count = std::snprintf(digits, sizeof digits, "%d", value < 0 ? -value : value);
    for (int i = 0; i < count; ++i) s.put(digits[i]);
    s.effectiveExponent += value;
  }

  // The 18 leading digits of the midpoint above a random single between
  // 2^-63 and 2^119 (about 1.1E-19 and 6.6E35: the range in which 18 digits
  // can be written with an exponent within -18 ... 18), so written.
  Sample nearMidpoint(Sample& s) {
    Single lower =
        std::ldexp(static_cast<Single>(1 + below(1 << 23)) / (1 << 23) + 1, below(182) - 63);
    Extended midpoint = (static_cast<Extended>(lower) + std::nextafter(lower, 2 * lower)) / 2;
    char printed[40];
    std::snprintf(printed, sizeof printed, "%.17Le", static_cast<long double>(midpoint));
    char digits[18] = {printed[0]};
    for (int i = 1; i < 18; ++i) digits[i] = printed[i + 1];
    int decimalExponent = std::atoi(printed + 20) - 17;  // of the last digit
    int lowest = std::max(0, -18 - decimalExponent);
    int fractionDigits = lowest + below(std::min(18, 18 - decimalExponent) - lowest + 1);
    digitsWithPoint(s, 18, fractionDigits, fractionDigits > 0, digits);
    exponent(s, decimalExponent + fractionDigits);
    s.end();
    return s;
  }

  std::mt19937_64 random_;
};

// Beyond the magnitudes the reader forms a value must stay far beyond every
// single, with its sign, or be a zero of its sign; within a hair of either
// bound both are right.
constexpr long double kLargestFormed = 1e324L;
constexpr long double kSmallestFormed = 1e-306L;

bool sameSign(Extended a, Extended b) { return extended::signbit(a) == extended::signbit(b); }

bool sameSingle(Single a, Single b) { return a == b && std::signbit(a) == std::signbit(b); }

// Neighbouring singles whose midpoint lies within the tolerance of `exact`.
bool isMidpointChoice(Single got, Single want, Extended exact,
                      Extended tolerance = kMidpointTolerance) {
  if (std::nextafter(got, want) != want) return false;
  Extended midpoint = (static_cast<Extended>(got) + want) / 2;  // exact
  return extended::fabs(exact - midpoint) <= extended::fabs(midpoint) * tolerance;
}

struct Tally {
  int mismatchesAfterExtended = 0;  // against strtold, then rounded to single
  int mismatchesCorrect = 0;        // against strtof, a single correct rounding
  Extended tolerance = kMidpointTolerance;
  std::vector<std::string> faults;

  void fault(const Sample& s, const char* what) {
    if (faults.size() < 10) faults.push_back(std::string(s.text) + ": " + what);
  }
};

void compare(const Sample& s, Tally& tally) {
  char* end = nullptr;
  Extended exact = std::strtold(s.reference, &end);
  if (end != s.reference + s.length) return tally.fault(s, "reference text not fully read");
  Extended got = parseNumber(s.text, s.length);
  Extended magnitude = extended::fabs(exact);
  bool nearBound = extended::fabs(magnitude / kLargestFormed - 1) < 1e-17L ||
                   extended::fabs(magnitude / kSmallestFormed - 1) < 1e-17L;
  if (!sameSign(got, exact)) return tally.fault(s, "sign differs");
  if (magnitude >= kLargestFormed && !nearBound) {
    if (!exceedsSingle(got) || !extended::isfinite(got)) tally.fault(s, "not beyond single range");
    return;
  }
  if (magnitude < kSmallestFormed && !nearBound) {
    if (got != 0) tally.fault(s, "not zero");
    return;
  }
  if (nearBound && (got == 0 || exceedsSingle(got))) return;
  // N and 10^e exact: one rounding of the exact value, as strtold does.
  bool oneRounding =
      s.significantDigits <= 19 && s.effectiveExponent >= -18 && s.effectiveExponent <= 18;
  if (oneRounding && !(got == exact && sameSign(got, exact))) {
    return tally.fault(s, "extended value differs");
  }
  if (!(extended::fabs(got - exact) <= extended::fabs(exact) * tally.tolerance)) {
    return tally.fault(s, "extended value too far off");
  }
  Single single = static_cast<Single>(got);
  Single viaExtended = static_cast<Single>(exact);
  Single correct = std::strtof(s.reference, nullptr);
  if (!sameSingle(single, viaExtended)) {
    if (!isMidpointChoice(single, viaExtended, exact, tally.tolerance))
      return tally.fault(s, "differs from strtold");
    ++tally.mismatchesAfterExtended;
  }
  if (!sameSingle(single, correct)) {
    if (!isMidpointChoice(single, correct, exact, tally.tolerance))
      return tally.fault(s, "differs from strtof");
    ++tally.mismatchesCorrect;
  }
}

TEST(ParseNumberDiffTest, AgreesWithCorrectRoundingExceptAtMidpoints) {
  const int samples = sampleCount();
  SampleMaker maker(20240611u);
  Tally tally;
  for (int i = 0; i < samples; ++i) compare(maker.next(), tally);
  std::printf(
      "[ diff     ] %d texts; last-bit differences at a midpoint: %d against strtold, "
      "%d against strtof\n",
      samples, tally.mismatchesAfterExtended, tally.mismatchesCorrect);
  for (const std::string& fault : tally.faults) ADD_FAILURE() << fault;
  EXPECT_TRUE(tally.faults.empty());
}

TEST(ParseNumberDiffTest, LongTextsAgreeWithCorrectRoundingExceptAtMidpoints) {
  const int samples = sampleCount() / 3;
  SampleMaker maker(20261224u);
  Tally tally;
  tally.tolerance = kLongTextTolerance;
  for (int i = 0; i < samples; ++i) compare(maker.nextLong(), tally);
  std::printf(
      "[ diff     ] %d long texts; last-bit differences at a midpoint: %d against strtold, "
      "%d against strtof\n",
      samples, tally.mismatchesAfterExtended, tally.mismatchesCorrect);
  for (const std::string& fault : tally.faults) ADD_FAILURE() << fault;
  EXPECT_TRUE(tally.faults.empty());
}

// The checker itself: a midpoint choice is accepted, anything else is not.
TEST(ParseNumberDiffTest, MidpointChoiceIsRecognised) {
  Single one = 1.0f;
  Single above = std::nextafter(one, 2.0f);
  Extended midpoint = (static_cast<Extended>(one) + above) / 2;
  EXPECT_TRUE(isMidpointChoice(one, above, midpoint));
  EXPECT_TRUE(isMidpointChoice(above, one, midpoint * (1 + 0x1p-60L)));
  EXPECT_FALSE(isMidpointChoice(one, above, midpoint * (1 + 0x1p-40L)));
  EXPECT_FALSE(isMidpointChoice(one, std::nextafter(above, 2.0f), midpoint));
}

}  // namespace
