/*
 * Tests numberTextOf in two ways: against a table of texts with known lengths, and against
 * parseNumber, whose reading of a text must agree with the length found. The notes on a field rely
 * on that agreement when they say which part is ignored.
 */
#include "app/number_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "numbers/parse_number.h"

namespace {

TEST(NumberTextTest, HowFarTheNumberAtTheStartReaches) {
  // `digits` leaves out the digits of an exponent, so "1E5.5" has length 3 but one digit. In
  // "&B102" the 2 is no binary digit, which leaves length 4 and two digits.
  struct Case {
    const char* text;
    int length;
    int digits;
    bool nonZeroDigit;
  } cases[] = {
      {"12", 2, 2, true},
      {"12abc", 2, 2, true},
      {"5.5.5", 3, 2, true},
      {"-0.25", 5, 3, true},
      {"+.5", 3, 1, true},
      {"5.", 2, 1, true},
      {"1.5E2", 5, 2, true},
      {"1d-3x", 4, 1, true},
      {"1E5.5", 3, 1, true},
      {"00", 2, 2, false},
      {"0E7", 3, 1, false},
      {"12\t34", 2, 2, true},
      {"60;5", 2, 2, true},
      {"1234567890123456789", 19, 19, true},
      {"&H1F", 4, 2, true},
      {"&h1fz", 4, 2, true},
      {"&B102", 4, 2, true},
      {"&O17", 4, 2, true},
      {"&Q17", 4, 2, true},
      {"&19", 2, 1, true},
      {"&H0", 3, 1, false},
      // No number at the start.
      {"", 0, 0, false},
      {"abc", 0, 0, false},
      {".", 0, 0, false},
      {"-", 0, 0, false},
      {"-.E5", 0, 0, false},
      {" 12", 0, 0, false},
      {"\t12", 0, 0, false},
      {"\"58\"", 0, 0, false},
      {"&", 0, 0, false},
      {"&H", 0, 0, false},
      {"&Hx1", 0, 0, false},
      {"-&H1F", 0, 0, false},
  };
  for (const Case& c : cases) {
    NumberText number = numberTextOf(c.text);
    EXPECT_EQ(number.length, c.length) << testing::PrintToString(c.text);
    EXPECT_EQ(number.digits, c.digits) << testing::PrintToString(c.text);
    EXPECT_EQ(number.nonZeroDigit, c.nonZeroDigit) << testing::PrintToString(c.text);
  }
  EXPECT_TRUE(numberTextOf("&H1").radix);
  EXPECT_FALSE(numberTextOf("1").radix);
}

TEST(NumberTextTest, AnExponentLetterWithoutDigitsIsTakenWithTheNumber) {
  for (const char* text : {"1E", "12each", "1.5e+", "3D-x"}) {
    NumberText number = numberTextOf(text);
    EXPECT_TRUE(number.exponentWithoutDigits) << text;
    // The letter lies within the length, so parseNumber sees it and gives 0. Were the length of
    // "12each" 2 instead of 3, it would be handed a plain 12.
    EXPECT_EQ(parseNumber(text, number.length), 0) << text;
  }
  EXPECT_FALSE(numberTextOf("1E5").exponentWithoutDigits);
  EXPECT_FALSE(numberTextOf("15").exponentWithoutDigits);
}

// Whatever the text, the number parseNumber reads stands within the length
// found: the bytes after it change nothing, and a text whose number has no
// length reads as 0.
TEST(NumberTextTest, TheRestOfTheTextIsWhatParseNumberLeavesUnread) {
  // Signs, points and & stand twice to make them more frequent than a single letter.
  const std::string alphabet = "0123456789..++--EeDd&&HhBbOoQqxZ \t;";
  // A fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937 random(1884);
  for (int round = 0; round < 200000; ++round) {
    std::string text;
    for (int n = random() % 12; n > 0; --n) text += alphabet[random() % alphabet.size()];
    NumberText number = numberTextOf(text);
    const int length = static_cast<int>(text.size());
    // Guards the next comparison, which would read past the text if the length were too large.
    ASSERT_LE(number.length, length);
    ASSERT_EQ(parseNumber(text.data(), number.length), parseNumber(text.data(), length))
        << testing::PrintToString(text);
    if (number.length == 0) {
      ASSERT_EQ(parseNumber(text.data(), length), 0) << testing::PrintToString(text);
    }
  }
}

}  // namespace
