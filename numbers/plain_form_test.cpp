#include "numbers/plain_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "runtime/program_end.h"
#include "tests/support/stop_report.h"
#include "tests/support/worked_examples.h"

namespace {

// The worked examples of tests/data/plain_forms.txt: whole numbers and short
// fractions, singles with sixteen digits of their stored value, and the
// exponent form below 0.1 and from 10^16 on.
TEST(PlainFormTest, WorkedExamples) {
  for (const worked_examples::Case& c : worked_examples::read("plain_forms.txt", 3)) {
    const Extended value = worked_examples::numberValue(c.columns[0]);
    EXPECT_EQ(formatPlain(value, Location::None).view(), c.columns[1])
        << c.where << " " << c.columns[2];
  }
}

// Only extended values reach exponents of four digits.
TEST(PlainFormTest, FourDigitExponentsOfExtendedValues) {
  std::string largest(formatPlain(std::numeric_limits<Extended>::max(), Location::None).view());
  EXPECT_EQ(largest.substr(0, 17), " 1.18973149535723");
  EXPECT_EQ(largest.substr(18), "E+4932 ");
  std::string smallest(
      formatPlain(std::numeric_limits<Extended>::denorm_min(), Location::None).view());
  EXPECT_EQ(smallest.substr(0, 17), " 3.64519953188247");
  EXPECT_EQ(smallest.substr(18), "E-4951 ");
}

TEST(PlainFormTest, EverySingleFitsTwentyFourCharacters) {
  // From the smallest denormal, 2^-149, to the largest power of two in a single, 2^127, each with
  // its neighbour toward zero and the negated neighbour above. The limit of 24 is the sign, 16
  // digits, the point, five characters such as "E-045" and the blank.
  for (int e = -149; e <= 127; ++e) {
    Single power = std::ldexp(1.0f, e);
    const Single values[] = {power, std::nextafter(power, 0.0f), -std::nextafter(power, HUGE_VALF)};
    for (Single value : values) EXPECT_LE(formatPlain(value, Location::None).length, 24) << value;
  }
}

TEST(PlainFormTest, NotFiniteStopsWithError6) {
  const Extended values[] = {std::numeric_limits<Extended>::infinity(),
                             std::numeric_limits<Extended>::quiet_NaN()};
  for (Extended value : values) {
    beginProgram();
    EXPECT_EQ(stopReport([&] { formatPlain(value, Location::LabelUpper); }),
              "Error 6  at pgm-ctr: 262 ")
        << value;
  }
}

struct Case {
  const char* what;
  Extended value;
  bool negative;
  const char* digits;
  int exponent;
};

void expectForms(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) {
    DecimalForm form = toDecimalForm(c->value, Location::None);
    EXPECT_EQ(std::string(form.digits), c->digits) << c->what;
    EXPECT_EQ(form.digitCount, static_cast<int>(std::string(c->digits).size())) << c->what;
    EXPECT_EQ(form.exponent, c->exponent) << c->what;
    EXPECT_EQ(form.negative, c->negative) << c->what;
  }
}

TEST(DecimalFormTest, WholeNumbersBelowTenToTheSixteenKeepAllTheirDigits) {
  const Case cases[] = {
      {"zero", 0.0L, false, "0", 0},
      {"negative zero is not negative", -0.0L, false, "0", 0},
      {"error number", 62, false, "62", 0},
      {"negative label", -7, true, "7", 0},
      {"largest whole single below 2^52", 4503599358935040.0L, false, "4503599358935040", 0},
      // From 2^52 on the decimal exponent estimate is 16 and the value is
      // scaled by a computed tenth, yet the digits stay exact.
      {"largest single below 10^16", 9999999198822400.0L, false, "9999999198822400", 0},
      {"largest whole number below 10^16", 9999999999999999.0L, false, "9999999999999999", 0},
      {"2^53 + 1", 9007199254740993.0L, false, "9007199254740993", 0},
  };
  expectForms(std::begin(cases), std::end(cases));
}

TEST(DecimalFormTest, OtherValuesRoundToSixteenDigitsTiesToEven) {
  const Case cases[] = {
      {"10^16 has a seventeenth digit", 1e16L, false, "1000000000000000", 1},
      {"10^16 + 2", 10000000000000002.0L, false, "1000000000000000", 1},
      {"single nearest to 10^16", static_cast<Extended>(1e16f), false, "1000000027256422", 1},
      {"10^15 + 1/2, a tie", 1e15L + 0.5L, false, "1000000000000000", 0},
      {"123456789012345.5", 123456789012345.5L, false, "1234567890123455", -1},
      {"single nearest to 0.1", static_cast<Extended>(0.1f), false, "1000000014901161", -16},
      {"single nearest to -0.1", static_cast<Extended>(-0.1f), true, "1000000014901161", -16},
      {"1/16", 0.0625L, false, "6250000000000000", -17},
      // 13109/2^17 = 0.10001373291015625 and 13111/2^17 = 0.10002899169921875.
      {"tie to the even digit below", 13109.0L / 131072, false, "1000137329101562", -16},
      {"tie to the even digit above", 13111.0L / 131072, false, "1000289916992188", -16},
      {"smallest denormal single", 0x1p-149L, false, "1401298464324817", -60},
      {"largest denormal single", 0x1.fffffcp-127L, false, "1175494210692441", -53},
      {"smallest normal single", 0x1p-126L, false, "1175494350822288", -53},
      {"largest single", std::numeric_limits<Single>::max(), false, "3402823466385289", 23},
      {"largest negative single", -std::numeric_limits<Single>::max(), true, "3402823466385289",
       23},
  };
  expectForms(std::begin(cases), std::end(cases));
}

// Just below a power of ten the estimate of the decimal exponent is one too
// small; scaled and multiplied by ten, the value rounds up to 10^16, which
// stands for the 16 digits 1000000000000000 of the next decade.
TEST(DecimalFormTest, RoundingUpToTenToTheSixteenGivesTheNextDecade) {
  const Case cases[] = {
      {"extended just below 1", 1.0L - 0x1p-64L, false, "1000000000000000", -15},
      {"extended just below 10^-3", 1e-3L * (1.0L - 0x1p-63L), false, "1000000000000000", -18},
  };
  expectForms(std::begin(cases), std::end(cases));
}

// Far outside single range the factor 10^n is itself beyond extended range
// (for the smallest magnitudes), and the exponent n log2 10 of the computed
// factor carries fewer fraction bits: the last digit may be one off.
TEST(DecimalFormTest, ExtremeExtendedMagnitudesKeepTheirDecadeAndFifteenDigits) {
  const Case cases[] = {
      {"largest extended", std::numeric_limits<Extended>::max(), false, "1189731495357232", 4917},
      {"smallest normal extended", std::numeric_limits<Extended>::min(), false, "3362103143112094",
       -4947},
      {"smallest denormal extended", std::numeric_limits<Extended>::denorm_min(), false,
       "3645199531882475", -4966},
  };
  for (const Case& c : cases) {
    DecimalForm form = toDecimalForm(c.value, Location::None);
    ASSERT_EQ(form.digitCount, 16) << c.what;
    EXPECT_NEAR(std::stoll(form.digits), std::stoll(c.digits), 1) << c.what;
    EXPECT_EQ(form.exponent, c.exponent) << c.what;
  }
}

// The recipe's own digits at the extremes, one off in the last place for the
// two smallest: 2^f is the program's own, so they are the same on every
// machine and with either extended type.
TEST(DecimalFormTest, ExtremeDigitsAreTheSameEverywhere) {
  const Case cases[] = {
      {"largest extended", std::numeric_limits<Extended>::max(), false, "1189731495357232", 4917},
      {"smallest normal extended", std::numeric_limits<Extended>::min(), false, "3362103143112093",
       -4947},
      {"smallest denormal extended", std::numeric_limits<Extended>::denorm_min(), false,
       "3645199531882476", -4966},
  };
  expectForms(std::begin(cases), std::end(cases));
}

// Outside 1/16 ... 2^52 the factor 10^n needs 2^f; correctly rounded, it
// gives these singles their exact expansions rounded at the 16th digit, where
// the C library's exp2 of long double came one unit too high.
TEST(DecimalFormTest, OutsideTheExactRangeTwoToTheFractionIsCorrectlyRounded) {
  const Case cases[] = {
      {"9.267515647476097|48E-31", static_cast<Extended>(0x1.2cbf82p-100f), false,
       "9267515647476097", -46},
      {"8.055991997935052|50E-7", static_cast<Extended>(0x1.b080b6p-21f), false, "8055991997935052",
       -22},
      {"3.082667262788163|50E-6", static_cast<Extended>(0x1.9dbfa4p-19f), false, "3082667262788163",
       -21},
  };
  expectForms(std::begin(cases), std::end(cases));
}

TEST(DecimalFormTest, ANumberThatIsNotFiniteStopsWithError6) {
  const Extended values[] = {std::numeric_limits<Extended>::infinity(),
                             -std::numeric_limits<Extended>::infinity(),
                             std::numeric_limits<Extended>::quiet_NaN()};
  for (Extended value : values) {
    beginProgram();
    EXPECT_EQ(stopReport([&] { toDecimalForm(value, Location::RowFieldPr); }),
              "Error 6  at pgm-ctr: 253 ")
        << value;
  }
}

}  // namespace
