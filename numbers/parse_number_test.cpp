#include "numbers/parse_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "runtime/program_end.h"
#include "tests/support/stop_report.h"
#include "tests/support/worked_examples.h"

namespace {

struct Case {
  std::string text;
  Extended value;
};

// Reads `text` from a heap block of exactly its size, so that a look at the
// byte after the end is an out-of-bounds read (and no zero byte follows).
Extended parseExact(const std::string& text) {
  // For an empty text data() may be null; with length 0 parseNumber does not look at it.
  std::vector<char> bytes(text.begin(), text.end());
  return parseNumber(bytes.data(), static_cast<int>(bytes.size()));
}

// Equal, and a zero has the expected sign.
void expectSameValue(const std::string& text, Extended got, Extended want) {
  EXPECT_EQ(got, want) << '"' << text << '"';
  // -0.0 == 0 holds, so the comparison above cannot tell the two zeros apart.
  EXPECT_EQ(extended::signbit(got), extended::signbit(want)) << '"' << text << "\" sign";
}

void expectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) expectSameValue(c.text, parseExact(c.text), c.value);
}

// The worked examples of tests/data/number_syntax.txt: the decimal form, a
// text without a digit, a minus before a zero, nineteen digits and beyond,
// the exponent letters, the zeros below the range and the radix forms.
TEST(ParseNumberTest, WorkedExamples) {
  for (const worked_examples::Case& c : worked_examples::read("number_syntax.txt", 3)) {
    expectSameValue(c.where + " " + c.columns[2] + ": " + c.columns[0], parseExact(c.columns[0]),
                    worked_examples::numberValue(c.columns[1]));
  }
}

// Leading zeros count for nothing, and digits after the 19th significant one
// round N and move its exponent: each text reads with exactly the bits of
// the shorter one beside it.
TEST(ParseNumberTest, AnyCountOfDigitsReadsByItsValue) {
  const std::string zeros300(300, '0');
  const struct {
    std::string text;
    std::string same;
  } cases[] = {
      {"0000000000000000060", "60"},
      {"-00000000000000000000000000007.25", "-7.25"},
      {"0.000000000000000001", "1E-18"},
      {"0.0000000000000000000000000123", "123E-28"},
      {zeros300 + "5", "5"},
      {"." + zeros300 + "1", "1E-301"},
      {"0.3333333333333333333", "3333333333333333333E-19"},
      {"12345678901234567894", "1234567890123456789E1"},
      {"12345678901234567895", "1234567890123456790E1"},
      {"123456789012345678949999", "1234567890123456789E5"},
      {"-0.000123456789012345678951", "-1234567890123456790E-22"},
      {"99999999999999999999", "1000000000000000000E2"},
      {"0.99999999999999999999", "1"},
      {"9999999999999999999.5", "1000000000000000000E1"},
      {"1.00000000000000000000001", "1"},
      {"2.50000000000000000000000000001", "2.5"},
      {"1" + zeros300 + "E-300", "1"},
      {"1" + zeros300, "1000000000000000000E282"},
      {"0." + zeros300 + "1E310", "1E9"},
      {"1234567890123456789012345678901234567890", "1234567890123456789E21"},
  };
  // "12345678901234567895" keeps 19 digits, drops the 5 and rounds N up to ...790 with exponent 1.
  // "99999999999999999999" rounds N up to 10^19, one digit too many, so N becomes 10^18 and the
  // exponent 2.
  for (const auto& c : cases) expectSameValue(c.text, parseExact(c.text), parseExact(c.same));
}

// Beyond the magnitudes the reader forms from the digits a value keeps its
// sign and stays far beyond every single; below them it is a zero.
TEST(ParseNumberTest, ExponentsBeyondTheRangeKeepTheValueBeyondOrZero) {
  for (const std::string& text : std::vector<std::string>{
           "1E324", "1E325", "1E0325", "1E400", "1D400", "123E400", "-1E999",
           "99999999999999999999E320", "1E99999999999999999999999", "1E" + std::string(300, '9'),
           "1E+" + std::string(250, '0') + "500", "12345678901234567890E310"}) {
    Extended value = parseExact(text);
    EXPECT_TRUE(exceedsSingle(value)) << '"' << text << '"';
    EXPECT_TRUE(extended::isfinite(value)) << '"' << text << '"';
    EXPECT_EQ(extended::signbit(value), text[0] == '-') << '"' << text << '"';
    EXPECT_GT(extended::fabs(value), 9.9e322L) << '"' << text << '"';
    EXPECT_LT(extended::fabs(value), 1e324L) << '"' << text << '"';
  }
  expectCases({{"1E-" + std::string(300, '9'), 0}});
}

// Powers beyond 10^18 are not exact; the value must still be correct to far
// better than single precision.
TEST(ParseNumberTest, LargePowersOfTen) {
  const std::vector<Case> cases = {
      {"1E19", 1e19L},
      {"1E-19", 1e-19L},
      {"-1E100", -1e100L},
      {"1E306", 1e306L},
      {"1E-306", 1e-306L},
      {"1.5E-305", 1.5e-305L},
      {"10E306", 1e307L},
      {"0.1E307", 1e306L},
      {"123456789012345678E288", 1.23456789012345678e305L},
      {"999999999999999999E306", 9.99999999999999999e323L},
      {".123456789012345678E-288", 1.23456789012345678e-289L},
      {"1E-45", 1e-45L},
      {"1E-46", 1e-46L},
      {"3.4028235E38", 3.4028235e38L},
      {"0.000000001E-20", 1e-29L},
      {"1E307", 1e307L},
      {"-1E323", -1e323L},
      {"15E-307", 1.5e-306L},
      {"100000E-310", 1e-305L},
      {"9.999999999999999999E323", 9.999999999999999999e323L},
      {"1234567890123456789E-320", 1.234567890123456789e-302L},
      {"0.3333333333333333333", 0.3333333333333333333L},
      {"3.14159265358979323846264338327950288", 3.14159265358979323846264338327950288L},
  };
  const Extended kRelativeError = extended::fromParts(1, -54);
  for (const Case& c : cases) {
    Extended got = parseExact(c.text);
    EXPECT_LE(extended::fabs(got - c.value), extended::fabs(c.value) * kRelativeError)
        << '"' << c.text << '"';
  }
}

// Each text is followed by bytes that would change the number if they were
// read; only the first `length` bytes count.
// How much of a text the number takes: all of a number, up to the first
// byte that fits nowhere; nothing of a text that is none.
TEST(ParseNumberTest, TheLengthOfTheNumberRead) {
  struct Case {
    const char* text;
    int length;
  } cases[] = {
      {"12", 2},    {"12abc", 2},   {"-2.5e-1", 7}, {"5.", 2},   {".5", 2},
      {"1 234", 1}, {"1,5", 1},     {"3.25.5", 4},  {"1D3x", 3}, {"&H1F", 4},
      {"&17 ", 3},  {"&hffffz", 6}, {"", 0},        {"abc", 0},  {" 1", 0},
      {"-", 0},     {".", 0},       {"1E", 0},      {"1E+", 0},  {"&", 0},
      {"&H", 0},    {"&H10000", 0}, {"&19", 2},     {"-0", 2},   {"1e400", 5},
  };
  for (const Case& c : cases) {
    int length = -1;
    const std::string text = c.text;
    parseNumber(text.data(), static_cast<int>(text.size()), length);
    EXPECT_EQ(length, c.length) << '"' << c.text << '"';
  }
}

TEST(ParseNumberTest, ReadsNothingBeyondTheLength) {
  struct LengthCase {
    std::string text;
    int length;
    Extended value;
  } cases[] = {
      {"123", 2, 12},      {"1E5", 2, 0},
      {"1E5", 1, 1},       {"1.5", 2, 1},
      {"1E-5", 3, 0},      {"-05", 2, -0.0L},
      {"-5", 1, 0},        {"&HFF", 3, 15},
      {"&H1", 2, 0},       {"&H1", 1, 0},
      {"&1", 1, 0},        {"0.5", 0, 0},
      {"&HFFFF", 5, 4095}, {"1234567890123456789", 18, 123456789012345678.0L},
      {"1E3", -1, 0},
  };
  for (const LengthCase& c : cases) {
    std::string label = '"' + c.text + "\" length " + std::to_string(c.length);
    expectSameValue(label, parseNumber(c.text.data(), c.length), c.value);
    if (c.length >= 0) expectSameValue(label, parseExact(c.text.substr(0, c.length)), c.value);
  }
  EXPECT_EQ(parseNumber(nullptr, 0), 0);
}

TEST(ParseNumberTest, FullLengthTexts) {
  const std::string zeros17(17, '0');
  // Each text is 255 bytes long. In the second, N is 10^18 with 231 digits dropped, so the
  // exponent is -249 + 231 = -18 and the value exactly 1. The run of binary ones passes 16 bits at
  // its 17th digit and gives 0.
  expectCases({
      {"." + std::string(254, '0'), 0},
      {"1" + std::string(249, '0') + "E-249", 1},
      {std::string(254, '0') + "7", 7},
      {"5" + std::string(254, ' '), 5},
      {zeros17 + "1E" + std::string(235, '0') + "2", 100},
      {"&H" + std::string(249, '0') + "FFFF", -1},
      {"&B" + std::string(253, '1'), 0},
      {"-" + zeros17 + "7" + std::string(236, '#'), -7},
      {"1E" + std::string(252, '0') + "5", 100000},
  });
}

class ParseNumberStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { beginProgram(); }

  static Single store(const std::string& text) {
    return storeSingle(parseExact(text), Location::None);
  }
};

// The worked examples of tests/data/stored_numbers.txt.
TEST_F(ParseNumberStoreTest, WorkedExamples) {
  for (const worked_examples::Case& c : worked_examples::read("stored_numbers.txt", 3)) {
    SetUp();
    const std::string label = c.where + " " + c.columns[2] + ": " + c.columns[0];
    if (c.columns[1] == "overflow") {
      EXPECT_EQ(stopReport([&] { store(c.columns[0]); }), "Error 6  at pgm-ctr: 0 ") << label;
      continue;
    }
    const Single want = worked_examples::singleValue(c.columns[1]);
    Single got = 0;
    EXPECT_EQ(stopReport([&] { got = store(c.columns[0]); }), "") << label;
    EXPECT_EQ(got, want) << label;
    EXPECT_EQ(std::signbit(got), std::signbit(want)) << label << " sign";
  }
}

TEST_F(ParseNumberStoreTest, LongTextsBeyondEverySingleOrBelowIt) {
  for (const std::string& text : std::vector<std::string>{"-" + std::string(255, '9'),
                                                          "0." + std::string(200, '0') + "1E240"}) {
    SetUp();
    EXPECT_EQ(stopReport([&] { store(text); }), "Error 6  at pgm-ctr: 0 ") << text;
  }
  const std::string tiny = "1" + std::string(100, '0') + "E-200";
  EXPECT_EQ(store(tiny), 0.0f);
  EXPECT_FALSE(std::signbit(store(tiny)));
  EXPECT_EQ(std::fpclassify(store("1E-39")), FP_SUBNORMAL);
}

// The stored single is what counts: more digits than a single can tell apart
// give the single of their value.
TEST_F(ParseNumberStoreTest, LongTextsGiveTheSingleOfTheirValue) {
  const Single third = store("0.33333333");
  EXPECT_EQ(store("0.3333333333333333333"), third);
  EXPECT_EQ(store("0." + std::string(250, '3')), third);
  EXPECT_EQ(store("3333333333333333333333333E-25"), third);
  EXPECT_EQ(store("1234567890123456789"), 1234567890123456789.0f);
  EXPECT_EQ(store("-0.00000000000000000000000000000000000001234567890123456789"),
            -1.234567890123456789e-38f);
}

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
