#include "numbers/number_text.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>

#include "numbers/parse_number.h"

namespace {

TEST(NumberTextTest, HowFarTheNumberAtTheStartReaches) {
  struct Case {
    const char* text;
    int length;
    bool nonZeroDigit;
  } cases[] = {
      {"12", 2, true},
      {"12abc", 2, true},
      {"5.5.5", 3, true},
      {"-0.25", 5, true},
      {"+.5", 3, true},
      {"5.", 2, true},
      {"1.5E2", 5, true},
      {"1d-3x", 4, true},
      {"1E5.5", 3, true},
      {"00", 2, false},
      {"0E7", 3, false},
      {"12\t34", 2, true},
      {"60;5", 2, true},
      {"1234567890123456789", 19, true},
      {"&H1F", 4, true},
      {"&h1fz", 4, true},
      {"&B102", 4, true},
      {"&O17", 4, true},
      {"&Q17", 4, true},
      {"&19", 2, true},
      {"&H0", 3, false},
      {"0.0", 3, false},
      {".0", 2, false},
      {"0.05", 4, true},
      {"&B0102", 5, true},
      // No number at the start.
      {"", 0, false},
      {"abc", 0, false},
      {".", 0, false},
      {"-", 0, false},
      {"-.E5", 0, false},
      {" 12", 0, false},
      {"\t12", 0, false},
      {"\"58\"", 0, false},
      {"&", 0, false},
      {"&H", 0, false},
      {"&Hx1", 0, false},
      {"-&H1F", 0, false},
  };
  for (const Case& c : cases) {
    NumberText number = numberTextOf(c.text);
    EXPECT_EQ(number.length, c.length) << testing::PrintToString(c.text);
    EXPECT_EQ(number.nonZeroDigit, c.nonZeroDigit) << testing::PrintToString(c.text);
    // Every number of the table is within range: one with a digit other
    // than 0 has a value other than 0.
    EXPECT_EQ(parseNumber(c.text, number.length) != 0, c.nonZeroDigit)
        << testing::PrintToString(c.text);
  }
  EXPECT_TRUE(numberTextOf("&H1").radix);
  EXPECT_FALSE(numberTextOf("1").radix);
}

TEST(NumberTextTest, AnExponentLetterWithoutDigitsIsTakenWithTheNumber) {
  for (const char* text : {"1E", "12each", "1.5e+", "3D-x"}) {
    NumberText number = numberTextOf(text);
    EXPECT_TRUE(number.exponentWithoutDigits) << text;
    EXPECT_EQ(parseNumber(text, number.length), 0) << text;
  }
  EXPECT_FALSE(numberTextOf("1E5").exponentWithoutDigits);
  EXPECT_FALSE(numberTextOf("15").exponentWithoutDigits);
}

// Whatever the text, the number parseNumber reads stands within the length
// found: the bytes after it change nothing, and a text whose number has no
// length reads as 0. The length is the pattern's, neither shorter nor
// longer.
TEST(NumberTextTest, TheRestOfTheTextIsWhatParseNumberLeavesUnread) {
  const std::string alphabet = "0123456789..++--EeDd&&HhBbOoQqxZ \t;AaFf";
  // The syntax once more, as a pattern of its own: what it matches at the
  // start of a text is the number, and a fourth group without a digit at
  // its end is an exponent letter without digits.
  const std::regex pattern(
      "&([Hh][0-9A-Fa-f]+|[Bb][01]+|[OoQq]?[0-7]+)"
      "|[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([EeDd][+-]?[0-9]*)?");
  std::mt19937 random(1884);
  for (int round = 0; round < 200000; ++round) {
    std::string text;
    for (int n = random() % 12; n > 0; --n) text += alphabet[random() % alphabet.size()];
    NumberText number = numberTextOf(text);
    const int length = static_cast<int>(text.size());
    ASSERT_LE(number.length, length);
    ASSERT_EQ(parseNumber(text.data(), number.length), parseNumber(text.data(), length))
        << testing::PrintToString(text);
    if (number.length == 0) {
      ASSERT_EQ(parseNumber(text.data(), length), 0) << testing::PrintToString(text);
    }
    std::smatch match;
    const bool matched =
        std::regex_search(text, match, pattern, std::regex_constants::match_continuous);
    ASSERT_EQ(number.length, matched ? match.length(0) : 0) << testing::PrintToString(text);
    const std::string exponent = matched ? match.str(4) : "";
    ASSERT_EQ(number.exponentWithoutDigits,
              !exponent.empty() && (exponent.back() < '0' || exponent.back() > '9'))
        << testing::PrintToString(text);
  }
}

}  // namespace
