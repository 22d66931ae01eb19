#include "numbers/parse_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "runtime/errors.h"
#include "runtime/program_end.h"
#include "tests/support/stop_report.h"

namespace {

struct Case {
  std::string text;
  Extended value;
};

// Reads `text` from a heap block of exactly its size, so that a look at the
// byte after the end is an out-of-bounds read (and no zero byte follows).
Extended parseExact(const std::string& text) {
  std::vector<char> bytes(text.begin(), text.end());
  return parseNumber(bytes.data(), static_cast<int>(bytes.size()));
}

// Equal, and a zero has the expected sign.
void expectSameValue(const std::string& text, Extended got, Extended want) {
  EXPECT_EQ(got, want) << '"' << text << '"';
  EXPECT_EQ(extended::signbit(got), extended::signbit(want)) << '"' << text << "\" sign";
}

void expectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) expectSameValue(c.text, parseExact(c.text), c.value);
}

TEST(ParseNumberTest, DecimalForm) {
  expectCases({
      {"", 0},           {"12", 12},        {"12abc", 12},   {"abc", 0},        {"1 234", 1},
      {"1,5", 1},        {"0,5", 0},        {".5", 0.5L},    {"5.", 5},         {"1.E2", 100},
      {"+7", 7},         {"-2.5", -2.5L},   {"12#", 12},     {"12!", 12},       {"12%", 12},
      {"3.25.5", 3.25L}, {"0.001", 0.001L}, {"-0.1", -0.1L}, {"2.5e-1", 0.25L},
  });
}

TEST(ParseNumberTest, NoDigitGivesZero) {
  expectCases({
      {".", 0},
      {"-", 0},
      {"+", 0},
      {"-.", 0},
      {" 12", 0},
      {"\t1", 0},
      {"\n1", 0},
      {"x1", 0},
      {"--1", 0},
      {"+-1", 0},
      {"E5", 0},
      {".E5", 0},
      {"-E5", 0},
      {"-&H1", 0},
  });
}

TEST(ParseNumberTest, MinusBeforeAZeroGivesNegativeZero) {
  expectCases({{"-0", -0.0L}, {"-0.0", -0.0L}, {"-.0", -0.0L}, {"-0E5", -0.0L}, {"+0", 0}});
}

TEST(ParseNumberTest, UpToNineteenDigitsAreExact) {
  expectCases({
      {"123456789012345678", 123456789012345678.0L},
      {"-999999999999999999", -999999999999999999.0L},
      {"000000000000000001", 1},
      {"1.00000000000000000", 1},
      {".000000000000000001", 1e-18L},
      {"0.00000000000000001", 1e-17L},
      {"1234567890.12345678", 1234567890.12345678L},
      {"1234567890123456789", static_cast<Extended>(1234567890123456789u)},
      {"9999999999999999999", static_cast<Extended>(9999999999999999999u)},
      {"-1000000000000000001", -static_cast<Extended>(1000000000000000001u)},
      {"0000000000000000001", 1},
      {"0000000000000000060", 60},
      {"100000000000000000.0", 1e17L},
      {"1234567890.123456789", static_cast<Extended>(1234567890123456789u) / 1'000'000'000},
      {"-1234567890123456789E-5", -static_cast<Extended>(1234567890123456789u) / 100'000},
  });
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
  for (const auto& c : cases) expectSameValue(c.text, parseExact(c.text), parseExact(c.same));
}

TEST(ParseNumberTest, ExponentLettersSignsAndDigits) {
  expectCases({
      {"1e3", 1000},
      {"1E+3", 1000},
      {"1D3", 1000},
      {"1d3", 1000},
      {"1E-3", 0.001L},
      {"1D-3", 0.001L},
      {".5E1", 5},
      {"5.E1", 50},
      {"1E5.5", 100000},
      {"1 E5", 1},
      {"1E", 0},
      {"1E+", 0},
      {"1E-", 0},
      {"1Ex", 0},
      {"1D", 0},
      {"1e+x", 0},
      {"1E 5", 0},
      {"1E--5", 0},
      {"12.5E", 0},
      {"1F3", 1},
      {"1E0000000000000000000003", 1000},
      {"25E-0000000000000000000002", 0.25L},
  });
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
  expectCases({
      {"1E-324", 0},
      {"1E-325", 0},
      {"1E-307", 0},
      {"0.1E-306", 0},
      {"-1E-400", -0.0L},
      {"1D-400", 0},
      {"-0E400", -0.0L},
      {"0E999999", 0},
      {"-0.000E-99999", -0.0L},
      {"1E-99999999999999999999999", 0},
      {"1E-" + std::string(300, '9'), 0},
      {"-99999999999999999999E-327", -0.0L},
  });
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

TEST(ParseNumberTest, RadixForm) {
  expectCases({
      {"&H1F", 31},
      {"&h1f", 31},
      {"&hFf", 255},
      {"&B101", 5},
      {"&b101", 5},
      {"&O17", 15},
      {"&o17", 15},
      {"&Q17", 15},
      {"&q17", 15},
      {"&17", 15},
      {"&19", 1},
      {"&HFFFF", -1},
      {"&H8000", -32768},
      {"&H7FFF", 32767},
      {"&H10000", 0},
      {"&HFFFF0", 0},
      {"&H00000FFFF", -1},
      {"&O177777", -1},
      {"&O200000", 0},
      {"&B1111111111111111", -1},
      {"&B10000000000000000", 0},
      {"&H1E5", 485},
      {"&H1F.5", 31},
      {"&H1G", 1},
      {"&B102", 2},
      {"&hz", 0},
      {"&H", 0},
      {"&", 0},
      {"&B", 0},
      {"&O", 0},
      {"&Q", 0},
      {"&HG", 0},
      {"&8", 0},
      {"&B2", 0},
      {"& H1", 0},
      {"&H 1", 0},
      {"&H+1", 0},
      {"&-1", 0},
      {"&&H1", 0},
      {"&X1", 0},
  });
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

TEST_F(ParseNumberStoreTest, LargestSingleAndBeyond) {
  constexpr Single kLargest = std::numeric_limits<Single>::max();
  EXPECT_EQ(store("3.4028235E38"), kLargest);
  EXPECT_EQ(store("-3.4028235E38"), -kLargest);
  EXPECT_EQ(store("3.40282356E38"), kLargest);  // just below 2^128 - 2^103
  EXPECT_EQ(store("1E38"), 1e38f);
  for (const std::string& text : std::vector<std::string>{
           "1E306", "3.4028236E38", "3.40282357E38", "-1E39", "1E39", "1E307", "1E400", "-1E400",
           "1D99999999999999999999", "1" + std::string(40, '0'), "-" + std::string(255, '9'),
           "0." + std::string(200, '0') + "1E240"}) {
    SetUp();
    EXPECT_EQ(stopReport([&] { store(text); }), "Error 6  at pgm-ctr: 0 ") << text;
  }
}

TEST_F(ParseNumberStoreTest, TooSmallBecomesDenormalOrZero) {
  constexpr Single kSmallest = std::numeric_limits<Single>::denorm_min();
  EXPECT_EQ(store("1E-45"), kSmallest);
  EXPECT_EQ(store("-1E-45"), -kSmallest);
  EXPECT_EQ(store("1E-46"), 0.0f);
  EXPECT_EQ(std::fpclassify(store("1E-39")), FP_SUBNORMAL);
  EXPECT_EQ(store("1.17549435E-38"), std::numeric_limits<Single>::min());
  for (const std::string& text :
       std::vector<std::string>{"1E-400", "1E-307", "1" + std::string(100, '0') + "E-200"}) {
    EXPECT_EQ(store(text), 0.0f) << text;
    EXPECT_FALSE(std::signbit(store(text))) << text;
  }
  EXPECT_TRUE(std::signbit(store("-1E-400")));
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

}  // namespace
