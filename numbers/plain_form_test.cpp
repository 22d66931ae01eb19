#include "numbers/plain_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "runtime/errors.h"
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
