#include "numbers/plain_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "runtime/errors.h"
#include "runtime/program_end.h"
#include "tests/support/stop_report.h"

namespace {

struct Case {
  const char* what;
  Extended value;
  const char* text;
};

void expectTexts(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) {
    EXPECT_EQ(formatPlain(c->value, Location::None).view(), c->text) << c->what;
  }
}

TEST(PlainFormTest, WholeNumbersAndShortFractions) {
  const Case cases[] = {
      {"label 7", 7, " 7 "},
      {"label 8", 8, " 8 "},
      {"label 9", 9, " 9 "},
      {"label 10", 10, " 10 "},
      {"-7", -7, "-7 "},
      {"-1.5", -1.5L, "-1.5 "},
      {"0.25: no zero before the point", 0.25L, " .25 "},
      {"zero", 0.0L, " 0 "},
      {"negative zero", -0.0L, " 0 "},
      {"1234567", 1234567, " 1234567 "},
      {"12345678", 12345678, " 12345678 "},
      {"largest whole single below 2^52", 4503599358935040.0L, " 4503599358935040 "},
      {"largest whole number below 10^16", 9999999999999999.0L, " 9999999999999999 "},
      {"one point to the left", 123456789012345.5L, " 123456789012345.5 "},
      {"rounded up to 1 from just below", 1.0L - 0x1p-64L, " 1 "},
  };
  expectTexts(std::begin(cases), std::end(cases));
}

// A stored single shows its exact stored value to 16 digits.
TEST(PlainFormTest, SinglesShowSixteenDigitsOfTheirStoredValue) {
  const Case cases[] = {
      {"0.1", static_cast<Extended>(0.1f), " .1000000014901161 "},
      {"1/3", static_cast<Extended>(1.0f / 3.0f), " .3333333432674408 "},
      {"0.7: trailing zero dropped", static_cast<Extended>(0.7f), " .699999988079071 "},
      {"123.4", static_cast<Extended>(123.4f), " 123.4000015258789 "},
      {"-9.99996", static_cast<Extended>(-9.99996f), "-9.999959945678711 "},
      {"0.99996", static_cast<Extended>(0.99996f), " .9999600052833557 "},
  };
  expectTexts(std::begin(cases), std::end(cases));
}

// Below 0.1 and from 10^16 on the exponent form takes over.
TEST(PlainFormTest, ExponentFormOutsideTheFixedRange) {
  const Case cases[] = {
      {"0.05", static_cast<Extended>(0.05f), " 5.000000074505806E-002 "},
      {"just below 0.1", static_cast<Extended>(0.099999f), " 9.999900311231613E-002 "},
      {"1E-7", static_cast<Extended>(1e-7f), " 1.000000011686097E-007 "},
      {"1E20", static_cast<Extended>(1e20f), " 1.000000020040877E+020 "},
      {"-0.00001", static_cast<Extended>(-0.00001f), "-9.999999747378752E-006 "},
      {"-9E-37", static_cast<Extended>(-9e-37f), "-8.999999695670456E-037 "},
      {"1/16: zeros dropped before E", 0.0625L, " 6.25E-002 "},
      {"2^-10", 0x1p-10L, " 9.765625E-004 "},
      {"10^16: the point goes too", 1e16L, " 1E+016 "},
      {"single nearest to 10^16", static_cast<Extended>(1e16f), " 1.000000027256422E+016 "},
      {"largest single", std::numeric_limits<Single>::max(), " 3.402823466385289E+038 "},
      {"largest negative single", -std::numeric_limits<Single>::max(), "-3.402823466385289E+038 "},
      {"smallest normal single", 0x1p-126L, " 1.175494350822288E-038 "},
      {"largest denormal single", 0x1.fffffcp-127L, " 1.175494210692441E-038 "},
      {"smallest denormal single", 0x1p-149L, " 1.401298464324817E-045 "},
      {"smallest negative denormal single", -0x1p-149L, "-1.401298464324817E-045 "},
  };
  expectTexts(std::begin(cases), std::end(cases));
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

}  // namespace
